#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/video/pixel_buffer.h"

namespace platform {

/// A picture in memory (RGBA). The renderer uploads it to the drawing device on first use and
/// again after SetPixels; the texture itself never touches the device, so it can be made
/// before any renderer exists and outlive one.
class Texture : public std::enable_shared_from_this<Texture> {
  public:
    /// RGB pixels are widened to RGBA.
    static std::shared_ptr<Texture> FromPixels(PixelBuffer pixels, std::string name = {});
    /// A picture file of the given size (read from its header) that is decoded on the first
    /// use of its pixels: start-up cuts sprites from every picture of the game but draws few.
    /// A file that then fails to decode, or decodes to another size, shows a placeholder.
    static std::shared_ptr<Texture> FromFile(std::filesystem::path file, int width, int height,
                                             std::string name);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Ids of textures destroyed since the last call, from any thread: the renderer frees their
    /// device copies.
    static std::vector<uint64_t> TakeReleasedIds();
    /// Picture files decoded so far in this process, by every texture.
    static uint64_t fileDecodes();
    /// Decodes the files of those not decoded yet, side by side on the machine's cores (one
    /// after the other where there are no threads).
    static void DecodeAll(const std::vector<std::shared_ptr<const Texture>>& textures);

    int width() const { return m_width; }
    int height() const { return m_height; }
    /// Decodes a file's picture the first time (from any thread).
    const PixelBuffer& pixels() const;
    /// True when every pixel is fully opaque (decodes a file's picture first): such a picture
    /// is copied without blending, and hides whatever lies under it.
    bool opaque() const;
    /// False while a file's picture waits for its first use (or its next, once released).
    bool decoded() const;
    /// True for a picture read from a file, which can be read again.
    bool fromFile() const;
    /// A picture read from a file lets go of its pixels (the renderer holds its own copy once
    /// uploaded); the next use of pixels() decodes the file again. Others keep theirs, and so
    /// does one told to keep them.
    void ReleasePixels();
    /// Its pixels stay in memory from now on (pictures laid into others read them again).
    void KeepPixels();
    const std::string& name() const { return m_name; }
    /// Unique per texture; with version() the renderer's upload key.
    uint64_t id() const { return m_id; }
    uint64_t version() const { return m_version; }
    /// Replaces the picture; the renderer re-uploads it before its next draw.
    void SetPixels(PixelBuffer pixels);

    /// Linear filtering when scaled (pictures); false for nearest (pixel art, tests).
    bool smooth = true;

  private:
    Texture(PixelBuffer pixels, std::string name);
    void Decode() const;
    /// Decodes unless another thread is at it.
    void DecodeUnlessBusy() const;

    mutable std::mutex m_mutex;
    mutable PixelBuffer m_pixels;
    mutable bool m_opaque = false;
    mutable bool m_opaqueKnown = true;
    mutable bool m_decoded = true;
    bool m_keep = false;
    mutable std::filesystem::path m_file;  // empty unless read from a file
    // Whether m_file is set, asked without waiting for a decode that holds the mutex.
    mutable std::atomic<bool> m_fromFile{false};
    int m_width = 0;
    int m_height = 0;
    std::string m_name;
    uint64_t m_id;
    uint64_t m_version = 1;
};

}  // namespace platform
