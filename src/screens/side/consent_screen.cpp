/*
 * Builds the consent panel with its notice, policy link and two buttons, and creates the
 * GPDRManager that acts on their taps. The manager is filled from the services content first; the
 * link and both buttons then capture it by reference, so it has to live as long as they do. The
 * object returned is the frame's screen, while the manager stays a separate child of the canvas.
 */
#include "screens/side/consent_screen.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/kit/side_screen_frame.h"
#include "screens/kit/ui_builder.h"
#include "screens/side/gpdr_manager.h"
#include "services/services_content.h"

using platform::GameObject;

namespace {

constexpr const char* kNotice =
    "DORVELA, oyunu geliştirmek için oyun verilerini analiz eder ve sana reklam gösterir. "
    "Devam etmek için gizlilik politikamızı kabul etmen gerekir. Politikayı istediğin zaman "
    "okuyabilirsin.";

}  // namespace

GameObject& ConsentScreen::Build(UiBuilder& ui, GameObject& canvas) {
    auto frame = SideScreenFrame::Build(ui, canvas, "Gpdr", "GİZLİLİK VE VERİ İZNİ", {1400, 780});
    GameObject& panel = *frame.panel;
    auto& gate = ui.scene().CreateObject("GPDRManager", &canvas).AddComponent<GPDRManager>();
    const ServicesContent services = ServicesContent::LoadDefault();
    // Both settings must be in place before the gate's Start runs: with consent already stored,
    // Start goes straight to ContinueGame, which hands analyticsUpload to the services.
    gate.uri = services.privacyPolicy;
    gate.analyticsUpload = services.analytics;

    SideScreenFrame::Body(ui, panel, kNotice, {0, 70}, {1200, 330}, 46);
    GameObject& link = ui.Node("Policy", panel, {0.5f, 0.5f}, {0, -150}, {900, 70});
    // The text itself catches the tap for the Button on the same node; the underline stays out of
    // raycasts.
    ui.Label(link, "Gizlilik Politikasını Oku", 40, true, UiBuilder::kGold).raycastTarget = true;
    link.AddComponent<platform::Button>().onClick.AddListener([&gate] { gate.Read(); });
    GameObject& underline = ui.Node("Underline", link, {0.5f, 0}, {0, 6}, {480, 4});
    ui.Picture(underline, "ui/fill.png").raycastTarget = false;

    ui.BigButton(panel, "Quit", "ÇIKIŞ", "ui/button_red.png", {0.5f, 0}, {-250, 120}, {420, 140},
                 56)
        .onClick.AddListener([&gate] { gate.Quit(); });
    ui.BigButton(panel, "Accept", "KABUL ET", "ui/button_green.png", {0.5f, 0}, {250, 120},
                 {420, 140}, 56)
        .onClick.AddListener([&gate] { gate.Accept(); });
    return *frame.screen;
}
