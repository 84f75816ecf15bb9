#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Slider;
}

/// The fuel bar: 0 to the selected car's tank capacity, showing what is left.
class FuelUI : public platform::Component {
public:
    platform::Ref<platform::Slider> bar;

    void OnEnable() override;
    void Update() override;
};
