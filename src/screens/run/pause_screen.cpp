/*
 * Builds the pause dialog over a half-dark shade and connects its three buttons to a PauseUI
 * component on the same screen. The component does the actual work; Build only sets places,
 * pictures and listeners.
 */
#include "screens/run/pause_screen.h"

#include "screens/run/pause_ui.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "screens/kit/ui_builder.h"

using platform::GameObject;

GameObject& PauseScreen::Build(UiBuilder& ui, GameObject& canvas) {
    GameObject& screen = ui.Screen("Pause", canvas);
    ui.Shade(screen, 0.5f);
    GameObject& panel =
        ui.Dialog(screen, "DURAKLATILDI", {0.5f, 0.5f}, {0, 0}, {860, 640}, {0.5f, 0.5f});
    auto& pause = screen.AddComponent<PauseUI>();

    // Resume takes a wide row of its own. The two below are 370 wide at -190 and 190, leaving 10
    // units between them.
    ui.IconBigButton(panel, "Resume", "DEVAM", "icons/play.png", "ui/button_green.png",
                     UiArt::ButtonGreen(), {0.5f, 1}, {0, -270}, {720, 170}, 76)
        .onClick.AddListener([&pause] { pause.Resume(); });
    ui.IconBigButton(panel, "Retry", "TEKRAR", "icons/retry.png", "ui/button_blue.png",
                     UiArt::ButtonBlue(), {0.5f, 1}, {-190, -480}, {370, 150}, 52)
        .onClick.AddListener([&pause] { pause.Retry(); });
    ui.IconBigButton(panel, "Garage", "GARAJ", "icons/garage.png", "ui/button_orange.png",
                     UiArt::ButtonOrange(), {0.5f, 1}, {190, -480}, {370, 150}, 52)
        .onClick.AddListener([&pause] { pause.Garage(); });
    return screen;
}
