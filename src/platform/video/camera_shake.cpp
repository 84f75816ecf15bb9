/*
 * Wobbles the Camera on the same object by writing its `shake` offset on each update, fading
 * linearly to zero over the duration.
 */
#include "platform/video/camera_shake.h"

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"
#include "platform/video/camera.h"

namespace platform {

void CameraShake::Shake(float metres, float seconds) {
    const float left = IsShaking() ? m_metres * (1.0f - m_elapsed / m_seconds) : 0.0f;
    // With 1 m over 2 s, 0.5 m is left after 1 s: 0.4 is ignored, 0.5 restarts the shake.
    if (metres < left || seconds <= 0.0f) return;
    m_metres = metres;
    m_seconds = seconds;
    m_elapsed = 0.0f;
}

void CameraShake::Update() {
    Camera* camera = GetComponent<Camera>();
    if (!camera) return;
    if (!IsShaking()) {
        camera->shake = {0.0f, 0.0f};
        return;
    }
    // The clamp keeps the remaining amplitude from going negative.
    m_elapsed = std::min(m_elapsed + Time::unscaledDeltaTime(), m_seconds);
    const float left = m_metres * (1.0f - m_elapsed / m_seconds);
    // Two unrelated frequencies, so the wobble does not trace a line.
    camera->shake = {left * std::sin(m_elapsed * 71.0f), left * std::cos(m_elapsed * 53.0f)};
}

void CameraShake::OnDisable() {
    m_elapsed = m_seconds;
    // Without this the last offset would stay on the camera.
    if (Camera* camera = GetComponent<Camera>()) camera->shake = {0.0f, 0.0f};
}

}  // namespace platform
