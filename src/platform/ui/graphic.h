#pragma once

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/vector2.h"
#include "platform/ui/ui_draw_context.h"

namespace platform {

class Renderer;

/// Something drawn on a canvas (a picture, a text) and, with `raycastTarget`, hit by pointers
/// inside its rectangle.
class Graphic : public Component {
  public:
    Color color = Color::white();
    bool raycastTarget = true;

    virtual void Draw(const UiDrawContext& context) = 0;
    /// Gets its pictures ready to draw (Renderer::Prepare): called on every layout, also while
    /// its screen is still faded out, so cheap when nothing changed.
    virtual void PreparePictures(Renderer& renderer) { (void)renderer; }
    /// Whether a point in local units hits this graphic; the rectangle by default.
    virtual bool HitsLocal(Vector2 local, const Rect& rect) const { return rect.Contains(local); }

    /// A multiplier controls put on top of `color` to show their state (pressed, disabled).
    void SetStateTint(Color tint) { m_stateTint = tint; }
    Color stateTint() const { return m_stateTint; }
    /// `color` with the state tint applied.
    Color EffectiveColor() const { return color * m_stateTint; }

  private:
    Color m_stateTint = Color::white();
};

}  // namespace platform
