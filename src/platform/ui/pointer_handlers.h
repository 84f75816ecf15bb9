#pragma once

#include "platform/ui/pointer_event_data.h"

namespace platform {

// Interfaces any component can implement to receive pointer events. The hit control is the
// top-most graphic that accepts input; each event goes to the components of the nearest object
// from there up the hierarchy that implements it.

/// A pointer went down on the object.
class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

/// The pointer that went down on the object came up (wherever it is now).
class PointerUpHandler {
  public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

/// The pointer that went down on the object moved off it, still down; its release comes later
/// as usual. Told once per press, for controls that let go when a finger slides away.
class PointerExitHandler {
  public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};

/// A press and release on the same object without a drag in between.
class PointerTapHandler {
  public:
    virtual ~PointerTapHandler() = default;
    virtual void OnPointerTap(const PointerEventData& data) = 0;
};

/// A pointer pressed on the object moved past the drag threshold, moved on, came up.
class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData& data) = 0;
    virtual void OnEndDrag(const PointerEventData&) {}
};

/// The mouse wheel turned over the object.
class ScrollHandler {
  public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& data) = 0;
};

}  // namespace platform
