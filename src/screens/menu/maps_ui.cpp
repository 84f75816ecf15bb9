/*
 * Fills the map list with one tile per map whenever the screen is enabled, and leads back to the
 * garage.
 */
#include "screens/menu/maps_ui.h"

#include "gameplay/map_manager.h"
#include "screens/menu/map_item_ui.h"
#include "ui/ui_controller.h"

void MapsUI::OnEnable() {
    platform::GameObject* content = scrollContent.get();
    MapItemUI* templateTile = mapItemUI.get();
    if (!content || !templateTile || !MapManager::instance) return;
    // The template is switched off before copying, and each copy is switched on only after SetMap
    // has filled it.
    templateTile->gameObject().SetActive(false);
    auto& children = content->transform().children();
    // Starts at 1 because child 0 is the template, which the next rebuild needs again.
    for (size_t i = 1; i < children.size(); ++i) Destroy(children[i]->gameObject());
    for (auto& map : MapManager::instance->maps) {
        if (!map) continue;
        platform::GameObject& tile = Instantiate(templateTile->gameObject(), content);
        tile.GetComponent<MapItemUI>()->SetMap(*map);
        tile.SetActive(true);
    }
}

void MapsUI::Garage() {
    UIController& ui = *UIController::instance;
    ui.HideUI(ui.maps);
    ui.ShowUI(ui.menu);
}
