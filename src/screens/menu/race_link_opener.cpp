/*
 * Turns a waiting race link into a running race against the friend's ghost. Update asks for a link
 * each frame and hands it to Open once the menu can take input. Open decodes it, looks up the
 * course and car in their managers, and either shows a popup and returns false or sets up the
 * ghost, selects the map, hides the menu and starts the level. The component reads the CanvasGroup
 * and MenuUI of its own object, so it belongs on the menu screen.
 */
#include "screens/menu/race_link_opener.h"

#include "gameplay/car.h"
#include "gameplay/car_manager.h"
#include "gameplay/friend_race.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/map.h"
#include "gameplay/map_manager.h"
#include "gameplay/race_link.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/device/incoming_links.h"
#include "platform/ui/canvas_group.h"
#include "screens/menu/menu_ui.h"
#include "services/utils.h"
#include "ui/popup.h"
#include "ui/popup_ui.h"
#include "ui/ui_controller.h"

namespace {

Map* CourseNamed(const std::string& id) {
    if (MapManager* maps = MapManager::instance.get())
        for (const auto& map : maps->maps)
            if (map && map->ID == id) return map.get();
    return nullptr;
}

bool HasCar(const std::string& id) {
    if (CarManager* cars = CarManager::instance.get())
        for (const auto& car : cars->carList)
            if (car && car->ID == id) return true;
    return false;
}

// Does nothing when there is no popup UI; Open still returns false then.
void Tell(const std::string& title, const std::string& body) {
    if (Tavrino::PopupUI* popups = Tavrino::PopupUI::instance.get())
        popups->NewPopup(title, body)
            ->NewButton(
                "KAPAT", [] {}, Tavrino::ButtonType::Default)
            .Show();
}

}  // namespace

void RaceLinkOpener::Update() {
    if (!platform::IncomingLinks::Waiting()) return;
    UIController* ui = UIController::instance.get();
    Tavrino::PopupUI* popups = Tavrino::PopupUI::instance.get();
    auto* group = GetComponent<platform::CanvasGroup>();
    // The menu fully shown and nothing else under way: what a player's tap would need.
    if (!ui || !ui->queue.empty() || (popups && popups->IsShowed()) || !group ||
        group->alpha < 1.0f || !group->acceptsInput)
        return;
    // Taken out only after the checks above, so a link that comes during a fade or a popup waits
    // for a later frame.
    if (auto link = platform::IncomingLinks::Take()) Open(*link);
}

bool RaceLinkOpener::Open(const std::string& link) {
    GhostCodec::Decoded opened = RaceLink::Read(link);
    Map* map = opened.track ? CourseNamed(opened.track->mapID) : nullptr;
    // A map is found only when the track was decoded, so reading the car's ID after the first test
    // is sound.
    if (!map || !HasCar(opened.track->carID)) {
        // The reason comes from decoding alone; it does not say whether the course or the car was
        // unknown.
        platform::Log::Info("race link refused (reason " +
                            std::to_string(static_cast<int>(opened.error)) + ")");
        Tell(kBadTitle, kBadBody);
        return false;
    }
    if (!map->IsPurchased()) {
        Tell(kLockedTitle, "Arkadaşının yarışı " + map->mapName + " haritasında. Haritayı " +
                               Tavrino::Utils::IntToString(map->price, 0) +
                               " altına açınca onunla yarışabilirsin.");
        return false;
    }
    // The race is driven in a car of the player's own: the garage moves on from one on show that
    // is not bought yet (the first car is free, so it stops).
    if (auto* menu = GetComponent<MenuUI>(); menu && CarManager::instance)
        for (size_t i = 0; i < CarManager::instance->carList.size(); ++i) {
            // Read afresh on each pass, as NextCar may have changed it. The list's size caps the
            // steps: with 5 cars, NextCar runs at most 5 times.
            Car* shown = CarManager::Selected();
            if (!shown || shown->IsPurchased()) break;
            menu->NextCar();
        }
    UIController& ui = *UIController::instance;
    // The track is moved away here, so `opened.track` must not be read below. `map` points into
    // the manager's list and is unaffected.
    FriendRace::Current().Begin(std::move(*opened.track));
    MapManager::instance->selectedMap = map;
    ui.HideUI(ui.menu);
    GamePlayManager::instance->StartLevel(false);
    return true;
}
