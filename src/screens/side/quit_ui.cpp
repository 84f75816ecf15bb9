/*
 * Keeps the quit screen's list in step with the catalogue and carries out its two buttons.
 * Enabling the screen hides the template, decides whether the quit button shows, then clears and
 * refills the list from the catalogue's last response. Names are set at once, while each picture
 * comes through a callback that may run after its row is gone.
 */
#include "screens/side/quit_ui.h"

#include "platform/core/transform.h"
#include "platform/device/device_service.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/ui_controller.h"

void QuitUI::OnEnable() {
    if (item) item->SetActive(false);
    if (quitButton) quitButton->SetActive(platform::Device::CanQuit());
    UpdateList();
}

void QuitUI::UpdateList() {
    ClearContent();
    const auto& games = Tavrino::OurOtherGames::GetInstance().lastResponse.games;
    for (const auto& game : games)
        if (game) CreateItem(*game);
    if (emptyNote) emptyNote->SetActive(games.empty());
}

void QuitUI::ClearContent() {
    if (!scrollContent) return;
    const auto& children = scrollContent->transform().children();
    for (size_t i = 1; i < children.size(); ++i) Destroy(children[i]->gameObject());
}

void QuitUI::CreateItem(Tavrino::OurOtherGames::Game& game) {
    if (!item || !scrollContent) return;
    platform::GameObject& row = Instantiate(*item, scrollContent.get());
    // The copy is inactive like its template at this point, so the search has to include inactive
    // objects.
    if (auto* name = row.GetComponentInChildren<platform::Text>(true)) name->text = game.name;
    row.SetActive(true);
    // Stays empty if the row has no frame or picture; the callback then drops the sprite and the
    // name still shows.
    platform::Ref<platform::Image> picture;
    const auto& frame = row.transform().children();
    if (!frame.empty() && frame[0]->childCount() > 0)
        picture = frame[0]->GetChild(0).gameObject().GetComponent<platform::Image>();
    game.GetSprite([picture](Tavrino::OurOtherGames::Picture sprite) {
        // The row may have been cleared while the picture travelled.
        if (picture && sprite) picture->sprite = std::move(sprite);
    });
}

void QuitUI::Quit() {
    if (platform::Device::CanQuit()) platform::Device::Quit();
}

void QuitUI::Garage() {
    UIController* ui = UIController::instance.get();
    if (!ui) return;
    ui->HideUI(&gameObject());
    ui->ShowUI(ui->menu);
}
