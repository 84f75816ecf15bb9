/*
 * Copies the chosen level's tipping torque into the car's controller. With no live controller the
 * call changes nothing.
 */
#include "customisation/air_control_group.h"

#include "customisation/next_level.h"
#include "vehicle/car_controller2d.h"

namespace Tavrino::CarSystem2D {

const AirControl* AirControlGroup::Next() const {
    return NextLevel(*this);
}

void AirControlGroup::ApplyUpgrade(const Element& item) {
    if (CarController2D* c = controller.get()) c->rotationTorque = item->rotationTorque;
}

}  // namespace Tavrino::CarSystem2D
