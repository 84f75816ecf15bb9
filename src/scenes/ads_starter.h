#pragma once

#include "platform/core/component.h"

/// Starts the ad facade (the ads SDK and its units, which begin to preload) when scene 1 first
/// runs. It stands in for the consent gate, which is to start the ads once the player agrees.
class AdsStarter : public platform::Component {
  public:
    void Start() override;
};
