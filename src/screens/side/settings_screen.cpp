/*
 * Lays out the settings screen and connects its controls to a SettingsUI. The sliders are made
 * first, then the component, then the two switches, because SwitchRow writes its label and faces
 * straight into that component. From then on each control calls one SettingsUI method, and
 * SettingsUI uses the stored references to show the current settings. A control without its
 * reference would still act but would not show the stored state.
 */
#include "screens/side/settings_screen.h"

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "screens/kit/side_screen_frame.h"
#include "screens/kit/ui_builder.h"
#include "screens/side/settings_ui.h"

using platform::GameObject;

namespace {

// Rows are 120 high and Build sets them 120 apart, from 285 down to -195, so they touch without
// overlapping. Changing the height means changing that step too.
GameObject& Row(UiBuilder& ui, GameObject& panel, const char* name, const char* label,
                const char* icon, float y) {
    GameObject& row = ui.Node(name, panel, {0.5f, 0.5f}, {0, y}, {1100, 120});
    GameObject& glyph = ui.Node("Icon", row, {0, 0.5f}, {50, 0}, {90, 90});
    ui.Picture(glyph, icon).raycastTarget = false;
    GameObject& caption = ui.Node("Label", row, {0, 0.5f}, {120, 0}, {300, 80}, {0, 0.5f});
    ui.Label(caption, label, 46, true, platform::Color::white(), platform::TextAnchor::MiddleLeft);
    return row;
}

platform::Slider& VolumeRow(UiBuilder& ui, GameObject& panel, const char* name, const char* label,
                            const char* icon, float y) {
    GameObject& row = Row(ui, panel, name, label, icon, y);
    // Measured from the row's right edge, the bar is centred 300 in and 560 wide, so it runs from
    // 20 to 580. That is 520 from the left of the 1100 row, clear of the caption, which ends at
    // 420.
    return SideScreenFrame::Bar(ui, row, "Slider", {1, 0.5f}, {-300, 0}, {560, 44}, true);
}

// A switch: one button that reads what it is now and flips it when pressed; its face follows.
platform::Button& SwitchRow(UiBuilder& ui, GameObject& panel, SettingsUI& settings,
                            const char* name, const char* label, const char* icon, float y,
                            platform::Ref<platform::Text>& shows) {
    GameObject& row = Row(ui, panel, name, label, icon, y);
    auto& toggle = ui.BigButton(row, "Toggle", SettingsUI::kOn, "ui/button_green.png", {1, 0.5f},
                                {-300, 0}, {300, 100}, 44);
    // Hands the label back through `shows` so that SettingsUI can rewrite it. The "on" text and
    // green face given above are just the starting look, until SettingsUI shows the real state.
    shows = toggle.gameObject().GetComponentInChildren<platform::Text>(true);
    auto face = [](const char* picture) {
        return SettingsUI::Face{UiBuilder::BoxSprite(picture), UiBuilder::PressedPicture(picture)};
    };
    // Both switches share one pair of faces, so the second call stores the same pictures again.
    settings.switchOn = face("ui/button_green.png");
    settings.switchOff = face("ui/button_slate.png");
    return toggle;
}

}  // namespace

GameObject& SettingsScreen::Build(UiBuilder& ui, GameObject& canvas) {
    auto frame = SideScreenFrame::Build(ui, canvas, "Settings", "AYARLAR", {1300, 960});
    GameObject& panel = *frame.panel;
    platform::Slider* sliders[3] = {
        &VolumeRow(ui, panel, "Music", "MÜZİK", "icons/music.png", 285),
        &VolumeRow(ui, panel, "Sound", "EFEKTLER", "icons/sound.png", 165),
        &VolumeRow(ui, panel, "Vehicle", "ARABA SESİ", "icons/wheel.png", 45),
    };
    // The screen is hidden, so SettingsUI wakes (and shows the stored volumes) when first shown.
    auto& settings = frame.screen->AddComponent<SettingsUI>();
    settings.music = sliders[0];
    settings.sound = sliders[1];
    settings.vehicle = sliders[2];
    auto& vibration = SwitchRow(ui, panel, settings, "Vibration", "TİTREŞİM", "icons/phone.png",
                                -75, settings.vibrationLabel);
    // `settings` is itself a reference, so capturing it by reference binds to the component and
    // stays valid after Build returns, for as long as the component lives.
    vibration.onClick.AddListener([&settings] { settings.ToggleVibration(); });
    settings.vibrationSwitch = &vibration;
    auto& ghost = SwitchRow(ui, panel, settings, "Ghost", "HAYALET", "icons/ghost.png", -195,
                            settings.ghostLabel);
    ghost.onClick.AddListener([&settings] { settings.ToggleGhost(); });
    settings.ghostSwitch = &ghost;
    // The indices follow the order in which `sliders` was filled: music, sound, vehicle.
    // Reordering the rows there means changing both these listeners and the assignments above.
    sliders[0]->onValueChanged.AddListener([&settings](float v) { settings.SetMusicVolume(v); });
    sliders[1]->onValueChanged.AddListener([&settings](float v) { settings.SetSoundVolume(v); });
    sliders[2]->onValueChanged.AddListener(
        [&settings](float v) { settings.SetVehicleSoundVolume(v); });

    SideScreenFrame::CloseButton(ui, panel).onClick.AddListener([&settings] { settings.Close(); });
    ui.BigButton(panel, "Missions", "GÖREVLER", "ui/button_orange.png", {0.5f, 0}, {0, 100},
                 {520, 140}, 56)
        .onClick.AddListener([&settings] { settings.Mission(); });
    return *frame.screen;
}
