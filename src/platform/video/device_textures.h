#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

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
struct TexelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const TexelRect&) const = default;
};

/// The renderer's device copies of textures, in the screen's pixel format (ARGB8888), and -
/// for SDL's software renderer, which rescales a picture on every copy - copies already
/// scaled to the size they are drawn at. A scaled copy is made once the same size has been
/// drawn in two frames running (an animated size would make a new one every frame) and is
/// freed after it has not been drawn for a while.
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
    /// `source` of `texture` scaled to `width` x `height`, or null when it is not worth
    /// keeping yet (see the class comment) or the sizes are equal.
    SDL_Texture* Scaled(const Texture& texture, const TexelRect& source, int width, int height);
    /// Frees the copies of destroyed textures and scaled copies not drawn for a while.
    void BeginFrame(int64_t frame);

  private:
    struct ScaledKey {
        uint64_t id;
        TexelRect source;
        int width, height;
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
    };
    struct Upload {
        DeviceTexture device;
        uint64_t version = 0;
        int64_t lastDrawn = 0;
        bool fromFile = false;  // its pixels can be read again from the file
    };
    void FreeUnscaledCopies();
    SDL_Texture* MakeScaled(const Texture& texture, const TexelRect& source, int width, int height);
    void FreeTexture(uint64_t id);

    SDL_Renderer* m_sdl = nullptr;
    bool m_scales = false;
    int64_t m_frame = 0;
    std::unordered_map<uint64_t, Upload> m_uploads;
    std::unordered_map<ScaledKey, ScaledCopy, ScaledKeyHash> m_scaled;
};

}  // namespace platform
