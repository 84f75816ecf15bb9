#include "screens/kit/centred_list.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_system.h"

void CentredList::Arrange(const platform::Rect& ownRect) {
    auto* scroll = GetComponent<platform::ScrollRect>();
    auto* view = GetComponent<platform::RectTransform>();
    platform::RectTransform* content = scroll ? scroll->content.get() : nullptr;
    if (!content || !view) return;
    // The safe part of the view, in the view's own space (laid out just before this).
    const platform::Rect safe = platform::Engine::Current().Module<platform::UISystem>().SafeArea();
    const platform::Vector2 safeLo = view->CanvasToLocal(safe.min());
    const platform::Vector2 safeHi = view->CanvasToLocal(safe.max());
    const float left = std::max(ownRect.x, std::min(safeLo.x, safeHi.x));
    const float right = std::min(ownRect.xMax(), std::max(safeLo.x, safeHi.x));
    // The content fits its cards (its width is its size); the layout already starts it at the
    // clear part's left edge, so half the room left over goes before it.
    const float room = right - left - content->sizeDelta.x;
    if (room >= 0.0f) {
        scroll->horizontal = false;
        content->anchoredPosition.x = room * 0.5f;
        m_centred = true;
    } else if (m_centred) {
        scroll->horizontal = true;
        content->anchoredPosition.x = 0.0f;
        m_centred = false;
    }
}
