/*
 * Builds the quit screen's objects and wires them to a QuitUI, which fills the list whenever the
 * screen is enabled. The catalogue is placed first, then the frame, the list with its template
 * row, the note for an empty list and the two buttons. QuitUI finds the rows to remove and the
 * picture to fill by position, so the order of children laid down here has to hold.
 */
#include "screens/side/quit_screen.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/template.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"
#include "screens/kit/side_screen_frame.h"
#include "screens/kit/ui_builder.h"
#include "screens/side/quit_ui.h"
#include "services/our_other_games.h"
#include "services/services_content.h"

using platform::GameObject;
using platform::Vector2;

namespace {

constexpr Vector2 kPanelSize{1300, 900};
constexpr Vector2 kRowSize{1020, 150};

// The row is a recipe, so QuitUI's copies are built afresh: picture frame first (its first
// child holds the picture), then the name.
platform::TemplatePtr RowRecipe() {
    return platform::Template::Make("Game", [](GameObject& root) {
        UiBuilder ui(root.scene());
        root.AddComponent<platform::RectTransform>().sizeDelta = kRowSize;
        ui.Box(root, "ui/button_blue.png").raycastTarget = false;
        // The picture is 100 wide in a frame of 116, which leaves a rim of 8 on each side.
        GameObject& frame = ui.Node("PictureFrame", root, {0, 0.5f}, {90, 4}, {116, 116});
        ui.Box(frame, "ui/pill.png").raycastTarget = false;
        GameObject& picture = ui.Node("Picture", frame, {0.5f, 0.5f}, {0, 0}, {100, 100});
        auto& image = picture.AddComponent<platform::Image>();
        image.preserveAspect = true;
        image.raycastTarget = false;
        GameObject& name = ui.Node("Name", root, {0, 0.5f}, {180, 4}, {800, 90}, {0, 0.5f});
        auto& label = ui.Label(name, "", 48, true, platform::Color::white(),
                               platform::TextAnchor::MiddleLeft);
        // A name too long for its 800 by 90 box is set smaller, from 48 down to 24 at the least.
        label.resizeTextForBestFit = true;
        label.resizeTextMinSize = 24;
        label.resizeTextMaxSize = 48;
    });
}

GameObject& List(UiBuilder& ui, GameObject& panel) {
    return ui.VerticalList(panel, {0, 30}, {kRowSize.x, 470}, 18, 16);
}

}  // namespace

GameObject& QuitScreen::Build(UiBuilder& ui, GameObject& canvas) {
    // QuitUI::UpdateList reaches this object through GetInstance, so it is placed before the
    // screen can be shown.
    auto& catalogue =
        ui.scene().CreateObject("OurOtherGames").AddComponent<Tavrino::OurOtherGames>();
    catalogue.json = ServicesContent::LoadDefault().otherGamesCatalogue;

    auto frame = SideScreenFrame::Build(ui, canvas, "Quit", "ÇIKMAK İSTİYOR MUSUN?", kPanelSize);
    GameObject& panel = *frame.panel;
    GameObject& hint = ui.Node("Hint", panel, {0.5f, 1}, {0, -160}, {1100, 60});
    ui.Label(hint, "Diğer oyunlarımıza da göz at", 40, false, UiBuilder::kCream);
    GameObject& content = List(ui, panel);
    // The row goes into the list before anything else here, which gives it index 0, the one place
    // ClearContent passes over.
    GameObject& row = ui.scene().Instantiate(RowRecipe(), &content);

    auto& quit = frame.screen->AddComponent<QuitUI>();
    quit.scrollContent = &content;
    quit.item = &row;
    GameObject& note = ui.Node("Empty", panel, {0.5f, 0.5f}, {0, 30}, {900, 200});
    ui.Label(note, "Yeni oyunlarımız çok yakında burada!", 44, false, UiBuilder::kCream);
    quit.emptyNote = &note;
    row.SetActive(false);
    // The buttons stand 250 to either side of the middle and are 420 wide, leaving 500 - 420 = 80
    // between them. Garage keeps its place when QuitUI hides Exit.
    auto& exit = ui.BigButton(panel, "Exit", "ÇIKIŞ", "ui/button_red.png", {0.5f, 0}, {-250, 110},
                              {420, 140}, 56);
    exit.onClick.AddListener([&quit] { quit.Quit(); });
    quit.quitButton = &exit.gameObject();
    ui.BigButton(panel, "Garage", "GARAJ", "ui/button_green.png", {0.5f, 0}, {250, 110}, {420, 140},
                 56)
        .onClick.AddListener([&quit] { quit.Garage(); });
    return *frame.screen;
}
