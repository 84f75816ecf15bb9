/*
 * Checks the figures that CarSheet derives from a car definition, using a small two-wheeled car
 * whose results can be worked out by hand.
 */
#include "gameplay/car_sheet.h"

#include <gtest/gtest.h>

#include "vehicle/car_recipe.h"

namespace {

Tavrino::CarSystem2D::CarDef TwoWheeler(bool allWheelDrive) {
    Tavrino::CarSystem2D::CarDef def;
    def.bodyMass = 1.5f;
    def.torque = 400.0f;
    def.rotationTorque = 6.0f;
    def.fuel.tankCapacity = 120.0f;
    def.fuel.consumptionAmount = 4.0f;
    for (float x : {-1.0f, 1.0f}) {
        Tavrino::CarSystem2D::WheelDef wheel;
        wheel.position = {x, 0.0f};
        wheel.mass = 0.25f;
        wheel.friction = 1.2f;
        wheel.useMotor = allWheelDrive || x < 0.0f;
        def.wheels.push_back(wheel);
    }
    return def;
}

}  // namespace

TEST(CarSheet, FiguresComeFromTheTuning) {
    struct Case {
        bool allWheelDrive;
        float grip;
    };
    // Both cars weigh 1.5 + 2 x 0.25 = 2, so air control is 6 / 2 = 3, and the tank lasts 120 / 4
    // = 30 seconds. Grip is the full 1.2 with both wheels driven but 1.2 x 0.75 = 0.9 with one.
    for (Case c : {Case{false, 1.2f * 0.75f}, Case{true, 1.2f}}) {
        SCOPED_TRACE(c.allWheelDrive);
        const auto f = CarSheet::FiguresOf(TwoWheeler(c.allWheelDrive));
        EXPECT_NEAR(f[CarSheet::Speed], 1500.0f * 0.0174533f * 0.35f,
                    1e-3f);  // rim speed at the cap
        EXPECT_FLOAT_EQ(f[CarSheet::Grip], c.grip);
        EXPECT_FLOAT_EQ(f[CarSheet::AirControl], 6.0f / 2.0f);
        EXPECT_FLOAT_EQ(f[CarSheet::FuelTank], 30.0f);  // seconds of full throttle
    }
}
