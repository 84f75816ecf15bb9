#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

class ReklamScript;

namespace Quillon::AdMobIntegration {

/// Picks the facade for this platform: activates the object of the `android` facade (the build
/// we ship); the `iOS` one is left as authored.
class ADSPlatformChanger : public platform::Component {
  public:
    platform::Ref<ReklamScript> iOS;
    platform::Ref<ReklamScript> android;

    void Awake() override;
};

}  // namespace Quillon::AdMobIntegration
