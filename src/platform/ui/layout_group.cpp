/*
 * Holds what the layout groups share: collecting children, giving a child its slot and fitting the
 * group to its content. Subclasses supply ContentSize, which FitSize turns into a sizeDelta.
 */
#include "platform/ui/layout_group.h"

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace platform {

std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    // Inactive children are left out, so they take up no slot and leave no gap.
    for (Transform* child : transform().children())
        if (child->gameObject().activeSelf())
            if (auto* rt = child->gameObject().GetComponent<RectTransform>()) out.push_back(rt);
    return out;
}

void LayoutGroup::PlaceChild(RectTransform& child, const Rect& ownRect, const Rect& slot) {
    // Anchored at the group's lower-left corner, so the position is the slot's pivot point.
    child.anchorMin = child.anchorMax = {0.0f, 0.0f};
    child.sizeDelta = slot.size();
    child.anchoredPosition =
        Vector2{slot.x + slot.width * child.pivot.x, slot.y + slot.height * child.pivot.y} -
        ownRect.min();
}

void LayoutGroup::FitSize(RectTransform& self, const Rect& parentRect) {
    if (!fitContent) return;
    const Rect current = self.ComputeRectInParent(parentRect);
    const Vector2 needed = ContentSize(current);
    // sizeDelta adds to the span between the anchors, so that span is taken off: needing 500 with
    // anchors 0 to 1 in a parent 300 wide gives 200.
    if (needed.x > 0.0f)
        self.sizeDelta.x = needed.x - parentRect.width * (self.anchorMax.x - self.anchorMin.x);
    if (needed.y > 0.0f)
        self.sizeDelta.y = needed.y - parentRect.height * (self.anchorMax.y - self.anchorMin.y);
}

}  // namespace platform
