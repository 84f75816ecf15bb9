#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "platform/video/picture_parts.h"
#include "platform/video/rect.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class Texture;

/// A picture in the screen's own form: the drawing device's copy of it, whether every pixel of
/// it is opaque (so it can be copied without blending) and, for the software renderer, its
/// opaque and see-through parts.
struct DeviceTexture {
    SDL_Texture* texture = nullptr;
    bool opaque = false;
    const PictureParts* parts = nullptr;
};

/// A texel rectangle of a texture (top-left origin).
using TexelRect = PixelRect;

/// The renderer's device copies of textures, in the screen's pixel format (ARGB8888), kept
/// while the texture lives, so a picture is decoded once a session - and, for SDL's software
/// renderer, which rescales a picture on every copy, copies already scaled to the size they
/// are drawn at, each cut into its opaque and see-through parts. A scaled copy is made from the
/// whole one once the same size has been drawn in two frames running (an animated size would
/// make a new one every frame) and is freed after it has not been drawn for a while. A large
/// picture read from a file (a background) keeps only its scaled copies, for as long as it
/// lives: the whole and the scaled together would be the session's peak. Only drawing it at a
/// size it has no copy for (a new window size) reads its file again.
class DeviceTextures {
  public:
    DeviceTextures() = default;
    ~DeviceTextures() { Clear(); }
    DeviceTextures(const DeviceTextures&) = delete;
    DeviceTextures& operator=(const DeviceTextures&) = delete;

    /// Frees every copy and makes new ones for `sdl` from now on (null: none); `scales`: keep
    /// scaled copies (SDL's software renderer).
    void Reset(SDL_Renderer* sdl, bool scales);
    /// Frees every copy.
    void Clear();
    /// The device copy of `texture`, uploaded again when its pixels changed; null texture when
    /// it has no pixels or the device refused it. `drawn`: it is drawn as it is this frame.
    DeviceTexture Get(const Texture& texture, bool drawn = true);
    /// `source` of `texture` scaled to `width` x `height` with `tint` (RGBA, 255 each: none)
    /// laid into its pixels, or no texture when it is not worth keeping yet (see the class
    /// comment) or there is nothing to change.
    DeviceTexture Scaled(const Texture& texture, const TexelRect& source, int width, int height,
                         uint32_t tint = kNoTint);
    static constexpr uint32_t kNoTint = 0xffffffffu;
    /// Pictures at least this large (pixels) keep only their scaled copies.
    static constexpr int64_t kLargePicture = 1 << 20;
    /// Frees the copies of destroyed textures and scaled copies not drawn for a while.
    void BeginFrame(int64_t frame);

  private:
    struct ScaledKey {
        uint64_t id;
        TexelRect source;
        int width, height;
        uint32_t tint;
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledKeyHash {
        std::size_t operator()(const ScaledKey& k) const;
    };
    struct ScaledCopy {
        SDL_Texture* texture = nullptr;
        PictureParts parts;
        uint64_t version = 0;
        int64_t lastDrawn = 0;
        int64_t firstAsked = 0;
        bool kept = false;  // the only copy of a large picture: lives with the texture
    };
    struct Upload {
        DeviceTexture device;
        PictureParts parts;
        uint64_t version = 0;
        int64_t lastDrawn = 0;
        bool large = false;  // a large picture from a file, which keeps only its scaled copies
    };
    SDL_Texture* MakeScaled(const Texture& texture, const TexelRect& source, int width, int height,
                            uint32_t tint, PictureParts& parts);
    void FreeWholeCopyOfLargePicture(uint64_t id);
    void FreeTexture(uint64_t id);

    SDL_Renderer* m_sdl = nullptr;
    bool m_scales = false;
    int64_t m_frame = 0;
    std::unordered_map<uint64_t, Upload> m_uploads;
    std::unordered_map<ScaledKey, ScaledCopy, ScaledKeyHash> m_scaled;
};

}  // namespace platform
