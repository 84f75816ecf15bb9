#include "platform/video/device_textures.h"

#include <SDL.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <unordered_set>
#include <vector>

#include "platform/video/texture.h"

namespace platform {

namespace {

// A scaled copy not drawn for this many frames is freed (half a second at 60 Hz).
constexpr int64_t kScaledLifetimeFrames = 30;

// A texture's RGBA bytes as a surface, without copying them.
SDL_Surface* WrapPixels(const PixelBuffer& px) {
    // The surface points into `px`, so it has to be freed before those bytes go away; the
    // const_cast only satisfies SDL's signature, as the surface is just read from.
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(px.data.data()), px.width,
                                              px.height, 32, px.stride(), SDL_PIXELFORMAT_RGBA32);
}

void SetSmooth(SDL_Texture* texture, bool smooth) {
    SDL_SetTextureScaleMode(texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

// A texture that is never read back. Streaming textures can be read back in the software
// renderer (they are its own surfaces), so scaled copies are cut from them (see
// Streaming); elsewhere a streaming texture keeps a second copy in memory.
SDL_Texture* MakeStaticTexture(SDL_Renderer* sdl, const PixelBuffer& px, bool smooth) {
    // The GL renderers take RGBA bytes as they are (a changing text is a new texture every
    // time, so a conversion here is paid per frame); SDL converts for a renderer that cannot.
    SDL_Texture* texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             px.width, px.height);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, px.data.data(), px.stride());
    SetSmooth(texture, smooth);
    return texture;
}

// The software renderer's own surface, locked for writing in place (so no converted copy of a
// picture exists beside the decoded one and the device's), as a surface; unlocks when done.
class Streaming {
  public:
    Streaming(SDL_Renderer* sdl, int width, int height)
        : m_texture(SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                      width, height)) {
        void* pixels = nullptr;
        int pitch = 0;
        if (m_texture && SDL_LockTexture(m_texture, nullptr, &pixels, &pitch) == 0)
            m_surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, pitch,
                                                           SDL_PIXELFORMAT_ARGB8888);
    }
    ~Streaming() {
        SDL_FreeSurface(m_surface);
        if (m_texture) SDL_UnlockTexture(m_texture);
        if (m_texture && !m_kept) SDL_DestroyTexture(m_texture);
    }
    Streaming(const Streaming&) = delete;
    Streaming& operator=(const Streaming&) = delete;

    SDL_Surface* surface() const { return m_surface; }
    /// Hands the finished texture over (it is destroyed otherwise).
    SDL_Texture* Keep(bool smooth) {
        m_kept = m_surface != nullptr;
        if (m_kept) SetSmooth(m_texture, smooth);
        return m_kept ? m_texture : nullptr;
    }

  private:
    SDL_Texture* m_texture;
    SDL_Surface* m_surface = nullptr;
    bool m_kept = false;
};

// The colour (RGBA, one byte each) multiplied into every pixel, as SDL's colour and alpha
// modulation would on each copy.
void Tint(SDL_Surface* argb, uint32_t rgba) {
    const uint32_t r = rgba >> 24, g = rgba >> 16 & 255, b = rgba >> 8 & 255, a = rgba & 255;
    for (int y = 0; y < argb->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(argb->pixels) +
                                                static_cast<size_t>(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            const uint32_t p = row[x];
            row[x] = ((p >> 24) * a / 255) << 24 | ((p >> 16 & 255) * r / 255) << 16 |
                     ((p >> 8 & 255) * g / 255) << 8 | (p & 255) * b / 255;
        }
    }
}

int Stretch(SDL_Surface* from, const SDL_Rect& source, SDL_Surface* to, bool smooth) {
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    return smooth ? SDL_SoftStretchLinear(from, &source, to, nullptr)
                  : SDL_SoftStretch(from, &source, to, nullptr);
}

}  // namespace

std::size_t DeviceTextures::ScaledKeyHash::operator()(const ScaledKey& k) const {
    size_t h = std::hash<uint64_t>()(k.id);
    for (int v : {k.source.x, k.source.y, k.source.width, k.source.height, k.width, k.height,
                  static_cast<int>(k.tint)})
        h = h * 1000003u ^ std::hash<int>()(v);
    return h;
}

bool DeviceTextures::Large(const Texture& texture) {
    return texture.fromFile() &&
           static_cast<int64_t>(texture.width()) * texture.height() >= kLargePicture;
}

void DeviceTextures::Reset(SDL_Renderer* sdl, bool scales) {
    // The old textures belong to the old renderer, and SDL frees a renderer's textures along with
    // it, so this has to run while that renderer still exists.
    Clear();
    m_sdl = sdl;
    m_scales = scales;
}

