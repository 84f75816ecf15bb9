/*
 * Builds the rating dialog and wires its buttons to a RateUsUI. That component sits on a separate
 * object, so its Start can run and decide whether to show the panel while the panel itself is
 * hidden.
 */
#include "screens/side/rate_us_screen.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/kit/side_screen_frame.h"
#include "screens/kit/ui_builder.h"
#include "screens/side/rate_us_ui.h"

using platform::GameObject;

GameObject& RateUsScreen::Build(UiBuilder& ui, GameObject& canvas) {
    auto frame = SideScreenFrame::Build(ui, canvas, "RateUs", "OYUNU BEĞENDİN Mİ?", {1300, 760});
    GameObject& panel = *frame.panel;
    auto& rate = ui.scene().CreateObject("RateUsUI", &canvas).AddComponent<RateUsUI>();
    // The panel that RateUsUI shows in Start and hides in Close.
    rate.wrapper = frame.screen;

    GameObject& stars = ui.Node("Stars", panel, {0.5f, 0.5f}, {0, 150}, {600, 110});
    // Centres run from -240 to 240 in steps of 120, leaving 16 units between stars 104 wide. They
    // are decoration and take no input.
    for (int i = 0; i < 5; ++i) {
        GameObject& star =
            ui.Node("Star", stars, {0.5f, 0.5f}, {-240.0f + 120.0f * i, 0}, {104, 104});
        ui.Picture(star, "icons/star_full.png").raycastTarget = false;
    }
    SideScreenFrame::Body(ui, panel, "Bize beş yıldız verip yorum yazarsan çok seviniriz!", {0, 0},
                          {1100, 130}, 44);
    ui.BigButton(panel, "Never", "ASLA", "ui/button_slate.png", UiArt::ButtonSlate(), {0.5f, 0},
                 {-400, 120}, {340, 130}, 50)
        .onClick.AddListener([&rate] { rate.Never(); });
    // Only closes the panel: nothing is stored, so the prompt can come back, unlike after the
    // other two buttons.
    ui.BigButton(panel, "Later", "SONRA", "ui/button_blue.png", UiArt::ButtonBlue(), {0.5f, 0},
                 {0, 120}, {340, 130}, 50)
        .onClick.AddListener([&rate] { rate.Close(); });
    ui.BigButton(panel, "Rate", "PUAN VER", "ui/button_green.png", UiArt::ButtonGreen(), {0.5f, 0},
                 {400, 120}, {340, 130}, 50)
        .onClick.AddListener([&rate] { rate.Rate(); });
    return *frame.screen;
}
