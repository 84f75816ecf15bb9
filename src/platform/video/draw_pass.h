#pragma once

namespace platform {

class Renderer;

/// Something drawn over the world each frame (the UI canvases), in the order of its pass order.
class DrawPass {
  public:
    virtual ~DrawPass() = default;
    virtual void Draw(Renderer& renderer) = 0;
    /// Asks for the pictures it will draw (Renderer::Prepare) before the frame draws, so they
    /// are decoded together with the world's.
    virtual void PreparePictures(Renderer& renderer) { (void)renderer; }
};

}  // namespace platform
