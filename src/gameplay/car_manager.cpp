#include "gameplay/car_manager.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/store/settings_store.h"
#include "vehicle/car_controller2d.h"

platform::Ref<CarManager> CarManager::instance;

void CarManager::Awake() {
    instance = this;
}

int CarManager::SelectedCarIndex() const {
    return platform::Settings::GetInt("selected_car", 0);
}

void CarManager::SetSelectedCarIndex(int index) {
    int last = std::max(static_cast<int>(carList.size()) - 1, 0);
    platform::Settings::SetInt("selected_car", std::clamp(index, 0, last));
}

int CarManager::ClampedIndex() const {
    // A stored choice beyond the list (the list was shortened) falls back to the nearest car
    // rather than failing to build any car at all.
    int last = static_cast<int>(carList.size()) - 1;
    return std::clamp(SelectedCarIndex(), 0, std::max(last, 0));
}

Car& CarManager::InstantiateCar(const platform::Transform& spawnPoint,
                                platform::GameObject* parent) {
    if (carList.empty()) throw std::out_of_range("the garage has no cars");
    Car& prototype = *carList.at(static_cast<size_t>(ClampedIndex()));
    platform::GameObject& copy = Instantiate(prototype.gameObject(), parent);
    copy.SetActive(true);
    Car* car = copy.GetComponent<Car>();
    m_selectedCar = car;
    // A car is made to stand in the garage; a run hands it the pedals.
    if (car->controller()) car->controller()->followsPedals = false;
    car->Respawn(spawnPoint);
    return *car;
}

void CarManager::DestroySelectedCar() {
    if (Car* car = m_selectedCar.get()) Destroy(car->gameObject());
}

void CarManager::NextCar(const platform::Transform& spawnPoint) {
    DestroySelectedCar();
    int next = SelectedCarIndex() + 1;
    SetSelectedCarIndex(next >= static_cast<int>(carList.size()) ? 0 : next);
    InstantiateCar(spawnPoint);
}

void CarManager::PreviousCar(const platform::Transform& spawnPoint) {
    DestroySelectedCar();
    int previous = SelectedCarIndex() - 1;
    SetSelectedCarIndex(previous < 0 ? static_cast<int>(carList.size()) - 1 : previous);
    InstantiateCar(spawnPoint);
}
