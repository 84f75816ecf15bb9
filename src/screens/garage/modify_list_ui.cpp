/*
 * Fills a garage list screen with one tile per element of a group on the selected car, and carries
 * out what a tile click asks for. Build copies the hidden template tile and ties each copy's
 * callbacks to its index. Preview changes only what the car shows; Select and Bought also store
 * the index, then call Build again so that marks and prices match it. The group is looked up
 * afresh for each action, so no pointer to a car is kept between calls.
 */
#include "screens/garage/modify_list_ui.h"

#include "customisation/modify_manager.h"
#include "gameplay/car.h"
#include "gameplay/car_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "screens/garage/modify_item_ui.h"
#include "screens/garage/modify_ui.h"

namespace Tavrino::CarSystem2D {

void ModifyListUI::Awake() {
    if (modifyItem) modifyItem->gameObject().SetActive(false);
}

std::unique_ptr<ModifyListGroup> ModifyListUI::Group() const {
    Car* car = CarManager::Selected();
    ModifyManager* mods = car ? car->modifyManager() : nullptr;
    if (!mods || !members) return nullptr;
    return members->group(*mods);
}

void ModifyListUI::Build() {
    if (!scrollContent || !modifyItem) return;
    const auto children = scrollContent->transform().children();
    // Child 0 is the template and must survive, or there would be nothing left to copy.
    for (size_t i = 1; i < children.size(); ++i) Destroy(children[i]->gameObject());
    // The old tiles are removed before this, so with no selected car or no such group the list
    // ends up empty.
    auto group = Group();
    if (!group) return;
    const platform::GameObject& original = modifyItem->gameObject();
    for (int i = 0; i < group->Count(); ++i) {
        platform::GameObject& copy =
            gameObject().scene().Instantiate(original, scrollContent.get());
        auto* tile = copy.GetComponent<ModifyItemUI>();
        if (!tile) continue;
        tile->SetPrice(group->Price(i))
            .SetPurchaseStatus(group->IsPurchased(i))
            .SetSprite(group->Sprite(i, colorSprite), group->Tint(i))
            .NotEnoughMoney(members->message)
            .Transaction(members->transaction)
            .SetUsed(group->CurrentIndex() == i)
            .PreviewEvent([this, i] { Preview(i); })
            .PurchasedItemOnClick([this, i] { Select(i); })
            .SuccessfullyPurchasedEvent([this, i] { Bought(i); });
        copy.SetActive(true);
    }
}

void ModifyListUI::Preview(int index) {
    if (auto group = Group()) group->ApplyUpgrade(index);
}

void ModifyListUI::Select(int index) {
    if (auto group = Group()) {
        group->SetCurrentIndex(index);
        group->ApplyUpgrade();
    }
    Build();
}

void ModifyListUI::Bought(int index) {
    if (auto group = Group()) {
        group->SetPurchased(index, true);
        group->SetCurrentIndex(index);
        group->ApplyUpgrade();
    }
    Build();
}

void ModifyListUI::Close() {
    if (auto group = Group()) group->ApplyUpgrade();
    ModifyUI::BackToHub(gameObject());
}

}  // namespace Tavrino::CarSystem2D
