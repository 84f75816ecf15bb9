#pragma once

#include <string>

#include "platform/core/color.h"
#include "platform/core/vector2.h"
#include "platform/video/drawable.h"
#include "platform/video/font_library.h"

namespace platform {

/// A line of text standing in the world (a taken coin's "+25"): centred on its object, `size`
/// metres tall before the object's scale, turning with it. Rendered at about the screen's pixel
/// size through the same string cache as the UI, so a label that does not change renders once.
class WorldText : public Drawable {
  public:
    std::string text;
    FontStyle fontStyle = FontStyle::Bold;
    /// Height of a line in metres.
    float size = 0.5f;
    Color color = Color::white();
    /// A dark rim round the letters so they read on any background; fully transparent: none.
    Color outlineColor = Color(0.0f, 0.0f, 0.0f, 0.75f);
    /// Thickness of the rim as a fraction of `size`.
    float outlineWidth = 0.06f;

    void Draw(Renderer& renderer, const Camera& camera) override;

  private:
    static constexpr int kSizeStep = 4;  // pixels
    /// `rendered` centred on the object, moved by `offset` (local units), tinted.
    void DrawPicture(Renderer& renderer, const Camera& camera, const RenderedText& rendered,
                     float perPixel, Vector2 offset, Color tint) const;
};

}  // namespace platform
