#pragma once

namespace platform {

class Sprite;

/// A component that swaps a picture onto its object's graphic later (a control's face pressed
/// in): the graphic gets it ready with its own picture, so the swap never waits for a decode.
class PictureHolder {
  public:
    virtual ~PictureHolder() = default;
    /// The picture it may swap in; null for none.
    virtual const Sprite* heldPicture() const = 0;
};

}  // namespace platform
