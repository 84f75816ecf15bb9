/*
 * Turns pointer positions and direct calls into one constrained value. Changes go through Set,
 * which stores, redraws and then notifies, so listeners already see the new state. The fill and
 * handle follow through their anchors, which the next layout pass turns into places.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"

namespace platform {

float Slider::Constrain(float v) const {
    // The range may run backwards, while std::clamp needs its bounds in order.
    const float lo = std::min(m_min, m_max), hi = std::max(m_min, m_max);
    v = std::clamp(v, lo, hi);
    return m_wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    const float constrained = Constrain(v);
    // Comparing after constraining keeps a drag past the end, or within one whole step, from
    // notifying.
    if (constrained == m_value) return;
    m_value = constrained;
    ShowValue();
    if (notify) onValueChanged.Invoke(m_value);
}

void Slider::SetMinValue(float v) {
    if (v == m_min) return;
    m_min = v;
    Set(m_value, true);
    ShowValue();
}

void Slider::SetMaxValue(float v) {
    if (v == m_max) return;
    m_max = v;
    Set(m_value, true);
    // Set skips the redraw when the value stays, yet the handle must move: 0.5 sits halfway in
    // 0..1 but at a quarter in 0..2.
    ShowValue();
}

void Slider::SetWholeNumbers(bool v) {
    if (v == m_wholeNumbers) return;
    m_wholeNumbers = v;
    Set(m_value, true);
}

float Slider::normalizedValue() const {
    return m_max == m_min ? 0.0f : Mathf::InverseLerp(m_min, m_max, m_value);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(Mathf::Lerp(m_min, m_max, t));
}

void Slider::SetFromPointer(const PointerEventData& data) {
    auto* self = GetComponent<RectTransform>();
    if (!interactable || !self || self->rect().width <= 0.0f) return;
    const Vector2 local = self->CanvasToLocal(data.position);
    // With width 200 and a centred pivot, rect().x is -100, so local x 50 gives 0.75.
    SetNormalizedValue((local.x - self->rect().x) / self->rect().width);
}

void Slider::ShowValue() {
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin = {0.0f, fill->anchorMin.y};
        fill->anchorMax = {t, fill->anchorMax.y};
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin = {t, handle->anchorMin.y};
        handle->anchorMax = {t, handle->anchorMax.y};
    }
}

}  // namespace platform
