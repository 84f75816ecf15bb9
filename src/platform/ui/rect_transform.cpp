/*
 * Turns anchors, pivot, offset and size into a rectangle in the parent's space: the pivot point is
 * found first and the rectangle is then built around it.
 */
#include "platform/ui/rect_transform.h"

namespace platform {

RectTransform& RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size,
                                    Vector2 pivotAt) {
    anchorMin = anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
    pivot = pivotAt;
    return *this;
}

RectTransform& RectTransform::Stretch(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    // With the pivot at its default centre, an inset of 10 makes each axis 20 units smaller, 10
    // off either side.
    sizeDelta = {-2 * inset, -2 * inset};
    return *this;
}

Vector2 RectTransform::ComputePivotInParent(const Rect& parentRect) const {
    const Vector2 lo{parentRect.x + anchorMin.x * parentRect.width,
                     parentRect.y + anchorMin.y * parentRect.height};
    const Vector2 hi{parentRect.x + anchorMax.x * parentRect.width,
                     parentRect.y + anchorMax.y * parentRect.height};
    return Vector2{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y} +
           anchoredPosition;
}

Rect RectTransform::ComputeRectInParent(const Rect& parentRect) const {
    const Vector2 size{parentRect.width * (anchorMax.x - anchorMin.x) + sizeDelta.x,
                       parentRect.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    const Vector2 at = ComputePivotInParent(parentRect);
    // In a parent 200 wide starting at 0, a centred element of width 100 moved by 10 has its pivot
    // at 110 and spans 60 to 160.
    return {at.x - size.x * pivot.x, at.y - size.y * pivot.y, size.x, size.y};
}

}  // namespace platform
