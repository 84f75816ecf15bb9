/*
 * Watches the selected car for the moment it touches down and turns its fall speed into one
 * strength for the shake, sound and rumble. Update feeds Step each playing frame; Step remembers
 * the last airborne speed and calls Feel once at touchdown if Hardness is above 0.
 */
#include "gameplay/landing_feel.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "gameplay/car_manager.h"
#include "gameplay/game_play_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input_system.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/video/camera.h"
#include "platform/video/camera_shake.h"
#include "services/haptics.h"
#include "vehicle/car_controller2d.h"

namespace {
constexpr float kShakeMetres = 0.35f;
constexpr float kShakeSeconds = 0.35f;
}  // namespace

float LandingFeel::Hardness(float fallSpeed) const {
    if (fallSpeed < hardSpeed) return 0.0f;
    // Starts at 0.3 so that the mildest hard landing is still noticed: by default 7 m/s gives 0.3,
    // 11.5 gives 0.65 and 16 gives 1. The floor of 0.01 avoids dividing by zero when both speeds
    // are equal.
    return std::clamp(
        0.3f + 0.7f * (fallSpeed - hardSpeed) / std::max(fullSpeed - hardSpeed, 0.01f), 0.0f, 1.0f);
}

void LandingFeel::Update() {
    GamePlayManager* game = GamePlayManager::instance.get();
    Car* car = CarManager::Selected();
    auto* drive = car ? car->controller() : nullptr;
    if (!game || !game->isPlaying() || !drive || !drive->rigidbody()) return;
    Step(drive->WheelsIsGrounded(), drive->rigidbody()->velocity().y);
}

void LandingFeel::Step(bool grounded, float verticalSpeed) {
    if (!grounded) {
        // The speed of the last airborne frame is the speed it hits the ground with.
        m_airborne = true;
        // Flipped so that falling is positive; a car still rising at contact gives a negative
        // speed and no feedback.
        m_fallSpeed = -verticalSpeed;
        return;
    }
    // Only the first grounded frame after a flight counts, so a car that starts on its wheels
    // triggers nothing.
    if (!m_airborne) return;
    m_airborne = false;
    if (const float hardness = Hardness(m_fallSpeed); hardness > 0.0f) Feel(hardness);
}

void LandingFeel::Feel(float hardness) {
    ++m_hardLandings;
    if (platform::Camera* camera = platform::Camera::main())
        if (auto* shake = camera->GetComponent<platform::CameraShake>())
            shake->Shake(kShakeMetres * hardness, kShakeSeconds);
    if (SoundManager* sound = SoundManager::instance.get(); sound && sound->hardLanding) {
        // The thud plays between half and full volume, so a mild one stays audible.
        sound->hardLanding->SetVolume(SoundManager::SoundVolume() * sound->soundVolumeMultiplier *
                                      (0.5f + 0.5f * hardness));
        sound->hardLanding->Play();
    }
    platform::InputSystem::Rumble(hardness, 0.25f);
    Haptics::Pulse(Haptics::Kind::HardLanding);
}
