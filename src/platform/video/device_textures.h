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

/// A picture in the screen's own form: the drawing device's copy of it, and whether every
/// pixel of it is opaque (so it can be copied without blending).
struct DeviceTexture {
    SDL_Texture* texture = nullptr;
    bool opaque = false;
};

/// A texel rectangle of a texture (top-left origin).
using TexelRect = PixelRect;

/// The renderer's device copies of textures, in the screen's pixel format (ARGB8888), kept
/// while the texture lives, so a picture is decoded once a session - and, for SDL's software
/// renderer, which rescales a picture on every copy, copies already scaled to the size (and
/// with the tint) they are drawn at. A small scaled copy is made when first drawn, a larger
/// one once the same size has been drawn in two frames running (an animated size would make a
/// new one every frame); either is freed after it has not been drawn for a while. A large picture
/// read from a file (a background) is scaled straight from its decoded pixels, at once, and keeps
/// only its scaled copies, for as long as it lives and the screen keeps its size: the whole and the
/// scaled together would be the session's peak. Only drawing it at a size it has no copy for (after
/// the window changed) reads its file again.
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
    /// Decodes `texture` and, unless it is a large one that keeps only scaled copies, uploads
    /// it: nothing is left to wait for when it is first drawn.
    void Prepare(const Texture& texture);
    /// True when a copy of `texture` (whole, or scaled for one that keeps only those) is held
    /// for its current pixels: drawing it needs no decode.
    bool Holds(const Texture& texture) const;
    /// The opaque and see-through parts of a copy made here (software renderer only, else
    /// null), found the first time they are asked for.
    const PictureParts* Parts(SDL_Texture* copy);
    /// The screen changed size: scaled copies for the old size may go.
    void ScreenResized();
    /// Frees the copies of destroyed textures and scaled copies not drawn for a while.
    void BeginFrame(int64_t frame);

    /// Pictures at least this large (pixels) keep only their scaled copies.
    static constexpr int64_t kLargePicture = 1 << 20;
    /// Scaled copies at most this large (pixels) are made on the first frame they are drawn.
    static constexpr int64_t kSmallCopy = 256 * 256;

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
        uint64_t version = 0;
        int64_t lastDrawn = 0;
        int64_t firstAsked = 0;
        bool kept = false;  // the only copy of a large picture
    };
    struct Upload {
        DeviceTexture device;
        uint64_t version = 0;
        int64_t lastDrawn = 0;
        bool large = false;
    };
    static bool Large(const Texture& texture);
    SDL_Texture* MakeScaled(const Texture& texture, const TexelRect& source, int width, int height,
                            uint32_t tint);
    void FreeWholeCopyOfLargePicture(uint64_t id);
    void FreeTexture(uint64_t id);
    void Destroy(SDL_Texture* copy);

    SDL_Renderer* m_sdl = nullptr;
    bool m_scales = false;
    int64_t m_frame = 0;
    std::unordered_map<uint64_t, Upload> m_uploads;
    std::unordered_map<ScaledKey, ScaledCopy, ScaledKeyHash> m_scaled;
    std::unordered_map<SDL_Texture*, PictureParts> m_parts;
};

}  // namespace platform
