/*
 * Fills the mission rows from the MissionManager and pays the follow prize. UpdateView reads the
 * missions afresh each time and pushes counter, requirement and title into the row items, so no
 * progress is kept here. It runs when the screen is enabled, when MissionCounters reports a change
 * while the screen is on view, and after the follow prize is given. Without a MissionManager the
 * rows stay as they were.
 */
#include "screens/side/missions_ui.h"

#include <string>

#include "missions/mission_counters.h"
#include "missions/mission_manager.h"
#include "platform/core/game_object.h"
#include "screens/side/mission_item_ui.h"
#include "ui/ui_controller.h"

namespace {

// A goal sentence with "{0}" standing for the level's requirement.
std::string Goal(const std::string& pattern, int required) {
    // Replaces the first "{0}" alone, and a pattern without one comes back unchanged: "{0} KEZ
    // OYNA" with 50 gives "50 KEZ OYNA".
    std::string text = pattern;
    const size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(required));
    return text;
}

// Borrows the item and the mission by reference, so a Row must not outlive the screen and the
// manager it was built from.
struct Row {
    const platform::Ref<MissionItemUI>& item;
    RequiredValueMission& mission;
    const char* title;
    int unit;  // the requirement is shown divided by this (hours of seconds), remainder dropped
};

void FillRow(const Row& row) {
    MissionItemUI* item = row.item.get();
    if (!item || row.mission.levels.empty()) return;
    const int required = row.mission.Level().required;
    item->SetMission(row.mission);
    item->SetProgress(static_cast<float>(row.mission.Counter()), static_cast<float>(required));
    // Only the title is divided by the unit. A sessionLength requirement of 9000 seconds reads
    // 9000 / 3600 = 2 hours, while the progress above still runs to 9000.
    item->SetTitle(Goal(row.title, required / row.unit));
}

void FillFollowRow(MissionItemUI& item, FollowMission& mission) {
    const bool followed = mission.Followed();
    item.SetMission(mission);
    // There is no counter behind this row: it is one star of one, and its bar is either empty or
    // full.
    item.SetStar(followed ? 1 : 0, 1);
    item.SetProgress(followed ? 1.0f : 0.0f, 1.0f);
    item.SetTitle("INSTAGRAM'DA BİZİ TAKİP ET");
}

}  // namespace

void MissionsUI::Awake() {
    // A prize paid, on this screen or by play, changes the rows on view; a hidden screen is
    // filled when it is shown.
    MissionCounters::Current().progressChanged.Add(*this, [this] {
        if (gameObject().activeInHierarchy()) UpdateView();
    });
}

void MissionsUI::UpdateView() {
    MissionManager* missions = MissionManager::instance.get();
    if (!missions) return;
    if (MissionItemUI* item = instagram.get()) FillFollowRow(*item, missions->instagram);
    MissionManager& m = *missions;
    const Row rows[] = {
        {totalGamePlay, m.totalGamePlay, "{0} KEZ OYNA", 1},
        {completedMissionCount, m.completeMissionCount, "{0} GÖREV TAMAMLA", 1},
        {purchasedCarCount, m.purchasedCarCount, "{0} ARABAYA SAHİP OL", 1},
        {collectFuel, m.collectFuel, "{0} BENZİN TOPLA", 1},
        {sessionLength, m.sessionLength, "TOPLAMDA {0} SAAT OYNA", 3600},
        {coinCollect, m.coinCollect, "{0} ALTIN TOPLA", 1},
        {adanaPlayCount, m.adanaPlayCount, "ADANA'DA {0} KEZ OYNA", 1},
        {ankaraPlayCount, m.ankaraPlayCount, "ANKARA'DA {0} KEZ OYNA", 1},
        {istanbulPlayCount, m.istanbulPlayCount, "İSTANBUL'DA {0} KEZ OYNA", 1},
        {erzurumPlayCount, m.erzurumPlayCount, "ERZURUM'DA {0} KEZ OYNA", 1},
    };
    for (const Row& row : rows) FillRow(row);
}

void MissionsUI::FollowOnInstagram() {
    if (MissionManager* missions = MissionManager::instance.get()) missions->instagram.Follow();
}

void MissionsUI::OnApplicationFocus(bool hasFocus) {
    MissionManager* missions = MissionManager::instance.get();
    if (!hasFocus || !missions || !gameObject().activeInHierarchy()) return;
    FollowMission& follow = missions->instagram;
    // Regaining focus alone pays nothing: the follow must be under way and its prize ready, so
    // ordinary returns to the game end here.
    if (!follow.following || !follow.PrizeIsReady()) return;
    follow.GivePrize();
    UpdateView();
}

void MissionsUI::Close() {
    if (UIController* ui = UIController::instance.get()) {
        ui->HideUI(&gameObject());
        ui->ShowUI(ui->menu);
    }
}
