#pragma once

#include <vector>

#include "gameplay/car.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

/// The garage's cars and the one live car, made from the chosen car's prototype.
class CarManager : public platform::Component {
  public:
    static platform::Ref<CarManager> instance;

    /// The car prototypes in garage order (inactive copies that are never driven).
    std::vector<platform::Ref<Car>> carList;

    Car* SelectedCar() const { return m_selectedCar.get(); }
    /// The game's car on show, or null while there is no car (or no manager).
    static Car* Selected() { return instance ? instance->SelectedCar() : nullptr; }

    /// The stored choice, unchanged even if it lies outside the list.
    int SelectedCarIndex() const;
    /// Stores the index clamped to the list.
    void SetSelectedCarIndex(int index);

    /// Makes a live car from the chosen prototype under `parent` and respawns it at the spawn
    /// point. The previous live car stays; callers destroy it first.
    Car& InstantiateCar(const platform::Transform& spawnPoint,
                        platform::GameObject* parent = nullptr);
    void NextCar(const platform::Transform& spawnPoint);
    void PreviousCar(const platform::Transform& spawnPoint);

    void Awake() override;

  private:
    int ClampedIndex() const;
    void DestroySelectedCar();

    platform::Ref<Car> m_selectedCar;
};
