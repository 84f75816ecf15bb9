#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/pointer_handlers.h"

namespace platform {
class GameObject;
class Image;
class Text;
}  // namespace platform
class Map;

/// A tile of the map choice: a locked map is bought by a tap, an open one starts the run.
class MapItemUI : public platform::Component, public platform::PointerTapHandler {
public:
    platform::Ref<platform::Image> image;
    platform::Ref<platform::Text> nameText;
    platform::Ref<platform::GameObject> lockObj;
    platform::Ref<platform::Text> priceText;
    platform::Ref<Map> map;

    MapItemUI& SetMap(Map& map);
    void OnPointerTap(const platform::PointerEventData& data) override;
};
