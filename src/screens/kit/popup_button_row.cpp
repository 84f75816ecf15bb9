/*
 * Recomputes the width of the row's buttons every frame, so buttons added, removed or switched off
 * are taken into account without any notice. Only active children with a RectTransform count.
 */
#include "screens/kit/popup_button_row.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/rect_transform.h"

void PopupButtonRow::LateUpdate() {
    std::vector<platform::RectTransform*> buttons;
    for (platform::Transform* child : transform().children())
        if (child->gameObject().activeSelf())
            if (auto* rect = child->gameObject().GetComponent<platform::RectTransform>())
                buttons.push_back(rect);
    // An empty row would divide by zero below.
    if (buttons.empty()) return;
    auto* row = GetComponent<platform::HorizontalLayoutGroup>();
    const float spacing = row ? row->spacing : 0.0f;
    const float n = static_cast<float>(buttons.size());
    // With a width of 1100 and a spacing of 30, four buttons get 252.5 each; two could have 535
    // but stop at 400.
    const float each = std::min(maxWidth, (width - spacing * (n - 1)) / n);
    for (platform::RectTransform* rect : buttons) rect->sizeDelta.x = each;
}
