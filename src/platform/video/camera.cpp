/*
 * Converts between world metres (y up) and screen pixels (y down). The conversions share one scale
 * and one eye point, the object's position plus `shake`, so they stay consistent while the view
 * shakes. The camera registers with the renderer while enabled, and `main` asks the renderer which
 * one is in use.
 */
#include "platform/video/camera.h"

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/video/renderer.h"

namespace platform {

Camera* Camera::main() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    Renderer* renderer = engine->FindModule<Renderer>();
    return renderer ? renderer->mainCamera() : nullptr;
}

float Camera::PixelsPerUnit(Vector2 screenSize) const {
    // A 1080-pixel-high screen with `viewHeight` 10 gives 108 pixels per metre; a zero or negative
    // height falls back to 1 instead of dividing by zero.
    return viewHeight > 0.0f ? screenSize.y / viewHeight : 1.0f;
}

Vector2 Camera::WorldToScreen(Vector2 world, Vector2 screenSize) const {
    const float ppu = PixelsPerUnit(screenSize);
    const Vector2 eye = transform().position() + shake;
    return {screenSize.x * 0.5f + (world.x - eye.x) * ppu,
            screenSize.y * 0.5f - (world.y - eye.y) * ppu};
}

Vector2 Camera::ScreenToWorld(Vector2 screen, Vector2 screenSize) const {
    const float ppu = PixelsPerUnit(screenSize);
    const Vector2 eye = transform().position() + shake;
    return {eye.x + (screen.x - screenSize.x * 0.5f) / ppu,
            eye.y - (screen.y - screenSize.y * 0.5f) / ppu};
}

Rect Camera::ViewRect(Vector2 screenSize) const {
    const float ppu = PixelsPerUnit(screenSize);
    const Vector2 size{screenSize.x / ppu, screenSize.y / ppu};
    const Vector2 eye = transform().position() + shake;
    // World y runs up, so this corner is the bottom-left of the screen.
    return {eye.x - size.x * 0.5f, eye.y - size.y * 0.5f, size.x, size.y};
}

void Camera::OnEnable() {
    Engine::Current().Module<Renderer>().RegisterCamera(*this);
}

void Camera::OnDisable() {
    // With no engine or renderer left there is nothing to unregister from.
    if (Engine* engine = Engine::CurrentOrNull())
        if (Renderer* renderer = engine->FindModule<Renderer>()) renderer->UnregisterCamera(*this);
}

}  // namespace platform
