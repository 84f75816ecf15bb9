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
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(px.data.data()), px.width,
                                              px.height, 32, px.stride(), SDL_PIXELFORMAT_RGBA32);
}

// A texture that is never read back. Streaming textures can be read back in the software
// renderer (they are its own surfaces), so scaled copies are cut from them (see
// MakeReadableTexture); elsewhere a streaming texture keeps a second copy in memory.
SDL_Texture* MakeDeviceTexture(SDL_Renderer* sdl, SDL_Surface* argb, bool smooth) {
    SDL_Texture* texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, argb->w, argb->h);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, argb->pixels, argb->pitch);
    SDL_SetTextureScaleMode(texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return texture;
}

// The software renderer's own surface is written in place: no converted copy of a large
// picture exists beside the decoded one and the device's. Its parts are found on the way.
SDL_Texture* MakeReadableTexture(SDL_Renderer* sdl, const PixelBuffer& px, bool smooth,
                                 PictureParts& parts) {
    SDL_Texture* texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STREAMING, px.width, px.height);
    void* pixels = nullptr;
    int pitch = 0;
    if (!texture || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
        if (texture) SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_ConvertPixels(px.width, px.height, SDL_PIXELFORMAT_RGBA32, px.data.data(), px.stride(),
                      SDL_PIXELFORMAT_ARGB8888, pixels, pitch);
    parts = PictureParts(pixels, pitch, px.width, px.height);
    SDL_UnlockTexture(texture);
    SDL_SetTextureScaleMode(texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return texture;
}

SDL_Texture* MakeStaticTexture(SDL_Renderer* sdl, const PixelBuffer& px, bool smooth) {
    SDL_Surface* rgba = WrapPixels(px);
    SDL_Surface* argb =
        rgba ? SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_Texture* texture = argb ? MakeDeviceTexture(sdl, argb, smooth) : nullptr;
    SDL_FreeSurface(argb);
    SDL_FreeSurface(rgba);
    return texture;
}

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

}  // namespace

std::size_t DeviceTextures::ScaledKeyHash::operator()(const ScaledKey& k) const {
    size_t h = std::hash<uint64_t>()(k.id);
    for (int v : {k.source.x, k.source.y, k.source.width, k.source.height, k.width, k.height,
                  static_cast<int>(k.tint)})
        h = h * 1000003u ^ std::hash<int>()(v);
    return h;
}

void DeviceTextures::Reset(SDL_Renderer* sdl, bool scales) {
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
}

DeviceTexture DeviceTextures::Get(const Texture& texture, bool drawn) {
    Upload& upload = m_uploads[texture.id()];
    if (drawn) upload.lastDrawn = m_frame;
    if (upload.device.texture && upload.version == texture.version()) return upload.device;
    if (upload.device.texture) SDL_DestroyTexture(upload.device.texture);
    upload = Upload{};
    if (drawn) upload.lastDrawn = m_frame;
    const PixelBuffer& px = texture.pixels();
    if (px.empty() || !m_sdl) return {};
    SDL_Texture* made = m_scales ? MakeReadableTexture(m_sdl, px, texture.smooth, upload.parts)
                                 : MakeStaticTexture(m_sdl, px, texture.smooth);
    upload.device = {made, texture.opaque(), m_scales ? &upload.parts : nullptr};
    upload.version = texture.version();
    upload.large = texture.fromFile() &&
                   static_cast<int64_t>(texture.width()) * texture.height() >= kLargePicture;
    // One copy of a picture: the device's (scaled copies are cut from it).
    if (made) const_cast<Texture&>(texture).ReleasePixels();
    return upload.device;
}

DeviceTexture DeviceTextures::Scaled(const Texture& texture, const TexelRect& source, int width,
                                     int height, uint32_t tint) {
    if (!m_scales || width <= 0 || height <= 0 ||
        (width == source.width && height == source.height && tint == kNoTint))
        return {};
    ScaledCopy& copy = m_scaled[ScaledKey{texture.id(), source, width, height, tint}];
    if (copy.texture && copy.version != texture.version()) {
        SDL_DestroyTexture(copy.texture);
        copy = ScaledCopy{};
    }
    if (!copy.texture) {
        if (copy.firstAsked == 0 || copy.version != texture.version()) {
            copy = ScaledCopy{nullptr, {}, texture.version(), m_frame, m_frame, false};
            return {};
        }
        if (copy.firstAsked == m_frame) return {};  // asked twice in one frame: not yet stable
        copy.texture = MakeScaled(texture, source, width, height, tint, copy.parts);
        copy.kept = texture.fromFile() &&
                    static_cast<int64_t>(texture.width()) * texture.height() >= kLargePicture;
        if (copy.texture && copy.kept) FreeWholeCopyOfLargePicture(texture.id());
    }
    copy.lastDrawn = m_frame;
    return {copy.texture, texture.opaque(), copy.texture ? &copy.parts : nullptr};
}

SDL_Texture* DeviceTextures::MakeScaled(const Texture& texture, const TexelRect& source, int width,
                                        int height, uint32_t tint, PictureParts& parts) {
    SDL_Texture* whole = Get(texture, false).texture;
    void* pixels = nullptr;
    int pitch = 0;
    if (!whole || SDL_LockTexture(whole, nullptr, &pixels, &pitch) != 0) return nullptr;
    SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels, texture.width(), texture.height(), 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* cut = SDL_CreateRGBSurfaceWithFormat(0, source.width, source.height, 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* scaled =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* made = nullptr;
    if (argb && cut && scaled) {
        SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
        SDL_Rect from{source.x, source.y, source.width, source.height};
        SDL_BlitSurface(argb, &from, cut, nullptr);
        const int stretched = texture.smooth ? SDL_SoftStretchLinear(cut, nullptr, scaled, nullptr)
                                             : SDL_SoftStretch(cut, nullptr, scaled, nullptr);
        if (stretched == 0) {
            if (tint != kNoTint) Tint(scaled, tint);
            made = MakeDeviceTexture(m_sdl, scaled, texture.smooth);
            parts = PictureParts(scaled->pixels, scaled->pitch, width, height);
        }
    }
    SDL_FreeSurface(scaled);
    SDL_FreeSurface(cut);
    SDL_FreeSurface(argb);
    SDL_UnlockTexture(whole);
    return made;
}

void DeviceTextures::FreeWholeCopyOfLargePicture(uint64_t id) {
    // Unless it is drawn at its own size this frame (then BeginFrame frees it once it no
    // longer is).
    const auto found = m_uploads.find(id);
    if (found == m_uploads.end() || !found->second.large || found->second.lastDrawn >= m_frame)
        return;
    if (found->second.device.texture) SDL_DestroyTexture(found->second.device.texture);
    m_uploads.erase(found);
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
        if (stale && copy.texture) SDL_DestroyTexture(copy.texture);
        it = stale ? m_scaled.erase(it) : std::next(it);
    }
    for (uint64_t id : scaledAlone)
        if (auto found = m_uploads.find(id);
            found != m_uploads.end() && frame - found->second.lastDrawn > kScaledLifetimeFrames)
            FreeWholeCopyOfLargePicture(id);
}

void DeviceTextures::FreeTexture(uint64_t id) {
    if (auto found = m_uploads.find(id); found != m_uploads.end()) {
        if (found->second.device.texture) SDL_DestroyTexture(found->second.device.texture);
        m_uploads.erase(found);
    }
    for (auto it = m_scaled.begin(); it != m_scaled.end();) {
        const bool gone = it->first.id == id;
        if (gone && it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = gone ? m_scaled.erase(it) : std::next(it);
    }
}

}  // namespace platform