void DeviceTextures::Clear() {
    for (auto& [id, upload] : m_uploads)
        if (upload.device.texture) SDL_DestroyTexture(upload.device.texture);
    for (auto& [key, copy] : m_scaled)
        if (copy.texture) SDL_DestroyTexture(copy.texture);
    m_uploads.clear();
    m_scaled.clear();
    m_parts.clear();
}

void DeviceTextures::Destroy(SDL_Texture* copy) {
    if (!copy) return;
    m_parts.erase(copy);
    SDL_DestroyTexture(copy);
}

DeviceTexture DeviceTextures::Get(const Texture& texture, bool drawn) {
    Upload& upload = m_uploads[texture.id()];
    if (drawn) upload.lastDrawn = m_frame;
    if (upload.device.texture && upload.version == texture.version()) return upload.device;
    Destroy(upload.device.texture);
    upload = Upload{};
    if (drawn) upload.lastDrawn = m_frame;
    const PixelBuffer& px = texture.pixels();
    if (px.empty() || !m_sdl) return {};
    SDL_Texture* made = nullptr;
    if (m_scales) {
        Streaming copy(m_sdl, px.width, px.height);
        if (SDL_Surface* to = copy.surface())
            SDL_ConvertPixels(px.width, px.height, SDL_PIXELFORMAT_RGBA32, px.data.data(),
                              px.stride(), SDL_PIXELFORMAT_ARGB8888, to->pixels, to->pitch);
        made = copy.Keep(texture.smooth);
    } else {
        made = MakeStaticTexture(m_sdl, px, texture.smooth);
    }
    upload.device = {made, texture.opaque()};
    upload.version = texture.version();
    upload.large = Large(texture);
    // One copy of a picture: the device's (scaled copies are cut from it).
    if (made) const_cast<Texture&>(texture).ReleasePixels();
    return upload.device;
}

void DeviceTextures::Prepare(const Texture& texture) {
    if (!m_sdl) return;
    if (m_scales && Large(texture)) {
        (void)texture.pixels();  // scaled from these when first drawn
        return;
    }
    Get(texture, false);
}

bool DeviceTextures::Holds(const Texture& texture) const {
    if (auto found = m_uploads.find(texture.id()); found != m_uploads.end() &&
                                                   found->second.device.texture &&
                                                   found->second.version == texture.version())
        return true;
    if (!m_scales || !Large(texture)) return false;
    for (const auto& [key, copy] : m_scaled)
        if (key.id == texture.id() && copy.texture && copy.version == texture.version())
            return true;
    return false;
}

DeviceTexture DeviceTextures::Scaled(const Texture& texture, const TexelRect& source, int width,
                                     int height, uint32_t tint) {
    if (!m_scales || width <= 0 || height <= 0 ||
        (width == source.width && height == source.height && tint == kNoTint))
        return {};
    ScaledCopy& copy = m_scaled[ScaledKey{texture.id(), source, width, height, tint}];
    if (copy.texture && copy.version != texture.version()) {
        Destroy(copy.texture);
        copy = ScaledCopy{};
    }
    const bool large = Large(texture);
    if (!copy.texture) {
        // A background is drawn at one size, and a small copy costs what SDL's scaling on the
        // copy would: both are made at once. A larger one waits for a second frame at its size.
        const bool atOnce = large || static_cast<int64_t>(width) * height <= kSmallCopy;
        if (!atOnce && (copy.firstAsked == 0 || copy.version != texture.version())) {
            copy = ScaledCopy{nullptr, texture.version(), m_frame, m_frame, false};
            return {};
        }
        if (!atOnce && copy.firstAsked == m_frame) return {};  // asked twice in one frame
        if (copy.firstAsked == 0) copy.firstAsked = m_frame;
        copy.version = texture.version();
        copy.texture = MakeScaled(texture, source, width, height, tint);
        copy.kept = large;
        if (copy.texture && large) FreeWholeCopyOfLargePicture(texture.id());
    }
    copy.lastDrawn = m_frame;
    return {copy.texture, texture.opaque() && (tint & 255) == 255};
}

