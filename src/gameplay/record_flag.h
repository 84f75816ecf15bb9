#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class GameObject;
class WorldText;
}  // namespace platform
class Map;

/// The "REKOR" flag of a course: stands on the ground where the map's best run ended, with the
/// distance above it, so the player sees the record coming. Placed when the run's copy of the
/// map comes alive; a map without a best shows none.
class RecordFlag : public platform::Component {
  public:
    platform::Ref<Map> map;
    /// The pole and its pennant; hidden while there is no best.
    platform::Ref<platform::GameObject> flag;
    /// The best distance, "1.459 m".
    platform::Ref<platform::WorldText> label;
    /// Height of the ground (metres) at a course x, in the map's own frame.
    std::function<float(float)> groundHeight;

    void OnEnable() override;
};
