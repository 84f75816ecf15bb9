#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Text;
}

/// The distance counter of a run: the car's x minus the start's x, shown as "1234m".
class DistanceUI : public platform::Component {
  public:
    static platform::Ref<DistanceUI> instance;

    platform::Ref<platform::Text> textUI;
    /// World units driven this run; negative behind the start.
    float _distance = 0.0f;

    /// Whole metres, never below 0.
    int Distance() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};
