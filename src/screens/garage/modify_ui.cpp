/*
 * Moves the player between the garage hub and its screens, and hands the garage back to the menu.
 * Opening a screen and returning from it go through the shared UI controller, one object hidden
 * before the other is shown. Closing re-aims the camera, retires the shown car, makes another at
 * the menu spot and leaves the menu for later.
 */
#include "screens/garage/modify_ui.h"

#include "gameplay/car.h"
#include "gameplay/car_manager.h"
#include "platform/physics/relative_joint2d.h"
#include "platform/physics/rigidbody2d.h"
#include "ui/ui_controller.h"

namespace Tavrino::CarSystem2D {

namespace {
constexpr float kHandOver = 1.0f;  // seconds the old car stays while the camera travels
}

ModifyUI::Screen* ModifyUI::Find(std::string_view name) {
    // The result points into `screens`, so it holds only until that vector is changed.
    for (auto& [key, screen] : screens)
        if (key == name) return &screen;
    return nullptr;
}

void ModifyUI::Open(std::string_view name) {
    Screen* screen = Find(name);
    // An entry whose reference is empty counts as missing too: the hub then stays up instead of
    // giving way to nothing.
    if (!UIController::instance || !screen || !*screen) return;
    UIController& ui = *UIController::instance;
    ui.HideUI(ui.modify);
    ui.ShowUI(*screen);
}

void ModifyUI::Close() {
    if (camJoint && menuCameraPositionRB) camJoint->SetConnectedBody(menuCameraPositionRB.get());
    if (CarManager* cars = CarManager::instance.get()) {
        if (Car* shown = cars->SelectedCar()) {
            // The menu's copy stands on the same turntable: this one leaves the world at once.
            shown->gameObject().SetActive(false);
            Destroy(shown->gameObject(), kHandOver);
        }
        if (menuSpawnPoint) cars->InstantiateCar(menuSpawnPoint->transform());
    }
    if (UIController::instance) UIController::instance->HideUI(UIController::instance->modify);
    Invoke("ShowMenuUI", &ModifyUI::ShowMenuUI, kHandOver);
}

void ModifyUI::BackToHub(platform::GameObject& screen) {
    if (!UIController::instance) return;
    UIController& ui = *UIController::instance;
    ui.HideUI(&screen);
    ui.ShowUI(ui.modify);
}

void ModifyUI::ShowMenuUI() {
    if (UIController::instance) UIController::instance->ShowUI(UIController::instance->menu);
}

}  // namespace Tavrino::CarSystem2D
