#pragma once

#include "platform/core/component.h"
#include "platform/core/routine.h"

/// The boot scene's only behaviour: loads scene 1 (the game) as soon as it runs.
class LoadScene : public platform::Component {
  public:
    void Start() override;
    platform::Routine LoadSceneIE();
};
