#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace platform {
class AudioClip;
class AudioSource;
class Rigidbody2D;
class VirtualAxis;
}  // namespace platform

namespace Tavrino::CarSystem2D {

class Wheel2D;

/// A car's tank.
struct Fuel {
    /// When false no fuel is ever burned.
    bool isActivated = true;
    /// Fuel left; may fall below 0.
    float amount = 100.0f;
    float tankCapacity = 100.0f;
    /// Burned per second at full throttle.
    float consumptionAmount = 1.0f;
    /// The burn ignores the pedal.
    bool constantConsumption = false;

    bool IsEmpty() const { return amount <= 0.0f; }
    void Fill() { amount = tankCapacity; }
};

/// The engine's sound parameters.
struct EngineSound {
    /// The backfire pop, a source elsewhere on the car.
    platform::Ref<platform::AudioSource> backfire;
    /// The engine loop.
    std::shared_ptr<const platform::AudioClip> clip;
    float minVolume = 0.3f;
    float maxVolume = 0.8f;
    float minPitch = 0.3f;
    float maxPitch = 0.9f;
};

/// The drive model on the car body. Each physics step it reads the "Horizontal" axis (gas -1,
/// brake +1), burns fuel, drives or locks the wheels and tips the car in the air; each frame it
/// turns the driven wheel's spin into the engine sound's pitch and volume.
///
/// Signs: the course runs towards +x; counter-clockwise is positive, so a wheel turning
/// clockwise (negative degrees per second) rolls the car forward.
class CarController2D : public platform::Component {
  public:
    /// The raw axis value of the last physics step: -1, 0 or +1.
    float gasInputValueRaw = 0.0f;
    /// The smoothed axis value of the last physics step, -1..1.
    float gasInputValue = 0.0f;
    /// Targets of the engine sound, recomputed each frame.
    float enginePitch = 0.0f;
    float engineVolume = 0.0f;
    /// The pedals drive the car; off while it stands on show in the garage.
    bool followsPedals = true;
    /// Air control only while no wheel touches the terrain.
    bool rotationOnlyAir = true;
    /// Air-control strength (N·m); authored per car, replaced by the air-control upgrade.
    float rotationTorque = 0.0f;
    /// Drive torque per unit of pedal (N·m per second of the step's torque).
    float torque = 250.0f;
    /// Cap on a driven wheel's spin in degrees per second; full scale of sound and rev counter.
    float maxTorque = 1500.0f;
    /// Share of the drive torque the engine pushes back onto the body while a wheel grips the
    /// ground, lifting the nose under gas: enough of it tips a car over on a steep climb taken
    /// at full throttle. 0: none (authored per car).
    float torqueReaction = 0.0f;
    EngineSound engineSound;
    Fuel fuel;
    /// The wheels in the order they registered.
    std::vector<platform::Ref<Wheel2D>> wheels;

    platform::Rigidbody2D* rigidbody() const { return m_rigidbody.get(); }
    /// The looping engine sound, made when the controller is created.
    platform::AudioSource* engineSource() const { return m_engineSource.get(); }
    /// At least one wheel touched the terrain (as of this frame's Update).
    bool WheelsIsGrounded() const { return m_wheelsIsGrounded; }

    /// Spin of the first driven wheel in degrees per second (a speed, despite the name); 0 without
    /// one.
    float WheelTorque() const;
    bool CheckWheelsIsGrounded() const;
    /// Every active body of the car (body and wheels) comes to rest.
    void Stop();
    /// Sometimes pops the backfire when the driven wheel spins near its cap.
    void PlayBackfire();
    /// The pops: none, one or two, 0.05 s apart.
    platform::Routine BackfireIE();

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

  private:
    void BurnFuel(float step);
    void DriveWheels(float step);
    void AirControl(float step);

    platform::Ref<platform::Rigidbody2D> m_rigidbody;
    platform::Ref<platform::AudioSource> m_engineSource;
    bool m_wheelsIsGrounded = false;
    /// The engine loop's smoothed volume before the player's vehicle volume scales it.
    float m_loudness = 0.0f;
};

}  // namespace Tavrino::CarSystem2D
