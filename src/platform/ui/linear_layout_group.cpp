/*
 * Lays children out one after another along a single axis, chosen by `m_vertical`. ContentSize
 * adds up their sizes and the gaps between them; Arrange uses that total to align the run as a
 * whole, then moves an edge along it child by child.
 */
#include "platform/ui/linear_layout_group.h"

#include "platform/ui/rect_transform.h"

namespace platform {

Vector2 LinearLayoutGroup::ContentSize(const Rect&) const {
    float total = 0.0f;
    const auto children = Children();
    for (RectTransform* c : children) total += m_vertical ? c->sizeDelta.y : c->sizeDelta.x;
    if (children.size() > 1) total += spacing * static_cast<float>(children.size() - 1);
    // The cross axis is reported as zero, so FitSize does not touch it.
    return m_vertical ? Vector2{0.0f, total + padding.top + padding.bottom}
                      : Vector2{total + padding.left + padding.right, 0.0f};
}

void LinearLayoutGroup::Arrange(const Rect& own) {
    const Rect inner{own.x + padding.left, own.y + padding.bottom,
                     own.width - padding.left - padding.right,
                     own.height - padding.top - padding.bottom};
    // This total includes the padding, which `inner` has already lost, so the padding is
    // subtracted again when the free space is worked out below.
    const Vector2 content = ContentSize(own);
    const float fx = HorizontalFraction(childAlignment), fy = VerticalFraction(childAlignment);
    if (m_vertical) {
        // The share 1 - fy of the free space goes above the children: 300 inside, 200 of content
        // and fy 0.5 leave 50 above.
        float top = inner.yMax() -
                    (inner.height - (content.y - padding.top - padding.bottom)) * (1.0f - fy);
        for (RectTransform* c : Children()) {
            const float w = childControlCrossSize ? inner.width : c->sizeDelta.x,
                        h = c->sizeDelta.y;
            // PlaceChild writes the slot's size back to sizeDelta, so a stretched child keeps its
            // stretched width if `childControlCrossSize` is later turned off.
            PlaceChild(*c, own, Rect{inner.x + (inner.width - w) * fx, top - h, w, h});
            top -= h + spacing;
        }
    } else {
        float left = inner.x + (inner.width - (content.x - padding.left - padding.right)) * fx;
        for (RectTransform* c : Children()) {
            const float w = c->sizeDelta.x,
                        h = childControlCrossSize ? inner.height : c->sizeDelta.y;
            PlaceChild(*c, own, Rect{left, inner.y + (inner.height - h) * fy, w, h});
            left += w + spacing;
        }
    }
}

}  // namespace platform