SDL_Texture* DeviceTextures::MakeScaled(const Texture& texture, const TexelRect& source, int width,
                                        int height, uint32_t tint) {
    auto whole = m_uploads.find(texture.id());
    const bool uploaded = whole != m_uploads.end() && whole->second.device.texture &&
                          whole->second.version == texture.version();
    if (!uploaded && !Large(texture)) {
        // A small picture keeps its whole copy: the scaled ones are cut from it.
        if (!Get(texture, false).texture) return nullptr;
        whole = m_uploads.find(texture.id());
    }
    Streaming scaled(m_sdl, width, height);
    if (!scaled.surface()) return nullptr;
    const SDL_Rect from{source.x, source.y, source.width, source.height};
    if (whole != m_uploads.end() && whole->second.device.texture) {
        // From the device's copy, in the screen's format already.
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(whole->second.device.texture, nullptr, &pixels, &pitch) != 0)
            return nullptr;
        SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormatFrom(
            pixels, texture.width(), texture.height(), 32, pitch, SDL_PIXELFORMAT_ARGB8888);
        const int stretched = argb ? Stretch(argb, from, scaled.surface(), texture.smooth) : -1;
        SDL_FreeSurface(argb);
        SDL_UnlockTexture(whole->second.device.texture);
        if (stretched != 0) return nullptr;
    } else {
        // Straight from the decoded pixels: a background never needs its whole copy on the
        // device. Scaled in their own format into the device's copy, then converted in place.
        const PixelBuffer& px = texture.pixels();
        SDL_Surface* rgba = WrapPixels(px);
        SDL_Surface* to = scaled.surface();
        SDL_Surface* asRgba = SDL_CreateRGBSurfaceWithFormatFrom(to->pixels, width, height, 32,
                                                                 to->pitch, SDL_PIXELFORMAT_RGBA32);
        const int stretched = rgba && asRgba ? Stretch(rgba, from, asRgba, texture.smooth) : -1;
        if (stretched == 0)
            SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, to->pixels, to->pitch,
                              SDL_PIXELFORMAT_ARGB8888, to->pixels, to->pitch);
        SDL_FreeSurface(asRgba);
        SDL_FreeSurface(rgba);
        const_cast<Texture&>(texture).ReleasePixels();
        if (stretched != 0) return nullptr;
    }
    if (tint != kNoTint) Tint(scaled.surface(), tint);
    return scaled.Keep(texture.smooth);
}

const PictureParts* DeviceTextures::Parts(SDL_Texture* copy) {
    if (!m_scales || !copy) return nullptr;
    if (auto found = m_parts.find(copy); found != m_parts.end()) return &found->second;
    void* pixels = nullptr;
    int pitch = 0, w = 0, h = 0;
    if (SDL_QueryTexture(copy, nullptr, nullptr, &w, &h) != 0 ||
        SDL_LockTexture(copy, nullptr, &pixels, &pitch) != 0)
        return nullptr;
    PictureParts& parts = m_parts[copy] = PictureParts(pixels, pitch, w, h);
    SDL_UnlockTexture(copy);
    return &parts;
}

void DeviceTextures::FreeWholeCopyOfLargePicture(uint64_t id) {
    // Unless it is drawn at its own size this frame (then BeginFrame frees it once it no
    // longer is).
    const auto found = m_uploads.find(id);
    if (found == m_uploads.end() || !found->second.large || found->second.lastDrawn >= m_frame)
        return;
    Destroy(found->second.device.texture);
    m_uploads.erase(found);
}

void DeviceTextures::ScreenResized() {
    for (auto& [key, copy] : m_scaled) copy.kept = false;
}

void DeviceTextures::BeginFrame(int64_t frame) {
    m_frame = frame;
    for (uint64_t id : Texture::TakeReleasedIds()) FreeTexture(id);
    std::unordered_set<uint64_t> scaledAlone;
    for (auto it = m_scaled.begin(); it != m_scaled.end();) {
        const ScaledCopy& copy = it->second;
        const bool stale =
            !copy.kept && frame - std::max(copy.lastDrawn, copy.firstAsked) > kScaledLifetimeFrames;
        if (copy.kept && copy.texture) scaledAlone.insert(it->first.id);
        if (stale) Destroy(copy.texture);
        it = stale ? m_scaled.erase(it) : std::next(it);
    }
    for (uint64_t id : scaledAlone)
        if (auto found = m_uploads.find(id);
            found != m_uploads.end() && frame - found->second.lastDrawn > kScaledLifetimeFrames)
            FreeWholeCopyOfLargePicture(id);
}

void DeviceTextures::FreeTexture(uint64_t id) {
    if (auto found = m_uploads.find(id); found != m_uploads.end()) {
        Destroy(found->second.device.texture);
        m_uploads.erase(found);
    }
    for (auto it = m_scaled.begin(); it != m_scaled.end();) {
        const bool gone = it->first.id == id;
        if (gone) Destroy(it->second.texture);
        it = gone ? m_scaled.erase(it) : std::next(it);
    }
}

}  // namespace platform
