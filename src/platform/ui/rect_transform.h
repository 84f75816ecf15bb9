#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/vector2.h"
#include "platform/video/affine2d.h"
#include "platform/video/rect.h"

namespace platform {

/// The place of a UI element inside its parent's rectangle, in canvas units (1920x1080
/// reference widened to the window's aspect, y up). The anchors (0..1 of the parent's size) pin the
/// element's corners to the parent; `sizeDelta` adds to the anchored size; `anchoredPosition` moves
/// the pivot from its anchored place. The object's Transform supplies rotation and scale about the
/// pivot; its position is not used under a canvas.
class RectTransform : public Component {
  public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};

    /// Fixed size at a point of the parent (anchorMin = anchorMax = `anchor`).
    RectTransform& Place(Vector2 anchor, Vector2 position, Vector2 size,
                         Vector2 pivotAt = {0.5f, 0.5f});
    /// Fills the parent, inset by `inset` on every side.
    RectTransform& Stretch(float inset = 0.0f);

    /// This element's rectangle in its parent's space, given the parent's rectangle.
    Rect ComputeRectInParent(const Rect& parentRect) const;
    /// Where the pivot lands in the parent's space.
    Vector2 ComputePivotInParent(const Rect& parentRect) const;

    /// Results of the last layout pass: the rectangle in local space (origin at the pivot) and
    /// the map from local space to canvas units. Zero before the first pass.
    const Rect& rect() const { return m_rect; }
    const Affine2D& localToCanvas() const { return m_localToCanvas; }
    /// The centre of the rectangle in canvas units (where tests and tools press a control).
    Vector2 CanvasCenter() const { return m_localToCanvas.Apply(m_rect.center()); }
    Vector2 CanvasToLocal(Vector2 canvasPoint) const {
        return m_localToCanvas.Inverse().Apply(canvasPoint);
    }
    /// Number of the last layout pass that placed this element (0: never).
    uint64_t layoutPass() const { return m_layoutPass; }

    /// Called by the layout pass.
    void SetLayout(const Rect& localRect, const Affine2D& localToCanvas, uint64_t pass) {
        m_rect = localRect;
        m_localToCanvas = localToCanvas;
        m_layoutPass = pass;
    }

  private:
    Rect m_rect;
    Affine2D m_localToCanvas;
    uint64_t m_layoutPass = 0;
};

}  // namespace platform
