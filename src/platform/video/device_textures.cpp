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
// picture exists beside the decoded one and the device's.
SDL_Texture* MakeReadableTexture(SDL_Renderer* sdl, const PixelBuffer& px, bool smooth) {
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
    SDL_UnlockTexture(texture);
    SDL_SetTextureScaleMode(texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return texture;
}

SDL_Texture* MakeStaticTexture(SDL_Renderer* sdl, const PixelBuffer& px, bool smooth) {
    // The GL renderers take RGBA bytes as they are (a changing text is a new texture every
    // time, so a conversion here is paid per frame); SDL converts for a renderer that cannot.
    SDL_Texture* texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             px.width, px.height);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, px.data.data(), px.stride());
    SDL_SetTextureScaleMode(texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return texture;
}

}  // namespace

std::size_t DeviceTextures::ScaledKeyHash::operator()(const ScaledKey& k) const {
    size_t h = std::hash<uint64_t>()(k.id);
    for (int v : {k.source.x, k.source.y, k.source.width, k.source.height, k.width, k.height})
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
    upload.device = {m_scales ? MakeReadableTexture(m_sdl, px, texture.smooth)
                              : MakeStaticTexture(m_sdl, px, texture.smooth),
                     texture.opaque()};
    upload.version = texture.version();
    // One copy of a picture: the device's (scaled copies are cut from it).
    if (upload.device.texture) const_cast<Texture&>(texture).ReleasePixels();
    upload.fromFile = !texture.decoded();
    return upload.device;
}

SDL_Texture* DeviceTextures::Scaled(const Texture& texture, const TexelRect& source, int width,
                                    int height) {
    if (!m_scales || width <= 0 || height <= 0 ||
        (width == source.width && height == source.height))
        return nullptr;
    ScaledCopy& copy = m_scaled[ScaledKey{texture.id(), source, width, height}];
    if (copy.texture && copy.version != texture.version()) {
        SDL_DestroyTexture(copy.texture);
        copy = ScaledCopy{};
    }
    if (!copy.texture) {
        if (copy.firstAsked == 0 || copy.version != texture.version()) {
            copy = ScaledCopy{nullptr, texture.version(), m_frame, m_frame};
            return nullptr;
        }
        if (copy.firstAsked == m_frame) return nullptr;  // asked twice in one frame: not yet stable
        copy.texture = MakeScaled(texture, source, width, height);
    }
    copy.lastDrawn = m_frame;
    return copy.texture;
}

SDL_Texture* DeviceTextures::MakeScaled(const Texture& texture, const TexelRect& source, int width,
                                        int height) {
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
        if (stretched == 0) made = MakeDeviceTexture(m_sdl, scaled, texture.smooth);
    }
    SDL_FreeSurface(scaled);
    SDL_FreeSurface(cut);
    SDL_FreeSurface(argb);
    SDL_UnlockTexture(whole);
    if (made) FreeWholeCopyOfFile(texture.id());
    return made;
}

void DeviceTextures::FreeWholeCopyOfFile(uint64_t id) {
    // A picture from a file not drawn at its own size this frame is kept as its scaled copy
    // alone, at once: the two together would be the session's peak. Another size, or a draw
    // at its own size, reads the file again.
    const auto found = m_uploads.find(id);
    if (found == m_uploads.end() || !found->second.fromFile || found->second.lastDrawn >= m_frame)
        return;
    if (found->second.device.texture) SDL_DestroyTexture(found->second.device.texture);
    m_uploads.erase(found);
}

void DeviceTextures::BeginFrame(int64_t frame) {
    m_frame = frame;
    for (uint64_t id : Texture::TakeReleasedIds()) FreeTexture(id);
    for (auto it = m_scaled.begin(); it != m_scaled.end();) {
        const ScaledCopy& copy = it->second;
        const bool stale =
            frame - std::max(copy.lastDrawn, copy.firstAsked) > kScaledLifetimeFrames;
        if (stale && copy.texture) SDL_DestroyTexture(copy.texture);
        it = stale ? m_scaled.erase(it) : std::next(it);
    }
    FreeUnscaledCopies();
}

void DeviceTextures::FreeUnscaledCopies() {
    // A picture from a file that is only drawn scaled (the sky and the layers in the software
    // renderer) keeps its scaled copies alone; another size decodes the file again.
    std::unordered_set<uint64_t> scaled;
    for (const auto& [key, copy] : m_scaled)
        if (copy.texture) scaled.insert(key.id);
    for (auto it = m_uploads.begin(); it != m_uploads.end();) {
        const Upload& upload = it->second;
        const bool unused = upload.fromFile && scaled.count(it->first) != 0 &&
                            m_frame - upload.lastDrawn > kScaledLifetimeFrames;
        if (unused && upload.device.texture) SDL_DestroyTexture(upload.device.texture);
        it = unused ? m_uploads.erase(it) : std::next(it);
    }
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
