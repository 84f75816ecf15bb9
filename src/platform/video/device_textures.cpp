/*
 * Keeps the device copies of textures that drawing needs: one full-size upload per texture id in
 * m_uploads and, when m_scales is set, copies already cut and stretched to a drawn size in
 * m_scaled. Get uploads a texture again when its version has moved on, and Scaled builds its
 * copies from what Get returns. BeginFrame has to come before a frame's draws with a rising
 * number, because m_frame stamps each use and the age checks count from those stamps. Until Reset
 * has supplied a renderer, Get returns an empty result.
 */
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

// Streaming textures can be read back in the software renderer (they are its own surfaces),
// so scaled copies are cut from them; elsewhere a streaming texture keeps a second copy in
// memory, so there they are static.
SDL_Texture* MakeDeviceTexture(SDL_Renderer* sdl, SDL_Surface* argb, bool smooth, bool readable) {
    SDL_Texture* texture = SDL_CreateTexture(
        sdl, SDL_PIXELFORMAT_ARGB8888,
        readable ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, argb->w, argb->h);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, argb->pixels, argb->pitch);
    SDL_SetTextureScaleMode(texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return texture;
}

}  // namespace

std::size_t DeviceTextures::ScaledKeyHash::operator()(const ScaledKey& k) const {
    // Covers the same fields as ScaledKey's comparison, so equal keys hash alike. Each step
    // multiplies before mixing in the next value, which makes order count: 64 x 32 and 32 x 64
    // take different paths.
    size_t h = std::hash<uint64_t>()(k.id);
    for (int v : {k.source.x, k.source.y, k.source.width, k.source.height, k.width, k.height})
        h = h * 1000003u ^ std::hash<int>()(v);
    return h;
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
}

DeviceTexture DeviceTextures::Get(const Texture& texture, bool drawn) {
    Upload& upload = m_uploads[texture.id()];
    // Stamped before the early return, so that a reused copy counts as drawn too.
    if (drawn) upload.lastDrawn = m_frame;
    if (upload.device.texture && upload.version == texture.version()) return upload.device;
    if (upload.device.texture) SDL_DestroyTexture(upload.device.texture);
    // This wipes lastDrawn as well, hence the second stamp below. An upload asked for only to cut
    // from keeps 0 and so counts as long undrawn.
    upload = Upload{};
    if (drawn) upload.lastDrawn = m_frame;
    const PixelBuffer& px = texture.pixels();
    if (px.empty() || !m_sdl) return {};
    SDL_Surface* rgba = WrapPixels(px);
    SDL_Surface* argb =
        rgba ? SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (argb)
        upload.device = {MakeDeviceTexture(m_sdl, argb, texture.smooth, m_scales),
                         texture.opaque()};
    // Both surfaces go before ReleasePixels, because `rgba` points into the texture's own bytes.
    // Either may be null, which SDL_FreeSurface accepts.
    SDL_FreeSurface(argb);
    SDL_FreeSurface(rgba);
    // Set even when the upload failed; the reuse test above also wants a texture, so a failed
    // upload is tried again on the next call.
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
    // A copy of older pixels is dropped, and the emptied entry starts the two-frame wait afresh.
    if (copy.texture && copy.version != texture.version()) {
        SDL_DestroyTexture(copy.texture);
        copy = ScaledCopy{};
    }
    if (!copy.texture) {
        // First asked in frame 10, a size is only noted here; a second request in frame 10 also
        // gets null, and one in frame 11 makes the copy. Zero stands for not asked yet, so a
        // request made in frame 0 is noted again in the next frame.
        if (copy.firstAsked == 0 || copy.version != texture.version()) {
            copy = ScaledCopy{nullptr, texture.version(), m_frame, m_frame};
            return nullptr;
        }
        if (copy.firstAsked == m_frame) return nullptr;  // asked twice in one frame: not yet stable
        copy.texture = MakeScaled(texture, source, width, height);
    }
    // Stamped even if MakeScaled failed, so the entry stays and the next request tries again.
    copy.lastDrawn = m_frame;
    return copy.texture;
}

SDL_Texture* DeviceTextures::MakeScaled(const Texture& texture, const TexelRect& source, int width,
                                        int height) {
    // Passing false keeps cutting from counting as drawing; otherwise FreeUnscaledCopies would see
    // the full-size copy as in use.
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
        // Without this the blit would blend the picture into the empty `cut` instead of copying
        // its colour and alpha unchanged.
        SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
        SDL_Rect from{source.x, source.y, source.width, source.height};
        // The source rectangle is cut out first so that linear stretching cannot mix in texels
        // from beyond its edge, such as a neighbouring sprite.
        SDL_BlitSurface(argb, &from, cut, nullptr);
        const int stretched = texture.smooth ? SDL_SoftStretchLinear(cut, nullptr, scaled, nullptr)
                                             : SDL_SoftStretch(cut, nullptr, scaled, nullptr);
        if (stretched == 0) made = MakeDeviceTexture(m_sdl, scaled, texture.smooth, false);
    }
    SDL_FreeSurface(scaled);
    SDL_FreeSurface(cut);
    // `argb` borrows the locked pixels, so it is freed before the unlock.
    SDL_FreeSurface(argb);
    SDL_UnlockTexture(whole);
    return made;
}

void DeviceTextures::BeginFrame(int64_t frame) {
    m_frame = frame;
    for (uint64_t id : Texture::TakeReleasedIds()) FreeTexture(id);
    for (auto it = m_scaled.begin(); it != m_scaled.end();) {
        const ScaledCopy& copy = it->second;
        // A copy last drawn in frame 100 survives frame 130 (age 30) and goes in frame 131. An
        // entry still waiting for its second frame ages the same way.
        const bool stale =
            frame - std::max(copy.lastDrawn, copy.firstAsked) > kScaledLifetimeFrames;
        if (stale && copy.texture) SDL_DestroyTexture(copy.texture);
        it = stale ? m_scaled.erase(it) : std::next(it);
    }
    // Runs after the purge, so a scaled copy freed just now no longer justifies dropping its
    // full-size upload.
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
        // Uploads whose pixels did not come from a file stay whatever their age, as those pixels
        // could not be read again.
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
    // The id is only one part of the key and a texture may have copies in several sizes, so the
    // whole map is walked.
    for (auto it = m_scaled.begin(); it != m_scaled.end();) {
        const bool gone = it->first.id == id;
        if (gone && it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = gone ? m_scaled.erase(it) : std::next(it);
    }
}

}  // namespace platform
