/*
 * Switches between the menu and loading screens through the shared UIController, doing nothing
 * when there is none; the callback handed to ShowUI schedules the return with a delay of 1.2.
 */
#include "scenes/demo_menu.h"

#include "ui/ui_controller.h"

void DemoMenu::Start() {
    if (UIController* ui = UIController::instance.get()) ui->ShowUI(ui->menu);
}

void DemoMenu::Play() {
    UIController* ui = UIController::instance.get();
    if (!ui) return;
    ui->HideUI(ui->menu);
    ui->ShowUI(ui->loading, [this] { Invoke("BackToMenu", &DemoMenu::BackToMenu, 1.2f); }, false);
}

void DemoMenu::BackToMenu() {
    UIController* ui = UIController::instance.get();
    if (!ui) return;
    ui->HideUI(ui->loading);
    ui->ShowUI(ui->menu);
}
