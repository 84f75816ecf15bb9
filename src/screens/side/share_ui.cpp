/*
 * Runs the two ways of sharing: a best run as a race link, and a captioned picture of the screen.
 * Enabling the screen puts the panel back and rebuilds one row per course, and a row's button
 * leads to ShareLink for that course. Screenshot instead starts ShareIE, which swaps the panel for
 * the caption, captures, shares and goes to the menu. ShareIE leaves the caption up, so the next
 * OnEnable has to undo it.
 */
#include "screens/side/share_ui.h"

#include <filesystem>
#include <system_error>

#include "gameplay/ghost_store.h"
#include "gameplay/map.h"
#include "gameplay/map_manager.h"
#include "gameplay/race_link.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/device/device_service.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/video/image_codec.h"
#include "platform/video/renderer.h"
#include "screens/kit/ui_builder.h"
#include "services/utils.h"
#include "ui/popup.h"
#include "ui/popup_ui.h"
#include "ui/ui_controller.h"

using platform::Color;
using platform::GameObject;

namespace {

constexpr platform::Vector2 kRow{1180, 104};

// The courses a link can be shared from, in the map list's order.
std::vector<Map*> Courses() {
    // Without a MapManager the list is empty, which gives a screen without rows. The pointers are
    // borrowed from the manager and are fetched anew for each use.
    std::vector<Map*> courses;
    if (MapManager* maps = MapManager::instance.get())
        for (const auto& map : maps->maps)
            if (map) courses.push_back(map.get());
    return courses;
}

}  // namespace

std::string ShareUI::LinkText(const std::string& mapName, int metres) {
    // The course name stands bare before "parkurunu", so it needs no Turkish ending fitted to it.
    return "DORVELA'da " + mapName + " parkurunu " + Tavrino::Utils::IntToString(metres, 0) +
           " m sürdüm. Hayaletimi geçebilir misin?";
}

void ShareUI::OnEnable() {
    ShowCaption(false);
    Refill();
}

void ShareUI::ShowCaption(bool shown) {
    if (panel) panel->SetActive(!shown);
    if (backdrop) backdrop->SetActive(!shown);
    if (caption) caption->SetActive(shown);
}

void ShareUI::Refill() {
    GameObject* rows = list.get();
    if (!rows) return;
    for (platform::Transform* old : rows->transform().children()) {
        // Switched off as well as destroyed, so an old row is out of view and out of the layout
        // even if its destruction comes later than the new rows.
        old->gameObject().SetActive(false);
        Destroy(old->gameObject());
    }
    UiBuilder ui(gameObject().scene());
    for (Map* map : Courses()) {
        // A course without a stored ghost still gets its row, with a note in place of the distance
        // and a grey button that cannot be pressed.
        const std::optional<GhostTrack> ghost = GhostStore::Current().Load(map->ID);
        GameObject& row = ui.Node(map->ID, *rows, {0.5f, 1}, {0, 0}, kRow);
        ui.Box(row, "ui/pill.png").raycastTarget = false;
        GameObject& name = ui.Node("Name", row, {0, 0.5f}, {40, 0}, {380, 70}, {0, 0.5f});
        ui.Label(name, map->mapName, 44, true, Color::white(), platform::TextAnchor::MiddleLeft);
        GameObject& best = ui.Node("Best", row, {0, 0.5f}, {430, 0}, {420, 70}, {0, 0.5f});
        ui.Label(best,
                 ghost ? "EN İYİ " + Tavrino::Utils::IntToString(ghost->distance, 0) + " m"
                       : "Henüz hayalet yok",
                 36, true, ghost ? UiBuilder::kGold : UiBuilder::kCream,
                 platform::TextAnchor::MiddleLeft);
        auto& send = ui.IconBigButton(row, "Send", "GÖNDER", "icons/link.png",
                                      ghost ? "ui/button_green.png" : "ui/button_slate.png",
                                      {1, 0.5f}, {-160, 0}, {290, 92}, 38);
        send.interactable = ghost.has_value();
        // The button keeps a copy of the ID and not the Map pointer. The course is looked up again
        // on the press, and if it is no longer listed nothing happens.
        const std::string id = map->ID;
        send.onClick.AddListener([this, id] {
            for (Map* course : Courses())
                if (course->ID == id) ShareLink(*course);
        });
    }
}

void ShareUI::ShareLink(const Map& map) {
    // Loaded again on the press, so the link carries the ghost stored now and not the one the row
    // was drawn from.
    const std::optional<GhostTrack> ghost = GhostStore::Current().Load(map.ID);
    if (!ghost) return;
    const std::string page = platform::Device::PageAddress();
    // The device's own page address comes first; linkPage is the fallback when that is empty. No
    // link comes back when one cannot be made, and the popup below tells the player.
    const std::optional<std::string> link = RaceLink::Make(*ghost, page.empty() ? linkPage : page);
    Tavrino::PopupUI* popups = Tavrino::PopupUI::instance.get();
    if (!link) {
        if (popups)
            popups->NewPopup("BAĞLANTI OLMADI", "Bu rekorun hayaleti bir bağlantıya sığmadı.")
                ->NewButton(
                    "KAPAT", [] {}, Tavrino::ButtonType::Default)
                .Show();
        return;
    }
    const bool copied =
        platform::Device::ShareLink(*link, kSubject, LinkText(map.mapName, ghost->distance));
    // The popup appears only when the device call returns true; otherwise nothing more is shown
    // here.
    if (copied && popups)
        popups->NewPopup(kCopiedTitle, kCopiedBody)
            ->NewButton(
                "TAMAM", [] {}, Tavrino::ButtonType::Default)
            .Show();
}

void ShareUI::Screenshot() {
    // Started on the UIController and not on this component, because the routine hides this screen
    // before it ends.
    if (UIController* ui = UIController::instance.get()) ui->StartCoroutine(ShareIE());
}

void ShareUI::Close() {
    if (UIController* ui = UIController::instance.get()) {
        ui->HideUI(&gameObject());
        ui->ShowUI(ui->menu);
    }
}

platform::Routine ShareUI::ShareIE() {
    // Used without a check: Screenshot has already made sure the instance exists before starting
    // the routine.
    UIController& ui = *UIController::instance;
    ShareUI* share = ui.share ? ui.share->GetComponent<ShareUI>() : nullptr;
    if (share) share->ShowCaption(true);
    // The wait and the end of the frame let the caption be drawn before the capture; capturing
    // straight away could still catch the panel.
    co_await platform::WaitForSeconds{0.7f};
    co_await platform::WaitForEndOfFrame{};
    {
        // The picture is JPEG data at quality 75 under the name the share sheet expects.
        platform::PixelBuffer picture =
            platform::Engine::Current().Module<platform::Renderer>().CaptureScreen();
        const auto file = platform::Engine::Current().options().cacheDir / "screenshot.png";
        // With an error code a failed directory does not throw. The code is not read: the JPEG
        // write below decides between sharing and the warning.
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        if (!picture.empty() && platform::ImageCodec::WriteJpeg(picture, file, 75))
            platform::Device::Share(file.string(), kSubject, "");
        else
            platform::Log::Warning("share: the screen could not be captured; nothing was shared");
    }
    // The picture's block has closed by here, so the pixels are freed before this wait and not
    // held through it. A failed capture comes this way too and also ends at the menu.
    co_await platform::WaitForSeconds{0.7f};
    ui.HideUI(ui.share);
    ui.ShowUI(ui.menu);
}
