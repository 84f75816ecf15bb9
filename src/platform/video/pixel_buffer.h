#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/color.h"

namespace platform {

/// Pixels in memory, rows top to bottom, 8 bits a channel: RGBA (4 channels) for pictures,
/// RGB (3 channels) for screen captures.
struct PixelBuffer {
    int width = 0;
    int height = 0;
    int channels = 4;
    std::vector<uint8_t> data;

    PixelBuffer() = default;
    PixelBuffer(int w, int h, int ch = 4)
        : width(w), height(h), channels(ch), data(static_cast<size_t>(w) * h * ch, 0) {}

    bool empty() const { return width <= 0 || height <= 0; }
    int stride() const { return width * channels; }
    uint8_t* At(int x, int y) {
        return data.data() + (static_cast<size_t>(y) * width + x) * channels;
    }
    const uint8_t* At(int x, int y) const {
        return data.data() + (static_cast<size_t>(y) * width + x) * channels;
    }
    /// The pixel as a colour (alpha 1 for RGB).
    Color GetPixel(int x, int y) const {
        const uint8_t* p = At(x, y);
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, channels == 4 ? p[3] / 255.0f : 1.0f};
    }
    void SetPixel(int x, int y, Color c) {
        uint8_t* p = At(x, y);
        auto byte = [](float v) {
            return static_cast<uint8_t>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f);
        };
        p[0] = byte(c.r);
        p[1] = byte(c.g);
        p[2] = byte(c.b);
        if (channels == 4) p[3] = byte(c.a);
    }
};

}  // namespace platform
