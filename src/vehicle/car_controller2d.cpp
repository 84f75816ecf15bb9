/*
 * Splits the car's work between the physics step and the frame. FixedUpdate samples the pedal axis
 * once, and fuel, wheels and air control all work from that sample. Update refreshes the grounded
 * flag that air control reads and derives the engine sound from the driven wheel's spin. Awake
 * comes first: it looks up the body and creates the audio source the other steps use.
 */
#include "vehicle/car_controller2d.h"

#include <cmath>

#include "audio/sound_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/core/random_source.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/physics/rigidbody2d.h"
#include "vehicle/wheel2d.h"

namespace Tavrino::CarSystem2D {

using platform::Mathf;

namespace {
// Past this speed against a pedal's direction (units per second) the pedal locks the wheels.
constexpr float kBrakeSpeed = 1.0f;
// An idle engine still burns this share of the full rate.
constexpr float kIdleBurn = 0.1f;
constexpr float kBackfireGap = 0.05f;
}  // namespace

// The first motor wheel speaks for the whole car: the search ends there even if that wheel has no
// body, and the spin then reads 0.
float CarController2D::WheelTorque() const {
    for (const auto& ref : wheels) {
        Wheel2D* wheel = ref.get();
        if (wheel && wheel->useMotor)
            return wheel->rigidbody ? wheel->rigidbody->angularVelocity() : 0.0f;
    }
    return 0.0f;
}

bool CarController2D::CheckWheelsIsGrounded() const {
    for (const auto& ref : wheels)
        if (Wheel2D* wheel = ref.get(); wheel && wheel->IsGrounded()) return true;
    return false;
}

void CarController2D::Stop() {
    // The wheels have bodies of their own, so stopping only the car's body would leave them
    // spinning.
    for (platform::Rigidbody2D* body : GetComponentsInChildren<platform::Rigidbody2D>()) {
        if (!body->enabled()) continue;
        body->SetVelocity(platform::Vector2::zero());
        body->SetAngularVelocity(0.0f);
    }
}

void CarController2D::PlayBackfire() {
    // The upper bound is excluded, so 5 draws in 25 get through, one call in five. With the
    // default cap of 1500 the wheel must then spin faster than 1425 degrees per second.
    if (platform::Random::Range(0, 25) < 20) return;
    if (std::abs(WheelTorque()) > 0.95f * maxTorque) StartCoroutine(BackfireIE());
}

platform::Routine CarController2D::BackfireIE() {
    // A fresh draw on every pass: none with 1/3, one pop with 4/9, two with 2/9.
    for (int i = 0; i < platform::Random::Range(0, 3); ++i) {
        if (platform::AudioSource* pop = engineSound.backfire.get()) pop->Play();
        co_await platform::WaitForSeconds{kBackfireGap};
    }
}

void CarController2D::Awake() {
    m_rigidbody = GetComponent<platform::Rigidbody2D>();
    auto& source = gameObject().AddComponent<platform::AudioSource>();
    source.playOnAwake = false;
    source.SetClip(engineSound.clip);
    m_loudness = engineSound.minVolume;
    source.SetVolume(m_loudness * SoundManager::VehicleVolumeScale());
    source.SetPitch(engineSound.minPitch);
    source.SetLoop(true);
    // Left stopped: this class adjusts the loop's pitch and volume but does not start it. Callers
    // reach it through engineSource().
    source.Stop();
    m_engineSource = &source;
}

void CarController2D::FixedUpdate() {
    platform::VirtualAxis& axis =
        platform::InputSystem::Current().Axis(platform::InputSystem::kHorizontal);
    // With followsPedals off both inputs read 0, so the car is neither driven, braked nor tipped,
    // yet an activated tank still burns at least the idle share.
    gasInputValueRaw = followsPedals ? axis.raw() : 0.0f;
    gasInputValue = followsPedals ? axis.value() : 0.0f;
    const float step = platform::Time::fixedDeltaTime();
    BurnFuel(step);
    DriveWheels(step);
    AirControl(step);
}

void CarController2D::BurnFuel(float step) {
    if (!fuel.isActivated) return;
    float throttle =
        fuel.constantConsumption ? 1.0f : Mathf::Clamp(std::abs(gasInputValue), kIdleBurn, 1.0f);
    // With a consumption of 1 and a step of 0.02 s, full pedal burns 0.02 and a released one
    // 0.002.
    fuel.amount -= throttle * fuel.consumptionAmount * step;
}

void CarController2D::DriveWheels(float step) {
    const float v = m_rigidbody ? m_rigidbody->velocity().x : 0.0f;
    const float r = gasInputValueRaw;
    for (const auto& ref : wheels) {
        Wheel2D* wheel = ref.get();
        if (!wheel) continue;
        // Gas is -1 while forward speed is positive, so equal signs mean the pedal works against
        // the motion. At v = 5 and r = 1 the wheels lock; at v = 0.5 the same pedal falls through
        // to the drive branch and reverses the car. The order of the second condition matters: Gas
        // is called for its effect, only with a pedal pressed and fuel left, and before the ground
        // check, so wheels in the air are driven too and only the push on the body needs contact.
        if ((v < -kBrakeSpeed && r < 0.0f) || (v > kBrakeSpeed && r > 0.0f)) {
            wheel->Brake();
        } else if (r != 0.0f && !fuel.IsEmpty() && wheel->Gas(r * torque, maxTorque) &&
                   wheel->IsGrounded() && m_rigidbody) {
            // The body takes the wheel's torque the other way round: gas turns the wheel
            // clockwise and the body counter-clockwise, nose up.
            m_rigidbody->AddTorque(-r * torque * torqueReaction * step,
                                   platform::ForceMode2D::Force);
        }
    }
}

void CarController2D::AirControl(float step) {
    const float r = gasInputValueRaw;
    // The grounded flag dates from the last Update, so physics steps between two frames share one
    // value.
    if (r == 0.0f || !m_rigidbody || (rotationOnlyAir && m_wheelsIsGrounded)) return;
    // Gas (r = -1) turns the car counter-clockwise: nose up.
    m_rigidbody->AddTorque(-r * rotationTorque * step, platform::ForceMode2D::Impulse);
}

void CarController2D::Update() {
    m_wheelsIsGrounded = CheckWheelsIsGrounded();
    const EngineSound& s = engineSound;
    // A cap of 0 would divide by zero; such a car simply idles in the sound.
    const float q = maxTorque != 0.0f ? std::abs(WheelTorque() / maxTorque) : 0.0f;
    // Halfway to the cap, 750 of 1500, q is 0.5 and the default pitch range of 0.3 to 0.9 gives
    // 0.6.
    enginePitch = Mathf::Clamp(s.minPitch + q * (s.maxPitch - s.minPitch), s.minPitch, s.maxPitch);
    // Volume takes q itself, held within its limits, not a blend between them. An empty tank
    // bypasses the minimum, so the engine fades to silence.
    engineVolume = fuel.IsEmpty() ? 0.0f : Mathf::Clamp(q, s.minVolume, s.maxVolume);
    if (platform::AudioSource* pop = engineSound.backfire.get())
        pop->SetVolume(SoundManager::VehicleVolumeScale());
    platform::AudioSource* source = m_engineSource.get();
    if (!source) return;
    // Each frame closes part of the gap to the target, 4% at 0.02 s. The limit of 1 keeps a frame
    // longer than half a second from overshooting, since the lerp is unclamped.
    const float t = Mathf::Clamp(2.0f * platform::Time::deltaTime(), 0.0f, 1.0f);
    source->SetPitch(Mathf::LerpUnclamped(source->pitch(), enginePitch, t));
    m_loudness = Mathf::LerpUnclamped(m_loudness, engineVolume, t);
    source->SetVolume(m_loudness * SoundManager::VehicleVolumeScale());
}

}  // namespace Tavrino::CarSystem2D
