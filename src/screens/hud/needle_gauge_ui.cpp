/*
 * Eases a needle toward a reading of the selected car. Start keeps the needle's first rotation as
 * the zero mark; Update then asks the subclass's Target for an angle and turns the needle
 * clockwise by it.
 */
#include "screens/hud/needle_gauge_ui.h"

#include <cmath>

#include "gameplay/car_manager.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "vehicle/car_controller2d.h"

using platform::Mathf;

void NeedleGaugeUI::Start() {
    if (platform::GameObject* n = needle.get()) needleStartAngle = n->transform().rotation();
}

void NeedleGaugeUI::Update() {
    Car* car = CarManager::Selected();
    auto* drive = car ? car->controller() : nullptr;
    platform::GameObject* n = needle.get();
    if (!drive || !n) return;
    float target = Target(*drive);
    // Closes part of the gap each frame: a rate of 5 over 0.02 seconds covers a tenth. The cap at
    // 1 stops a long frame from overshooting.
    angle +=
        (target - angle) * Mathf::Clamp(FollowRate() * platform::Time::deltaTime(), 0.0f, 1.0f);
    angle = Mathf::Clamp(angle, 0.0f, maxAngle);
    n->transform().SetRotation(needleStartAngle - angle);
}

float RpmBarUI::Target(const Tavrino::CarSystem2D::CarController2D& car) const {
    // The absolute value lets torque in either direction raise the needle.
    return car.maxTorque != 0.0f ? maxAngle * std::abs(car.WheelTorque() / car.maxTorque) : 0.0f;
}

float FuelBarUI::Target(const Tavrino::CarSystem2D::CarController2D& car) const {
    return car.fuel.tankCapacity > 0.0f ? car.fuel.amount / car.fuel.tankCapacity * maxAngle : 0.0f;
}
