#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>
#include <span>
#include <string>
#include <vector>

#include "platform/video/pixel_buffer.h"

namespace platform {

/// Reading and writing pictures (SDL2_image): PNG and JPEG decoding into RGBA pixels, PNG
/// writing, JPEG encoding at a quality of 1..100. Failures are logged and give empty results.
class ImageCodec {
public:
    /// Pictures larger than this on either side are refused when decoding (downloads).
    static constexpr int kMaxSide = 8192;

    /// A picture's width and height as its PNG or JPEG header states them, read without
    /// decoding; nullopt when the bytes are neither a PNG nor a JPEG.
    struct Size {
        int width = 0;
        int height = 0;
    };
    static std::optional<Size> PeekSize(std::span<const uint8_t> bytes);

    /// A PNG or JPEG file as RGBA pixels.
    static std::optional<PixelBuffer> LoadFile(const std::filesystem::path& file);
    /// Encoded PNG or JPEG bytes (a downloaded picture) as RGBA pixels. The header is read
    /// first: anything else, or a picture whose stated size exceeds `maxSide` on either side,
    /// is refused before a single pixel is allocated (a small file can claim a huge picture).
    static std::optional<PixelBuffer> Decode(std::span<const uint8_t> bytes, int maxSide = kMaxSide);
    /// Width and height from a PNG file's header, without decoding it; empty for anything
    /// else, or sides outside 1..kMaxSide.
    static std::optional<Size> PngSize(const std::filesystem::path& file);
    /// Writes RGB or RGBA pixels as PNG; true on success.
    static bool WritePng(const PixelBuffer& pixels, const std::filesystem::path& file);
    /// JPEG bytes at `quality` (clamped to 1..100); empty on failure. Alpha is dropped.
    static std::vector<uint8_t> EncodeJpeg(const PixelBuffer& pixels, int quality);
    /// Writes JPEG data to `file` (whatever its extension), replacing it; true on success.
    static bool WriteJpeg(const PixelBuffer& pixels, const std::filesystem::path& file, int quality);
};

}  // namespace platform
