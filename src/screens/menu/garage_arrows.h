#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Camera;
class GameObject;
class RectTransform;
}  // namespace platform

/// Keeps the garage's car arrows an equal way either side of the car as the camera shows it.
/// The canvas and the camera scale differently with the window's shape (a 4:3 canvas is taller
/// than the reference), so a fixed canvas offset only matches the car at one shape.
class GarageArrows : public platform::Component {
  public:
    platform::Ref<platform::RectTransform> previous;
    platform::Ref<platform::RectTransform> next;
    /// Where the car on show stands.
    platform::Ref<platform::GameObject> carSpot;
    /// Canvas units from the car to each arrow.
    float spread = 600.0f;

    void LateUpdate() override;

  private:
    platform::Ref<platform::Camera> m_camera;
};
