#pragma once

#include "platform/core/color.h"
#include "platform/video/pixel_buffer.h"
#include "platform/video/sprite.h"

namespace platform {
class TextureCache;
}

/// Pictures drawn in code until the generated art exists: anti-aliased rounded panels and
/// buttons with gradients, a coin, a gem, hills, clouds and a car. Each is registered with the
/// texture cache under the file name the art will have, so a PNG of that name replaces it
/// without a code change.
class UiArt {
public:
    struct BoxStyle {
        int width = 256;
        int height = 128;
        float radius = 40.0f;
        platform::Color top = platform::Color::white();
        platform::Color bottom = platform::Color::white();
        float border = 0.0f;
        platform::Color borderColor = platform::Color::clear();
        /// A lighter band across the upper part (a glossy button).
        float gloss = 0.0f;
        /// Soft shadow below the box, in pixels (inside the picture).
        float shadow = 0.0f;
    };

    static void RegisterAll(platform::TextureCache& cache);

    static platform::PixelBuffer RoundedBox(const BoxStyle& style);
    /// The nine-slice border that keeps a box's corners (and shadow) from stretching.
    static platform::SpriteBorder BoxBorder(const BoxStyle& style);
    static platform::PixelBuffer Coin(int size);
    static platform::PixelBuffer Gem(int size);
    static platform::PixelBuffer Hills(int width, int height, platform::Color top, platform::Color bottom, float seed);
    static platform::PixelBuffer Cloud(int width, int height);
    static platform::PixelBuffer Car(int width, int height, platform::Color body);
    static platform::PixelBuffer Circle(int size, platform::Color top, platform::Color bottom);
    /// Source-over of `color` at coverage `cover` (0..1) onto one pixel.
    static void BlendPixel(platform::PixelBuffer& target, int x, int y, platform::Color color, float cover);
    /// Source-over of a whole picture with its top-left corner at (x, y); clipped to the target.
    static void Stamp(platform::PixelBuffer& target, const platform::PixelBuffer& picture, int x, int y);
    /// A film camera in the icons' manner (white, dark outline, soft shadow): "watch a video".
    static platform::PixelBuffer VideoIcon(int size);

    /// Names and styles of the UI boxes, shared by their generators and the screens.
    static const BoxStyle& ButtonGreen();
    static const BoxStyle& ButtonOrange();
    static const BoxStyle& ButtonBlue();
    static const BoxStyle& RoundButton();
    static const BoxStyle& ClockHand();
    static const BoxStyle& ButtonRed();
    /// Grey-blue, for plain answers ("KAPAT").
    static const BoxStyle& ButtonSlate();
    static const BoxStyle& ButtonCyan();
    static const BoxStyle& Panel();
    static const BoxStyle& Pill();
    static const BoxStyle& Track();
    static const BoxStyle& Fill();
};
