#pragma once

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/vector2.h"
#include "platform/ui/graphic.h"
#include "platform/ui/listener_list.h"
#include "platform/ui/picture_holder.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/sprite_swap.h"

namespace platform {

/// A control that runs its click listeners when tapped (pressed and released on it without a
/// drag) while `interactable`. While held it shrinks a little and darkens its target graphic
/// and the labels and icons on it; not interactable, it shows greyed out and ignores presses.
class Button : public Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerTapHandler,
               public PictureHolder {
  public:
    ListenerList<> onClick;
    bool interactable = true;
    /// The graphic tinted to show the state; the object's own graphic unless set.
    Ref<Graphic> targetGraphic;
    float pressedScale = 0.94f;
    Color pressedTint{0.82f, 0.82f, 0.82f, 1.0f};
    Color disabledTint{0.62f, 0.62f, 0.62f, 0.75f};
    /// The face pressed in, shown on the target graphic while held.
    SpriteSwap pressedSprite;
    const Sprite* heldPicture() const override { return pressedSprite.pressed.get(); }

    bool isPressed() const { return m_pressed; }

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override { ShowState(); }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerTap(const PointerEventData& data) override;

  private:
    void SetPressed(bool pressed);
    void ShowState();

    bool m_pressed = false;
    Vector2 m_restScale = Vector2::one();
};

}  // namespace platform
