/*
 * Replays one recorded game frame in bare SDL, as a yardstick for the game's own renderer. The
 * constructor turns the records into steps with their textures and vertices already converted,
 * dropping steps that a later picture hides. Draw then walks the remaining steps in recorded
 * order, which keeps conversion and picture scaling out of the repeated part. The object owns the
 * surface, the renderer and the step textures.
 */
#include "sdl_frame_anchor.h"

#include <SDL.h>

#include <cmath>

#include "platform/video/texture.h"

namespace {

using platform::DrawRecord;

// Channels are clamped to 0..1 and rounded to the nearest byte: 0.5 gives 127.5 + 0.5 = 128.
SDL_Color ToSdl(const platform::Color& c) {
    auto byte = [](float v) {
        return static_cast<Uint8>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f);
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// True when a record hides what was drawn before it: an opaque, unturned copy at full alpha that
// reaches every screen edge. Fills and triangles do not count, even when they cover the screen.
bool Covers(const DrawRecord& r, int width, int height, bool opaque) {
    return opaque && r.kind == DrawRecord::Kind::Copy && r.angle == 0.0 && r.color.a >= 1.0f &&
           r.target.x <= 0 && r.target.y <= 0 && r.target.xMax() >= static_cast<float>(width) &&
           r.target.yMax() >= static_cast<float>(height);
}

}  // namespace

SdlFrameAnchor::SdlFrameAnchor(int width, int height, const std::vector<DrawRecord>& frame) {
    m_screen = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    m_sdl = SDL_CreateSoftwareRenderer(m_screen);
    for (const DrawRecord& record : frame) {
        Step step;
        step.record = record;
        if (record.texture) step.texture = Prepare(record, step.opaque);
        if (record.kind == DrawRecord::Kind::Fill) step.opaque = record.color.a >= 1.0f;
        if (record.kind == DrawRecord::Kind::Triangles) {
            // Textured triangles are blended whatever their pixels hold. Untextured ones are
            // opaque only if each vertex has alpha 255, since colours are interpolated between
            // vertices.
            step.opaque = !record.texture;
            for (const platform::Vertex2D& v : record.vertices) {
                step.vertices.push_back(
                    SDL_Vertex{{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}});
                step.opaque = step.opaque && step.vertices.back().color.a == 255;
            }
        }
        if (Covers(record, width, height, step.opaque)) {
            // Step has no destructor that frees its texture, so the textures must go before the
            // list is cleared.
            for (Step& hidden : m_steps)
                if (hidden.texture) SDL_DestroyTexture(hidden.texture);
            m_steps.clear();
        }
        m_steps.push_back(step);
    }
}

SdlFrameAnchor::~SdlFrameAnchor() {
    for (Step& step : m_steps)
        if (step.texture) SDL_DestroyTexture(step.texture);
    // The software renderer draws into m_screen, so it has to be destroyed before the surface.
    SDL_DestroyRenderer(m_sdl);
    SDL_FreeSurface(m_screen);
}

SDL_Texture* SdlFrameAnchor::Prepare(const DrawRecord& record, bool& opaque) const {
    const platform::PixelBuffer& px = record.texture->pixels();
    // This surface borrows the picture's memory instead of copying it, so the pixels must outlive
    // it. They are only read here, which is why the const_cast does no harm.
    SDL_Surface* rgba =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(px.data.data()), px.width,
                                           px.height, 32, px.stride(), SDL_PIXELFORMAT_RGBA32);
    SDL_Rect cut{0, 0, px.width, px.height};
    int w = px.width, h = px.height;
    // Only copies are cut and scaled. Triangles keep the whole picture at its own size, because
    // their uv coordinates refer to all of it.
    if (record.kind == DrawRecord::Kind::Copy) {
        cut = SDL_Rect{record.source.x, record.source.y, record.source.width, record.source.height};
        w = static_cast<int>(std::lround(record.target.width));
        h = static_cast<int>(std::lround(record.target.height));
    }
    SDL_Surface* part =
        SDL_CreateRGBSurfaceWithFormat(0, cut.w, cut.h, 32, SDL_PIXELFORMAT_ARGB8888);
    // A surface with alpha blends by default; that would mix the pixels with the empty destination
    // instead of copying them with their alpha.
    SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(rgba, &cut, part, nullptr);
    SDL_Surface* sized = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // The linear stretch needs both surfaces in the same 32-bit format, so the blit above has to
    // convert to ARGB first.
    SDL_SoftStretchLinear(part, nullptr, sized, nullptr);
    opaque = true;
    // Steps through the alpha bytes of the whole picture, not just the cut, so one clear pixel
    // outside the source rectangle still leaves the step blended.
    for (size_t i = 3; i < px.data.size() && opaque; i += 4) opaque = px.data[i] == 255;
    // The texture gets its own copy of the pixels, so the three surfaces can be freed afterwards.
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_sdl, sized);
    SDL_FreeSurface(sized);
    SDL_FreeSurface(part);
    SDL_FreeSurface(rgba);
    return texture;
}

void SdlFrameAnchor::Draw() {
    SDL_SetRenderDrawColor(m_sdl, 0, 0, 0, 255);
    SDL_RenderClear(m_sdl);
    for (const Step& step : m_steps) {
        const DrawRecord& r = step.record;
        const SDL_Color c = ToSdl(r.color);
        // Blending is skipped only if both the step and its tint are opaque: an opaque picture
        // with tint alpha 0.5 (byte 128) still blends.
        const SDL_BlendMode blend =
            step.opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        const SDL_FRect target{r.target.x, r.target.y, r.target.width, r.target.height};
        switch (r.kind) {
            case DrawRecord::Kind::Fill:
                SDL_SetRenderDrawBlendMode(m_sdl, blend);
                SDL_SetRenderDrawColor(m_sdl, c.r, c.g, c.b, c.a);
                SDL_RenderFillRectF(m_sdl, &target);
                break;
            case DrawRecord::Kind::Copy: {
                SDL_SetTextureBlendMode(step.texture, blend);
                SDL_SetTextureColorMod(step.texture, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(step.texture, c.a);
                const int flip =
                    (r.flipX ? SDL_FLIP_HORIZONTAL : 0) | (r.flipY ? SDL_FLIP_VERTICAL : 0);
                if (r.angle == 0.0 && flip == 0)
                    SDL_RenderCopyF(m_sdl, step.texture, nullptr, &target);
                else
                    SDL_RenderCopyExF(m_sdl, step.texture, nullptr, &target, r.angle, nullptr,
                                      static_cast<SDL_RendererFlip>(flip));
                break;
            }
            case DrawRecord::Kind::Triangles:
                SDL_SetRenderDrawBlendMode(m_sdl, blend);
                // With a texture, SDL takes the blend mode from the texture and not from the
                // renderer, so it is set here too.
                if (step.texture) SDL_SetTextureBlendMode(step.texture, SDL_BLENDMODE_BLEND);
                SDL_RenderGeometry(m_sdl, step.texture, step.vertices.data(),
                                   static_cast<int>(step.vertices.size()),
                                   r.indices.empty() ? nullptr : r.indices.data(),
                                   static_cast<int>(r.indices.size()));
                break;
        }
    }
    // SDL may queue draw commands; the flush makes the drawing happen before Draw returns.
    SDL_RenderFlush(m_sdl);
}
