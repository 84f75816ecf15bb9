#pragma once

#include <string>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/ui/held_pointers.h"
#include "platform/ui/listener_list.h"
#include "platform/ui/picture_holder.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/sprite_swap.h"

namespace platform {

/// A hold-to-press pedal: while a pointer holds it, the virtual axis `axisName` is held at
/// `axisValue` (gas -1, brake +1 on "Horizontal") through the input package. It is let go when
/// the last pointer holding it comes up or slides off it, and when the control is disabled or
/// its screen hidden while held; then the release listeners run with the pedal's value as a
/// whole number.
class PedalControl : public Component,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerExitHandler,
                     public PictureHolder {
  public:
    std::string axisName = "Horizontal";
    float axisValue = -1.0f;
    ListenerList<int> onRelease;
    Color pressedTint{0.8f, 0.8f, 0.8f, 1.0f};
    /// The pedal pushed down, shown while held.
    SpriteSwap pressedSprite;
    const Sprite* heldPicture() const override { return pressedSprite.pressed.get(); }

    bool isHeld() const { return !m_pointers.empty(); }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;
    void OnDisable() override;

  private:
    void Release();
    void ShowState();

    HeldPointers m_pointers;
};

}  // namespace platform
