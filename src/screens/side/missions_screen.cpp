/*
 * Builds the missions screen: a list with one row per mission, each row a MissionItemUI stored in
 * its own field of MissionsUI. Row assembles the title, bar, stars and controls inside a single
 * scene build, so that the item wakes with its references set. Build then connects the take
 * buttons, to the row's own Take or, for the follow row, to MissionsUI. The rows start without
 * mission data; MissionItemUI's setters supply it later.
 */
#include "screens/side/missions_screen.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/template.h"
#include "platform/ui/button.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"
#include "screens/kit/side_screen_frame.h"
#include "screens/kit/ui_builder.h"
#include "screens/side/mission_item_ui.h"
#include "screens/side/missions_ui.h"

using platform::GameObject;
using platform::Vector2;

namespace {

constexpr Vector2 kRowSize{1500, 150};
constexpr float kStarSize = 46.0f;

// Stars are recipes, so every copy SetStar makes is built afresh.
GameObject& StarTemplate(UiBuilder& ui, GameObject& layout, const char* name, const char* icon) {
    // The recipe runs again for each copy, long after this function has returned. It therefore
    // makes its own UiBuilder from the root's scene instead of capturing `ui`. The icon is
    // captured as a bare pointer, so callers must pass text that outlives the recipe, as the
    // literals in Stars do.
    auto recipe = platform::Template::Make(name, [icon](GameObject& root) {
        UiBuilder builder(root.scene());
        root.AddComponent<platform::RectTransform>().sizeDelta = {kStarSize, kStarSize};
        builder.Picture(root, icon).raycastTarget = false;
    });
    return ui.scene().Instantiate(recipe, &layout);
}

// The two templates must be the first children of the layout, since SetStar destroys everything
// from the third child on. Adding another child ahead of them would make it delete a template.
void Stars(UiBuilder& ui, GameObject& row, MissionItemUI& item) {
    GameObject& layout = ui.Node("Stars", row, {0, 0}, {40, 34}, {400, kStarSize}, {0, 0.5f});
    auto& group = layout.AddComponent<platform::HorizontalLayoutGroup>();
    group.spacing = 6;
    // Stars line up from the left, so a mission with few levels leaves its free space on the
    // right.
    group.childAlignment = platform::TextAnchor::MiddleLeft;
    item.starLayout = &layout;
    item.star = &StarTemplate(ui, layout, "Star", "icons/star_full.png");
    item.starEmpty = &StarTemplate(ui, layout, "StarEmpty", "icons/star_empty.png");
}

void Controls(UiBuilder& ui, GameObject& row, MissionItemUI& item) {
    GameObject& prize = ui.Node("Prize", row, {1, 0.5f}, {-300, 0}, {250, 90}, {1, 0.5f});
    item.prize =
        &ui.Label(prize, "0", 46, true, UiBuilder::kGold, platform::TextAnchor::MiddleRight);
    GameObject& coin = ui.Node("Coin", row, {1, 0.5f}, {-262, 0}, {64, 64});
    ui.Picture(coin, UiBuilder::kCoinIcon).raycastTarget = false;
    // Take, TakeDisabled and Completed are all centred 120 units in from the right edge.
    // MissionItemUI::SetControls decides which one is on.
    item.take = &ui.BigButton(row, "Take", "AL", "ui/button_green.png", {1, 0.5f}, {-120, 0},
                              {200, 110}, 50)
                     .gameObject();
    item.takeDisabled = &ui.BigButton(row, "TakeDisabled", "AL", "ui/button_slate.png", {1, 0.5f},
                                      {-120, 0}, {200, 110}, 50)
                             .gameObject();
    // The grey twin keeps the look of a button but does not respond to taps.
    item.takeDisabled->GetComponent<platform::Button>()->interactable = false;
    GameObject& done = ui.Node("Completed", row, {1, 0.5f}, {-120, 0}, {100, 100});
    ui.Picture(done, "icons/check.png").raycastTarget = false;
    item.completed = &done;
}

MissionItemUI& Row(UiBuilder& ui, GameObject& list, const char* name) {
    GameObject& row = ui.Node(name, list, {0.5f, 1}, {0, 0}, kRowSize);
    ui.Box(row, "ui/button_blue.png").raycastTarget = false;
    // Declared outside the lambda because the rest of Row needs it; the build call must have run
    // the lambda by the time the pointer is dereferenced in the return.
    MissionItemUI* item = nullptr;
    // Awake waits for the whole row, so the item finds its title and star templates.
    ui.scene().Build([&] {
        // Were Awake to run right here, it would find null references: the star templates would
        // stay visible and the title would not shrink to fit.
        item = &row.AddComponent<MissionItemUI>();
        GameObject& title = ui.Node("Title", row, {0, 1}, {40, -14}, {980, 70}, {0, 1});
        item->title = &ui.Label(title, "", 44, true, platform::Color::white(),
                                platform::TextAnchor::MiddleLeft);
        // These bounds take effect through the best-fit flag that Awake sets: a long goal sentence
        // shrinks from 44 down to 24 at the least.
        item->title->resizeTextMinSize = 24;
        item->title->resizeTextMaxSize = 44;
        item->progress =
            &SideScreenFrame::Bar(ui, row, "Progress", {0, 0}, {740, 34}, {560, 32}, false);
        Stars(ui, row, *item);
        Controls(ui, row, *item);
    });
    return *item;
}

GameObject& List(UiBuilder& ui, GameObject& panel) {
    // Eleven rows of 150 take 1650 units before any gaps, against a height of 760 here, so they
    // cannot all be in view at once.
    return ui.VerticalList(panel, {0, -40}, {kRowSize.x, 760}, 14, 14);
}

}  // namespace

