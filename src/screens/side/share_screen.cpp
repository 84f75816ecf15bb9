/*
 * Builds the share overlay from two translucent bands, one at the top edge with the game's name
 * and one at the bottom edge with a slogan. The middle stays empty, so whatever is behind it
 * remains visible.
 */
#include "screens/side/share_screen.h"

#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/kit/ui_builder.h"

using platform::Color;
using platform::GameObject;

namespace {

// Spreads the horizontal anchors to both edges of the parent. The bands are created with width 0,
// which then means no difference from the parent's width; their heights stay as given. The band
// must already have a RectTransform.
void StretchAcross(GameObject& band) {
    auto& rect = *band.GetComponent<platform::RectTransform>();
    rect.anchorMin.x = 0.0f;
    rect.anchorMax.x = 1.0f;
}

}  // namespace

GameObject& ShareScreen::Build(UiBuilder& ui, GameObject& canvas) {
    GameObject& screen = ui.Screen("Share", canvas);
    const Color band = Color::FromHex(0x141a2e, 0.85f);
    // The bands run across the whole window, however wide.
    GameObject& top = ui.Node("Top", screen, {0.5f, 1}, {0, 0}, {0, 120}, {0.5f, 1});
    StretchAcross(top);
    // At an opacity of 0.85 the band is dark enough to carry the text but still lets the scene
    // show through a little.
    top.AddComponent<platform::Image>().color = band;
    GameObject& title = ui.Node("Title", top, {0.5f, 0.5f}, {0, 0}, {1200, 110});
    ui.Label(title, "DORVELA", 84, true, Color::white());
    GameObject& bottom = ui.Node("Bottom", screen, {0.5f, 0}, {0, 0}, {0, 100}, {0.5f, 0});
    StretchAcross(bottom);
    bottom.AddComponent<platform::Image>().color = band;
    GameObject& line = ui.Node("Line", bottom, {0.5f, 0.5f}, {0, 0}, {1600, 80});
    ui.Label(line, "Yokuşları sen de tırman!", 46, true, UiBuilder::kGold);
    return screen;
}
