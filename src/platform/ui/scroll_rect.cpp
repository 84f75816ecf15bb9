#include "platform/ui/scroll_rect.h"

namespace platform {

namespace {

// How far the content must move along one axis so that [lo, hi] covers [viewLo, viewHi], or
// starts at `anchorHigh ? viewHi : viewLo` when it is the shorter one.
float Correction(float lo, float hi, float viewLo, float viewHi, bool anchorHigh) {
    if (hi - lo <= viewHi - viewLo) return anchorHigh ? viewHi - hi : viewLo - lo;
    if (lo > viewLo) return viewLo - lo;
    if (hi < viewHi) return viewHi - hi;
    return 0.0f;
}

}  // namespace

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    if (!content) return;
    m_dragStartContent = content->anchoredPosition;
    // From where the press began, so the content keeps under the finger past the threshold.
    auto* self = GetComponent<RectTransform>();
    m_dragStartLocal = self ? self->CanvasToLocal(data.pressPosition) : data.pressPosition;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (!content) return;
    auto* self = GetComponent<RectTransform>();
    const Vector2 now = self ? self->CanvasToLocal(data.position) : data.position;
    const Vector2 moved = now - m_dragStartLocal;
    const Vector2 wanted =
        m_dragStartContent + Vector2{horizontal ? moved.x : 0.0f, vertical ? moved.y : 0.0f};
    ScrollBy(wanted - content->anchoredPosition);
}

void ScrollRect::OnScroll(const PointerEventData& data) {
    // Wheel up shows what lies above: the content moves down.
    if (vertical)
        ScrollBy({0.0f, -data.scrollDelta.y * scrollSensitivity});
    else if (horizontal)
        ScrollBy({(data.scrollDelta.x - data.scrollDelta.y) * scrollSensitivity, 0.0f});
}

void ScrollRect::ScrollBy(Vector2 delta) {
    if (!content) return;
    content->anchoredPosition += Vector2{horizontal ? delta.x : 0.0f, vertical ? delta.y : 0.0f};
    Clamp();
}

void ScrollRect::Clamp() {
    auto* self = GetComponent<RectTransform>();
    if (!content || !self) return;
    const Rect view = self->rect();
    const Rect inside = content->ComputeRectInParent(view);
    content->anchoredPosition +=
        Vector2{Correction(inside.x, inside.xMax(), view.x, view.xMax(), false),
                Correction(inside.y, inside.yMax(), view.y, view.yMax(), true)};
}

}  // namespace platform
