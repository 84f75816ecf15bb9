/*
 * Maps world metres to screen pixels and back for an orthographic view, and enters or removes the
 * camera in the renderer as it is enabled or disabled. One scale from PixelsPerUnit serves both
 * axes. Each mapping centres on the object's position plus shake, so conversions and culling agree
 * during a shake.
 */
#include "platform/video/camera.h"

#include <algorithm>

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
    // 1080 pixels over 10 metres give 108; a zero or negative viewHeight gives 1 instead of
    // dividing by it.
    return viewHeight > 0.0f ? screenSize.y / viewHeight : 1.0f;
}

Vector2 Camera::WorldToScreen(Vector2 world, Vector2 screenSize) const {
    const float ppu = PixelsPerUnit(screenSize);
    const Vector2 eye = transform().position() + shake;
    // World y runs up and screen y down, hence the minus: at that scale, one metre above the eye
    // lands at 540 - 108 = 432.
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
    return {eye.x - size.x * 0.5f, eye.y - size.y * 0.5f, size.x, size.y};
}

bool Camera::QuadOnScreen(const Transform& placed, const Vector2 (&local)[4], Vector2 screenSize,
                          Vector2 (&corners)[4]) const {
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (int i = 0; i < 4; ++i) {
        const Vector2 world = placed.TransformPoint(local[i]);
        minX = std::min(minX, world.x), maxX = std::max(maxX, world.x);
        minY = std::min(minY, world.y), maxY = std::max(maxY, world.y);
        corners[i] = WorldToScreen(world, screenSize);
    }
    // Compares bounding boxes in world space, so a rotated quad just outside a corner can still
    // pass; corners are filled either way.
    const Rect view = ViewRect(screenSize);
    return maxX >= view.x && minX <= view.xMax() && maxY >= view.y && minY <= view.yMax();
}

void Camera::OnEnable() {
    Engine::Current().Module<Renderer>().RegisterCamera(*this);
}

void Camera::OnDisable() {
    // Tolerates a missing engine or renderer, unlike OnEnable.
    if (Engine* engine = Engine::CurrentOrNull())
        if (Renderer* renderer = engine->FindModule<Renderer>()) renderer->UnregisterCamera(*this);
}

}  // namespace platform
