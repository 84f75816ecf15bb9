#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/ui/text_anchor.h"
#include "platform/video/rect.h"

namespace platform {

class RectTransform;

/// Space kept free inside a layout group's rectangle, in canvas units.
struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

/// Arranges the active children of its object (each needs a RectTransform; its sizeDelta is
/// its size) during the layout pass. With `fitContent` the group's own rectangle grows or
/// shrinks to hold them, which is what a scroll view's content wants.
class LayoutGroup : public Component {
  public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool fitContent = false;

    /// Places the children inside `ownRect` (the group's rectangle in its local space).
    virtual void Arrange(const Rect& ownRect) = 0;
    /// Resizes `self` to the children when `fitContent` is on; `parentRect` is its parent's.
    void FitSize(RectTransform& self, const Rect& parentRect);

  protected:
    /// The size the children need, padding included; a zero axis is left as it is.
    virtual Vector2 ContentSize(const Rect& ownRect) const = 0;
    std::vector<RectTransform*> Children() const;
    /// Gives `child` the rectangle `slot` (in the group's local space).
    static void PlaceChild(RectTransform& child, const Rect& ownRect, const Rect& slot);
};

}  // namespace platform
