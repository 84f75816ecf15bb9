/*
 * Moves the two garage arrows each frame so that they flank the car where the camera draws it,
 * turning its screen position into canvas units.
 */
#include "screens/menu/garage_arrows.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "platform/video/camera.h"
#include "platform/video/renderer.h"

void GarageArrows::LateUpdate() {
    if (!m_camera) m_camera = gameObject().scene().FindObjectOfType<platform::Camera>();
    if (!m_camera || !carSpot || !previous || !next) return;
    auto& engine = platform::Engine::Current();
    const platform::Vector2 screen = engine.Module<platform::Renderer>().screenSize();
    if (screen.x <= 0.0f) return;
    // On a screen 2400 pixels wide, a car at x 900 is 300 left of the middle. At 1.25 pixels per
    // unit that is -240, so a spread of 600 puts the arrows at -840 and 360.
    const float pixels =
        m_camera->WorldToScreen(carSpot->transform().position(), screen).x - 0.5f * screen.x;
    // The arrows hang from the canvas middle, as the car's offset is measured.
    const float car = pixels / engine.Module<platform::UISystem>().pixelsPerUnit();
    previous->anchoredPosition.x = car - spread;
    next->anchoredPosition.x = car + spread;
}
