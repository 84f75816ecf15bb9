/*
 * Builds the share screen: a screenshot button, a list for race links and the caption bands that
 * appear in the picture. ShareUI receives the panel, backdrop and caption separately because it
 * swaps the first two for the third while the screen is captured. The list is left empty here and
 * filled by ShareUI when the screen is enabled.
 */
#include "screens/side/share_screen.h"

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/kit/side_screen_frame.h"
#include "screens/kit/ui_builder.h"
#include "screens/side/share_ui.h"
#include "services/services_content.h"

using platform::Color;
using platform::GameObject;

namespace {

void StretchAcross(GameObject& band) {
    // Anchors at 0 and 1 tie the band to both sides of its parent. With the width of 0 that both
    // bands are given, the band is exactly as wide as the parent.
    auto& rect = *band.GetComponent<platform::RectTransform>();
    rect.anchorMin.x = 0.0f;
    rect.anchorMax.x = 1.0f;
}

// The bands on screen while the picture is taken, like a photo's caption; they run across the
// whole window, however wide.
GameObject& Caption(UiBuilder& ui, GameObject& screen) {
    // The caption hangs on the screen and not on the panel, because the panel is switched off
    // while the caption shows.
    GameObject& caption = ui.Node("Caption", screen, {0.5f, 0.5f}, {0, 0}, {0, 0});
    caption.GetComponent<platform::RectTransform>()->Stretch();
    const Color band = Color::FromHex(0x141a2e, 0.85f);
    GameObject& top = ui.Node("Top", caption, {0.5f, 1}, {0, 0}, {0, 120}, {0.5f, 1});
    StretchAcross(top);
    top.AddComponent<platform::Image>().color = band;
    GameObject& title = ui.Node("Title", top, {0.5f, 0.5f}, {0, 0}, {1200, 110});
    ui.Label(title, "DORVELA", 84, true, Color::white());
    GameObject& bottom = ui.Node("Bottom", caption, {0.5f, 0}, {0, 0}, {0, 100}, {0.5f, 0});
    StretchAcross(bottom);
    bottom.AddComponent<platform::Image>().color = band;
    GameObject& line = ui.Node("Line", bottom, {0.5f, 0.5f}, {0, 0}, {1600, 80});
    ui.Label(line, "Yokuşları sen de tırman!", 46, true, UiBuilder::kGold);
    caption.SetActive(false);
    return caption;
}

}  // namespace

GameObject& ShareScreen::Build(UiBuilder& ui, GameObject& canvas) {
    auto frame = SideScreenFrame::Build(ui, canvas, "Share", "PAYLAŞ", {1400, 920});
    GameObject& panel = *frame.panel;
    auto& share = frame.screen->AddComponent<ShareUI>();
    share.panel = &panel;
    // The backdrop is looked up by name and used without a check, so the frame must keep a child
    // called "Backdrop".
    share.backdrop = &frame.screen->transform().Find("Backdrop")->gameObject();
    share.caption = &Caption(ui, *frame.screen);
    // The page a race link is built on when the device reports no page address of its own.
    share.linkPage = ServicesContent::LoadDefault().raceLinkPage;
    ui.IconBigButton(panel, "Screenshot", "EKRAN GÖRÜNTÜSÜ", "icons/share.png",
                     "ui/button_orange.png", {0.5f, 1}, {0, -220}, {720, 130}, 46)
        .onClick.AddListener([&share] { share.Screenshot(); });
    GameObject& heading = ui.Node("Challenge", panel, {0.5f, 1}, {0, -334}, {1200, 64});
    ui.Label(heading, "ARKADAŞINA MEYDAN OKU", 46, true, UiBuilder::kGold);
    SideScreenFrame::Body(ui, panel, "Rekorunu bağlantıyla gönder: arkadaşın hayaletinle yarışsın.",
                          {0, 66}, {1200, 50}, 32);
    share.list = &ui.VerticalList(panel, {0, -206}, {1220, 420}, 14, 12);
    SideScreenFrame::CloseButton(ui, panel).onClick.AddListener([&share] { share.Close(); });
    return *frame.screen;
}
