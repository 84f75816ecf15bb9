#pragma once

#include <string>

#include "identity/random_id_behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/template.h"

namespace platform {
class Transform;
}
namespace Tavrino::CarSystem2D {
class CarController2D;
class ModifyManager;
}  // namespace Tavrino::CarSystem2D

/// The component on a car's body: names the car, knows whether it has been bought, places it at
/// a spawn point and, during a run, decides when the run is over.
class Car : public Tavrino::RandomIDBehaviour {
  public:
    std::string model;
    int price = 0;
    float gameOverTimer = 0.0f;
    /// On a garage prototype: how this car's ghost looks (its stock pictures, see-through, no
    /// bodies), with a child "GhostWheel" per wheel in the order the car's controller holds them.
    platform::TemplatePtr ghostLook;

    /// Free cars count as bought without a stored key.
    bool IsPurchased() const;
    void SetIsPurchased(bool value);

    /// Takes the spawn point's position and rotation and stops every body of the car.
    void Respawn(const platform::Transform& spawnPoint);
    /// The end-of-run test: lying on its roof nearly still for 2 s, or 5 s upright on an empty
    /// tank; both count on the one timer.
    void GameOverChecker();

    Tavrino::CarSystem2D::CarController2D* controller() const { return m_controller.get(); }
    /// Every modification group of this car; also on an inactive prototype that never woke.
    Tavrino::CarSystem2D::ModifyManager* modifyManager() const;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;

  private:
    bool LiesOnItsRoof() const;

    platform::Ref<Tavrino::CarSystem2D::CarController2D> m_controller;
};
