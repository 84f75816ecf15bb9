#pragma once

#include <array>

#include "color.h"
#include "pixels.h"

namespace artgen {

/// Anti-aliased shapes painted from distance fields: rounded boxes with gradients, discs, a
/// coin, a gem, hills and a small car, and the two icons drawn in that manner.
class PaintedShapes {
  public:
    struct BoxStyle {
        int width = 256;
        int height = 128;
        double radius = 40;
        Color top = palette::kWhite;
        Color bottom = palette::kWhite;
        double border = 0;
        Color borderColor = Color{0, 0, 0, 0};
        /// A lighter band across the upper part (a glossy button).
        double gloss = 0;
        /// Soft shadow below the box, in pixels (inside the picture).
        double shadow = 0;
    };

    /// A box with a vertical gradient and nothing else (no border, gloss or shadow).
    static BoxStyle FlatBox(int width, int height, double radius, const Color& top,
                            const Color& bottom);
    static Pixels RoundedBox(const BoxStyle& style);
    /// The nine-slice border (left, bottom, right, top) that keeps a box's corners and shadow
    /// from stretching.
    static std::array<double, 4> BoxBorder(const BoxStyle& style);
    static Pixels Circle(int size, const Color& top, const Color& bottom);
    static Pixels Coin(int size);
    static Pixels Gem(int size);
    static Pixels Hills(int width, int height, const Color& top, const Color& bottom, double seed);
    static Pixels Car(int width, int height, const Color& body);
    /// A film camera (white, dark outline, soft shadow): "watch a video".
    static Pixels VideoIcon(int size);
    /// A white cross on a dark disc: the ad's close control.
    static Pixels CloseIcon(int size);
};

}  // namespace artgen
