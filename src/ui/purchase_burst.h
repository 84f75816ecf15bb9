#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Image;
}

/// The garage's little celebration of a purchase: coins burst out from the middle of the
/// screen and fade, the purchase chime sounds, a gamepad gives a short buzz and the phone a double
/// tap.
class PurchaseBurst : public platform::Component {
  public:
    /// The coins that fly out, laid out in a ring from the centre.
    std::vector<platform::Ref<platform::Image>> sparks;
    float seconds = 0.9f;
    /// Canvas units the coins travel.
    float reach = 460.0f;

    /// Plays the scene's burst, if it has one (and buzzes the phone either way).
    static void Celebrate();
    bool IsPlaying() const { return m_elapsed < seconds; }

    void Start() override;
    void Update() override;

  private:
    void Play();
    void Place(float t);

    float m_elapsed = 1e9f;
};
