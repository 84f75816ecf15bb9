#pragma once

#include <functional>
#include <vector>

#include "platform/core/component.h"

namespace Tavrino {

/// Relays its object's contact and trigger notifications to authored handler lists, so content
/// can react to collisions without code. Only notifications of the physics space chosen in
/// `worldSpace` are relayed; the other collider is not passed on.
class CollisionEventTrigger : public platform::Component {
  public:
    enum class Space { _3D = 0, _2D = 1 };
    using Handlers = std::vector<std::function<void()>>;

    Space worldSpace = Space::_2D;
    Handlers _OnContactBegin;
    Handlers _OnContactStay;
    Handlers _OnContactEnd;
    Handlers _OnAreaEnter;
    Handlers _OnAreaStay;
    Handlers _OnAreaExit;

    // 2D physics, from the engine's physics world.
    void OnCollisionEnter2D(const platform::Collision2D&) override {
        Relay(Space::_2D, _OnContactBegin);
    }
    void OnCollisionStay2D(const platform::Collision2D&) override {
        Relay(Space::_2D, _OnContactStay);
    }
    void OnCollisionExit2D(const platform::Collision2D&) override {
        Relay(Space::_2D, _OnContactEnd);
    }
    void OnTriggerEnter2D(platform::Collider2D&) override { Relay(Space::_2D, _OnAreaEnter); }
    void OnTriggerStay2D(platform::Collider2D&) override { Relay(Space::_2D, _OnAreaStay); }
    void OnTriggerExit2D(platform::Collider2D&) override { Relay(Space::_2D, _OnAreaExit); }

    // 3D physics notifications. The game has no 3D world; a source of them calls these.
    void OnCollisionEnter() { Relay(Space::_3D, _OnContactBegin); }
    void OnCollisionStay() { Relay(Space::_3D, _OnContactStay); }
    void OnCollisionExit() { Relay(Space::_3D, _OnContactEnd); }
    void OnTriggerEnter() { Relay(Space::_3D, _OnAreaEnter); }
    void OnTriggerStay() { Relay(Space::_3D, _OnAreaStay); }
    void OnTriggerExit() { Relay(Space::_3D, _OnAreaExit); }

  private:
    void Relay(Space space, const Handlers& handlers) const;
};

}  // namespace Tavrino
