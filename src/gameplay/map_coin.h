#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class BoxCollider2D;
class GameObject;
class WorldText;
}  // namespace platform

/// A coin on the course: driving through it adds `amount` to the wallet and the coin counter,
/// once. Its "+amount" label stays hidden until the taking animation shows it.
class MapCoin : public platform::Component {
  public:
    int amount = 0;

    void Start() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;

    /// Parts found when the coin first runs.
    platform::Ref<platform::WorldText> label;
    platform::Ref<platform::GameObject> labelCanvas;
    platform::Ref<platform::Component> takeAnimation;
};
