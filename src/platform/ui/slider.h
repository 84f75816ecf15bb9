#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/listener_list.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/rect_transform.h"

namespace platform {

/// A value between a minimum and a maximum, left to right, set by pressing or dragging along
/// the slider or from code. Every change of the value (from code too, and from a range change
/// that clamps it) runs the value-changed listeners with the new value; SetValueWithoutNotify
/// changes it silently. `fillRect` stretches from the left to the value and `handleRect`
/// sits at it.
class Slider : public Component, public PointerDownHandler, public DragHandler {
  public:
    ListenerList<float> onValueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    bool interactable = true;

    float minValue() const { return m_min; }
    float maxValue() const { return m_max; }
    bool wholeNumbers() const { return m_wholeNumbers; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool v);

    float value() const { return m_value; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    /// The value as 0..1 of the range (0 for an empty range).
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnEnable() override { ShowValue(); }
    void OnPointerDown(const PointerEventData& data) override { SetFromPointer(data); }
    void OnDrag(const PointerEventData& data) override { SetFromPointer(data); }

  private:
    void Set(float v, bool notify);
    float Constrain(float v) const;
    void SetFromPointer(const PointerEventData& data);
    void ShowValue();

    float m_min = 0.0f;
    float m_max = 1.0f;
    bool m_wholeNumbers = false;
    float m_value = 0.0f;
};

}  // namespace platform
