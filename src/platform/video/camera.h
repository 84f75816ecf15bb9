#pragma once

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/vector2.h"
#include "platform/video/rect.h"

namespace platform {

/// An orthographic view of the world centred on its object's position: `viewHeight` metres
/// from the bottom of the screen to the top, the width following the screen's aspect. The
/// first enabled camera is the one the renderer draws with. Screen coordinates are pixels
/// with the origin at the top-left corner, y down.
class Camera : public Component {
  public:
    float viewHeight = 10.0f;
    /// The sky behind everything: a vertical gradient from top to bottom.
    Color backgroundTop = Color::FromHex(0x8fd3ff);
    Color backgroundBottom = Color::FromHex(0xe6f6ff);
    /// Metres the view is pushed off its object's position (a shake); not part of where the
    /// camera stands, so followers and constraints never see it.
    Vector2 shake;

    /// The camera the renderer uses, or null when there is none.
    static Camera* main();

    float PixelsPerUnit(Vector2 screenSize) const;
    Vector2 WorldToScreen(Vector2 world, Vector2 screenSize) const;
    Vector2 ScreenToWorld(Vector2 screen, Vector2 screenSize) const;
    /// The part of the world on screen, in metres.
    Rect ViewRect(Vector2 screenSize) const;
    /// Puts the corners of a quad (in `placed`'s local space) on screen; false when the quad
    /// lies wholly outside the view, so it need not be drawn.
    bool QuadOnScreen(const Transform& placed, const Vector2 (&local)[4], Vector2 screenSize,
                      Vector2 (&corners)[4]) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
