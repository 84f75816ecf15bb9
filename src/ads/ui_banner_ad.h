#pragma once

#include "platform/core/component.h"

namespace Quillon::AdMobIntegration {

/// On a screen that carries the banner: shows it while the screen is enabled.
class UIBannerAD : public platform::Component {
  public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Quillon::AdMobIntegration