GameObject& MissionsScreen::Build(UiBuilder& ui, GameObject& canvas) {
    auto frame = SideScreenFrame::Build(ui, canvas, "Missions", "GÖREVLER", {1640, 1000});
    GameObject& list = List(ui, *frame.panel);
    auto& missions = frame.screen->AddComponent<MissionsUI>();
    using Slot = platform::Ref<MissionItemUI> MissionsUI::*;
    // Pairs each MissionsUI field with the name of its row object. The order here is the order in
    // which rows are added to the list, and a new mission needs both a field and an entry.
    const struct {
        Slot slot;
        const char* name;
    } rows[] = {
        {&MissionsUI::instagram, "Instagram"},
        {&MissionsUI::totalGamePlay, "TotalGamePlay"},
        {&MissionsUI::completedMissionCount, "CompletedMissionCount"},
        {&MissionsUI::purchasedCarCount, "PurchasedCarCount"},
        {&MissionsUI::collectFuel, "CollectFuel"},
        {&MissionsUI::sessionLength, "SessionLength"},
        {&MissionsUI::coinCollect, "CoinCollect"},
        {&MissionsUI::adanaPlayCount, "AdanaPlayCount"},
        {&MissionsUI::ankaraPlayCount, "AnkaraPlayCount"},
        {&MissionsUI::istanbulPlayCount, "IstanbulPlayCount"},
        {&MissionsUI::erzurumPlayCount, "ErzurumPlayCount"},
    };
    for (const auto& row : rows) {
        MissionItemUI& item = Row(ui, list, row.name);
        // The slot is a pointer to member, so this one line fills a different field of MissionsUI
        // on each turn.
        missions.*row.slot = &item;
        // Row has already set item.take, so the button is there to be found. `item` refers to the
        // component itself, not to a loop copy, so the listener still reaches its own row after
        // the loop. A tap before SetMission has bound takeEvent does nothing.
        auto* take = item.take->GetComponent<platform::Button>();
        // The follow row opens the page; its prize is paid when the player comes back.
        if (row.slot == &MissionsUI::instagram)
            take->onClick.AddListener([&missions] { missions.FollowOnInstagram(); });
        else
            take->onClick.AddListener([&item] { item.Take(); });
    }
    SideScreenFrame::CloseButton(ui, *frame.panel).onClick.AddListener([&missions] {
        missions.Close();
    });
    return *frame.screen;
}
