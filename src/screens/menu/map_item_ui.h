#pragma once

#include <string>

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
    /// "EN İYİ 1.459 m" on a map that has a best distance; empty otherwise.
    platform::Ref<platform::Text> bestText;
    platform::Ref<Map> map;

    MapItemUI& SetMap(Map& map);
    /// The card's words for a best distance in metres; empty for none.
    static std::string BestDistanceText(int metres);
    void OnPointerTap(const platform::PointerEventData& data) override;
};
