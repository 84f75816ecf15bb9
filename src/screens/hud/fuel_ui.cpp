#include "screens/hud/fuel_ui.h"

#include "gameplay/car_manager.h"
#include "platform/ui/slider.h"
#include "vehicle/car_controller2d.h"

namespace {
Tavrino::CarSystem2D::CarController2D* SelectedDrive() {
    Car* car = CarManager::instance ? CarManager::instance->SelectedCar() : nullptr;
    return car ? car->controller() : nullptr;
}
}  // namespace

void FuelUI::OnEnable() {
    auto* drive = SelectedDrive();
    if (!drive || !bar) return;
    bar->SetMinValue(0.0f);
    bar->SetMaxValue(drive->fuel.tankCapacity);
}

void FuelUI::Update() {
    auto* drive = SelectedDrive();
    if (drive && bar) bar->SetValue(drive->fuel.amount);
}
