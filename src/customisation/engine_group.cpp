/*
 * Copies a level's torque and spin limit into the car's controller together; with no live
 * controller neither is written.
 */
#include "customisation/engine_group.h"

#include "customisation/next_level.h"
#include "vehicle/car_controller2d.h"

namespace Tavrino::CarSystem2D {

const Engine* EngineGroup::Next() const {
    return NextLevel(*this);
}

void EngineGroup::ApplyUpgrade(const Element& item) {
    if (CarController2D* c = controller.get()) {
        c->torque = item->torque;
        c->maxTorque = item->maxTorque;
    }
}

}  // namespace Tavrino::CarSystem2D
