#pragma once

#include <string>

#include "platform/core/color.h"
#include "platform/core/vector2.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text_anchor.h"
#include "platform/video/font_library.h"

namespace platform {

/// A UTF-8 label in its rectangle. `fontSize` is in canvas units; the string is rendered at the
/// screen's pixel size so it stays sharp, wrapped between words at the rectangle's width.
/// With `resizeTextForBestFit` ("sized to fit") the largest size from `resizeTextMinSize` to
/// `resizeTextMaxSize` whose wrapped lines fit the rectangle is used. Text is not a pointer
/// target unless `raycastTarget` is switched on.
class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }

    std::string text;
    int fontSize = 40;
    FontStyle fontStyle = FontStyle::Regular;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    float lineSpacing = 1.0f;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 80;
    /// A drop shadow under the letters; fully transparent: none.
    Color shadowColor = Color::clear();
    Vector2 shadowOffset{0.0f, -3.0f};
    /// A rim around the letters, `outlineWidth` canvas units thick, so a label stays readable
    /// over any background; fully transparent or 0 wide: none.
    Color outlineColor = Color::clear();
    float outlineWidth = 0.0f;

    void Draw(const UiDrawContext& context) override;

    /// The size (canvas units) the last draw used: `fontSize`, or the best fit.
    int drawnFontSize() const { return m_drawnSize; }

  private:
    int FitSize(FontLibrary& fonts, const Rect& box, float pixelsPerUnit);
    /// `rendered` aligned in the box, moved by `offset` (local units), tinted, faded.
    void DrawPicture(const UiDrawContext& context, const RenderedText& rendered, Vector2 offset,
                     Color tint, float fade) const;

    int m_drawnSize = 0;
    std::string m_fitKey;
    int m_fitSize = 0;
};

}  // namespace platform
