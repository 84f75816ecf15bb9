#pragma once

#include <algorithm>

#include "platform/ui/rect_transform.h"

/// A window shape the layout tests try: 16:9, a 20:9 phone and a 4:3 tablet.
struct WindowSize {
    const char* name;
    int width, height;
};
inline constexpr WindowSize kWindows[] = {
    {"16:9", 1920, 1080}, {"20:9", 2400, 1080}, {"4:3", 1024, 768}};

/// The bounding box of an element in canvas units, turned as drawn, as last laid out.
inline platform::Rect CanvasBox(const platform::RectTransform& rt) {
    const platform::Rect& r = rt.rect();
    const platform::Vector2 corners[] = {
        rt.localToCanvas().Apply(r.min()), rt.localToCanvas().Apply(r.max()),
        rt.localToCanvas().Apply({r.x, r.yMax()}), rt.localToCanvas().Apply({r.xMax(), r.y})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const platform::Vector2& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
