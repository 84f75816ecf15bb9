#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/rect_transform.h"

namespace platform {

/// A scrolling view: its own rectangle is the viewport (children are clipped to it) and
/// `content`, a direct child, moves under drags and the mouse wheel, kept so that it always
/// covers the viewport (or sits at its top-left edge when smaller). Give the content a layout
/// group with `fitContent` so it grows with its items.
class ScrollRect : public Component, public DragHandler, public ScrollHandler {
  public:
    Ref<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;
    bool clipContent = true;
    /// Canvas units per wheel step.
    float scrollSensitivity = 80.0f;

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnScroll(const PointerEventData& data) override;
    void LateUpdate() override { Clamp(); }

    /// Moves the content by `delta` (local units) within its limits.
    void ScrollBy(Vector2 delta);
    /// Brings the content back inside its limits.
    void Clamp();

  private:
    Vector2 m_dragStartContent;
    Vector2 m_dragStartLocal;
};

}  // namespace platform
