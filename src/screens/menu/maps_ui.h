#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class GameObject;
}
class MapItemUI;

/// The map choice: one tile per map, rebuilt from the tile template each time it is shown.
class MapsUI : public platform::Component {
  public:
    /// The list's content; its first child is the tile template.
    platform::Ref<platform::GameObject> scrollContent;
    platform::Ref<MapItemUI> mapItemUI;

    void OnEnable() override;
    /// Back to the garage.
    void Garage();
};
