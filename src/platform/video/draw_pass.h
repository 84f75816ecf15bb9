#pragma once

namespace platform {

class Renderer;

/// Something drawn over the world each frame (the UI canvases), in the order of its pass order.
class DrawPass {
  public:
    virtual ~DrawPass() = default;
    virtual void Draw(Renderer& renderer) = 0;
};

}  // namespace platform
