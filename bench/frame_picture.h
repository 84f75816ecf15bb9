#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/vector2.h"
#include "platform/video/device_textures.h"
#include "platform/video/font_library.h"
#include "platform/video/pixel_buffer.h"
#include "platform/video/rect.h"
#include "platform/video/sprite.h"

namespace platform {
class Engine;
}

/// What one frame of the game shows, read from the live scene (its camera, layers, ground,
/// sprites, labels and the laid-out canvases), not from the drawing operations the game
/// issues: the picture a hand-written program has to produce, in screen pixels, back to front.
struct FramePicture {
    /// A picture file (or, for one made in code, its pixels) and the texels of it that show.
    struct Picture {
        std::string file;
        platform::PixelBuffer pixels;  // RGBA, only without a file
        platform::TexelRect source;
    };
    /// The camera's background: a vertical gradient over the whole screen.
    struct Gradient {
        platform::Color top, bottom;
    };
    /// A picture drawn into a screen rectangle (before its turn), turned clockwise by `angle`
    /// degrees about the rectangle's centre, mirrored, tinted. Without a picture: a fill of
    /// `tint`, shading to `bottomTint`. Sliced: the picture's borders keep `borderScale` times
    /// their size and only its middle stretches.
    struct Placed {
        Picture picture;
        bool hasPicture = false;
        platform::Rect rect;
        double angle = 0.0;
        bool flipX = false, flipY = false;
        platform::Color tint = platform::Color::white();
        platform::Color bottomTint = platform::Color::white();
        bool sliced = false;
        platform::SpriteBorder border;
        float borderScale = 1.0f;
        bool clipped = false;
        platform::Rect clip;
    };
    /// A background picture whose tile `rect` repeats sideways (when `repeat`) across the view.
    struct Layer {
        Picture picture;
        platform::Rect rect;
        bool repeat = true;
        platform::Color tint = platform::Color::white();
    };
    /// The filled ground under a surface line (screen pixels, left to right): a body shading
    /// from `fill` at the line to `deep` at `bottom`, under a band `band` pixels thick
    /// (measured square to the line) shading from `bandTop` to `bandBottom`.
    struct Ground {
        std::vector<platform::Vector2> surface;
        float bottom = 0.0f;
        platform::Color fill, deep;
        float band = 0.0f;
        platform::Color bandTop, bandBottom;
    };
    /// A text: its lines laid out in `box` (screen pixels) by the alignment fractions, in a
    /// font of `pixelSize`, with an optional rim `outline` pixels wide and a shadow `shadow`
    /// pixels off (screen y down), each in its colour.
    struct Label {
        std::string text;
        platform::FontStyle style = platform::FontStyle::Regular;
        int pixelSize = 0;
        platform::Color color;
        platform::Color outlineColor = platform::Color::clear();
        float outline = 0.0f;
        platform::Color shadowColor = platform::Color::clear();
        platform::Vector2 shadow;
        platform::Rect box;
        float alignX = 0.5f, alignY = 0.5f;  // 0 left / top, 1 right / bottom
        float wrapWidth = 0.0f;              // 0: no wrapping
        float lineSpacing = 1.0f;
        double angle = 0.0;
        bool clipped = false;
        platform::Rect clip;
    };
    /// Pictures that move as one body (a car's body, its paint, glass and bumpers): the parts
    /// in drawing order, placed as they are on screen.
    struct Rigid {
        std::vector<Placed> parts;
    };
    using Item = std::variant<Gradient, Layer, Ground, Placed, Label, Rigid>;

    int width = 0, height = 0;
    std::vector<Item> items;

    /// The frame the game shows now (its renderer draws off screen).
    static FramePicture Capture(platform::Engine& engine);
    /// The picture files it shows, each once per size drawn (the start-up anchor's list).
    std::vector<std::pair<std::string, platform::Rect>> Files() const;
};
