#pragma once

#include "identity/random_id_behaviour.h"
#include "platform/core/ref.h"

namespace Tavrino::CarSystem2D {

class Wheel2D;

/// The player's ride height and stiffness for one wheel, each within authored bounds, stored
/// under this object's ID (ID + "h", ID + "d") and applied to the wheel's joint. The fields are
/// the values in force; a screen may preview values outside the bounds, but what is stored is
/// always clamped.
class Suspension : public RandomIDBehaviour {
  public:
    /// Ride height in force now (authored start value).
    float height = 0.5f;
    float minHeight = 0.3f;
    float maxHeight = 0.8f;
    /// Stiffness in force now, applied as the spring frequency (authored start value).
    float damping = 5.0f;
    float minDamping = 2.0f;
    float maxDamping = 8.0f;
    platform::Ref<Wheel2D> wheel;

    /// The stored ride height, defaulting to `height`; set stores it clamped.
    float Height() const;
    void SetHeight(float value);
    /// The stored stiffness, defaulting to `damping`; set stores it clamped.
    float Damping() const;
    void SetDamping(float value);

    /// The wheel takes `height` and `damping` (as its frequency) and updates its joint.
    void UpdateSuspension();
    /// Stores the values in force (clamped).
    void Save();
    /// Takes back the stored values; the wheel keeps what it has until UpdateSuspension.
    void Reset();

    void Awake() override;
    void OnEnable() override;
};

}  // namespace Tavrino::CarSystem2D
