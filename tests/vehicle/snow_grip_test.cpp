#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "driving_fixture.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "vehicle/car_controller2d.h"
#include "vehicle/wheel2d.h"

using namespace Tavrino::CarSystem2D;

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

// What one climb came to: the highest the body got, and the share of the physics steps in
// which the driven wheel's rim outran the car by more than 2 m/s.
struct Climb {
    float top = 0.0f;
    float spinning = 0.0f;
};

class SnowGripTest : public DrivingTest {
  protected:
    Wheel2D& drivenWheel() {
        for (auto& wheel : car().wheels)
            if (wheel->useMotor) return *wheel;
        throw std::runtime_error("no driven wheel");
    }
    float WheelSpin() {
        Wheel2D& wheel = drivenWheel();
        const float rim =
            -wheel.rigidbody->angularVelocity() / kDegreesPerRadian * wheel.collider->radius();
        return rim - wheel.rigidbody->velocity().magnitude();
    }
    // Eight seconds of gas up `track` from rest; a careful driver lets go while the wheel spins.
    Climb Drive(const std::string& track, bool careful) {
        m_engine.reset();
        m_engine = std::make_unique<platform::Engine>();
        Track(track);
        Settle();
        Climb climb;
        int steps = 0, spun = 0;
        bool gas = true;
        Probe([&] {
            ++steps;
            const float spin = WheelSpin();
            if (spin > 2.0f) ++spun;
            climb.top = std::max(climb.top, car().transform().position().y);
            const bool wanted = !careful || spin < 1.0f;
            if (wanted == gas) return;
            gas = wanted;
            if (gas)
                Gas();
            else
                ReleasePedals();
        });
        Gas();
        Seconds(8.0);
        climb.spinning = static_cast<float>(spun) / static_cast<float>(std::max(steps, 1));
        return climb;
    }
    // Metres the car slides with its wheels locked from 8 m/s on level `track`.
    float BrakingDistance(const std::string& track) {
        m_engine.reset();
        m_engine = std::make_unique<platform::Engine>();
        Track(track);
        Settle();
        for (auto& wheel : car().wheels) {
            wheel->rigidbody->SetVelocity({8.0f, 0.0f});
            wheel->rigidbody->SetAngularVelocity(-8.0f / wheel->collider->radius() *
                                                 kDegreesPerRadian);
        }
        car().rigidbody()->SetVelocity({8.0f, 0.0f});
        const float from = car().transform().position().x;
        Brake();
        Seconds(0.5);
        ReleasePedals();  // once stopped, the brake would reverse
        Seconds(2.5);
        return car().transform().position().x - from;
    }
};

TEST_F(SnowGripTest, FullGasSpinsTheWheelsOnASnowyClimbThatACarefulThrottleClimbs) {
    const Climb dry = Drive("slope20", false);
    const Climb snowGas = Drive("snowslope20", false);
    const Climb snowCareful = Drive("snowslope20", true);
    // The climb rises 18.2 m from x = 10 to 60.
    EXPECT_GT(dry.top, 17.0f) << "the stock ground carries the car up";
    EXPECT_GT(snowGas.spinning, 0.5f) << "gas held on snow spins the wheel most of the way";
    EXPECT_LT(snowGas.top, 0.6f * dry.top) << "and gets far less high";
    EXPECT_GT(snowCareful.top, 1.4f * snowGas.top) << "a careful throttle keeps the tyre biting";
    EXPECT_LT(snowCareful.spinning, 0.5f * snowGas.spinning);
    EXPECT_LT(snowCareful.top, dry.top) << "yet snow is slower than the stock ground";
}

TEST_F(SnowGripTest, LockedWheelsSlideFurtherOnSnow) {
    const float dry = BrakingDistance("flat");
    const float snow = BrakingDistance("snowflat");
    EXPECT_GT(dry, 1.0f);
    EXPECT_GT(snow, 1.5f * dry);
}

}  // namespace
