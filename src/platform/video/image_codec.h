#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/video/pixel_buffer.h"

namespace platform {

/// What the first bytes of an encoded picture say: its decoder ("PNG" or "JPG", as SDL2_image
/// names them) and the size it declares, before anything is decoded.
struct PictureHeader {
    const char* type = "";
    int width = 0;
    int height = 0;
};

/// Reading and writing pictures (SDL2_image): PNG and JPEG decoding into RGBA pixels, PNG
/// writing, JPEG encoding at a quality of 1..100. Failures are logged and give empty results.
class ImageCodec {
  public:
    /// Pictures larger than this on either side are refused when decoding (downloads).
    static constexpr int kMaxSide = 8192;

    /// A PNG or JPEG file as RGBA pixels.
    static std::optional<PixelBuffer> LoadFile(const std::filesystem::path& file);
    /// Encoded bytes (a downloaded picture) as RGBA pixels. Only PNG and JPEG are taken, and only
    /// when the size their header declares is within `maxSide` (a small file can claim a huge
    /// picture, and a decoder allocates it whole before it reads a pixel).
    static std::optional<PixelBuffer> Decode(std::span<const uint8_t> bytes,
                                             int maxSide = kMaxSide);
    /// The format and declared size of PNG or JPEG bytes; nullopt for anything else.
    static std::optional<PictureHeader> ReadHeader(std::span<const uint8_t> bytes);
    /// The header of a PNG file, read without decoding it; empty for anything else, or sides
    /// outside 1..kMaxSide.
    static std::optional<PictureHeader> PngSize(const std::filesystem::path& file);
    /// Writes RGB or RGBA pixels as PNG; true on success.
    static bool WritePng(const PixelBuffer& pixels, const std::filesystem::path& file);
    /// JPEG bytes at `quality` (clamped to 1..100); empty on failure. Alpha is dropped.
    static std::vector<uint8_t> EncodeJpeg(const PixelBuffer& pixels, int quality);
    /// Writes JPEG data to `file` (whatever its extension), replacing it; true on success.
    static bool WriteJpeg(const PixelBuffer& pixels, const std::filesystem::path& file,
                          int quality);
};

}  // namespace platform
