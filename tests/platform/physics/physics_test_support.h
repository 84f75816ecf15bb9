#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/physics_world_impl.h"

/// Records the physics notifications its object receives, in order, as "Enter:tag" etc.
class ContactRecorder : public platform::Component {
  public:
    std::vector<std::string> events;
    /// True if any notification arrived while Box2D was inside its step.
    bool calledFromSolver = false;

    void OnCollisionEnter2D(const platform::Collision2D& c) override { Note("Enter", c.tag()); }
    void OnCollisionStay2D(const platform::Collision2D& c) override { Note("Stay", c.tag()); }
    void OnCollisionExit2D(const platform::Collision2D& c) override { Note("Exit", c.tag()); }
    void OnTriggerEnter2D(platform::Collider2D& c) override { Note("TriggerEnter", c.tag()); }
    void OnTriggerStay2D(platform::Collider2D& c) override { Note("TriggerStay", c.tag()); }
    void OnTriggerExit2D(platform::Collider2D& c) override { Note("TriggerExit", c.tag()); }

    int Count(const std::string& event) const {
        int n = 0;
        for (auto& e : events) n += e == event;
        return n;
    }
    /// The notifications with consecutive Stays folded into one, for order checks.
    std::vector<std::string> Folded() const {
        std::vector<std::string> out;
        for (auto& e : events)
            if (out.empty() || out.back() != e || e.find("Stay") == std::string::npos)
                out.push_back(e);
        return out;
    }

  private:
    void Note(const char* kind, const std::string& tag) {
        if (platform::PhysicsWorld::Current().native().IsLocked()) calledFromSolver = true;
        events.push_back(std::string(kind) + ":" + tag);
    }
};
