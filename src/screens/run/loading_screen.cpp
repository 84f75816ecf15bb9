/*
 * Builds the loading screen under the canvas: a gradient backdrop with a title and a subtitle, all
 * fixed once built.
 */
#include "screens/run/loading_screen.h"

#include "platform/core/color.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "screens/kit/ui_builder.h"

using platform::Color;
using platform::GameObject;

GameObject& LoadingScreen::Build(UiBuilder& ui, GameObject& canvas) {
    GameObject& loading = ui.Screen("Loading", canvas);
    auto& shade = loading.AddComponent<platform::Image>();
    shade.color = Color::FromHex(0x1a2140);
    shade.useGradient = true;
    shade.gradientBottom = Color::FromHex(0x0b0e1c);
    // The two lines sit 110 units apart. Half their heights, 65 and 30, take up 95 of that, so a
    // taller box soon overlaps the other.
    GameObject& title = ui.Node("Title", loading, {0.5f, 0.5f}, {0, 40}, {1200, 130});
    ui.Label(title, "YÜKLENİYOR...", 96, true, Color::white());
    GameObject& sub = ui.Node("Subtitle", loading, {0.5f, 0.5f}, {0, -70}, {1200, 60});
    ui.Label(sub, "Yollar hazırlanıyor", 42, false, UiBuilder::kGold);
    return loading;
}
