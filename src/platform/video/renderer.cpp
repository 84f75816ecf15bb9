#include "platform/video/renderer.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/contain.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/video/camera.h"
#include "platform/video/draw_pass.h"
#include "platform/video/drawable.h"
#include "platform/video/texture.h"
#include "platform/video/window_backend.h"

namespace platform {

namespace {

constexpr Vector2 kDefaultScreen{1280.0f, 720.0f};

SDL_Color ToSdl(const Color& c) {
    auto byte = [](float v) { return static_cast<Uint8>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

}  // namespace

Renderer::Renderer(Engine& engine) : m_engine(engine) {
    if (auto* window = dynamic_cast<WindowBackend*>(&engine.backend())) m_sdl = window->renderer();
    if (m_sdl) SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() {
    FreeAllTextures();
    if (m_ownsRenderer) {
        SDL_DestroyRenderer(m_sdl);
        SDL_FreeSurface(m_offscreen);
    }
}

void Renderer::EnableOffscreen(int width, int height) {
    if (m_sdl && !m_ownsRenderer) return;  // a window draws into itself
    FreeAllTextures();
    if (m_ownsRenderer) {
        SDL_DestroyRenderer(m_sdl);
        SDL_FreeSurface(m_offscreen);
    }
    m_sdl = nullptr;
    m_ownsRenderer = false;
    m_offscreen = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                 SDL_PIXELFORMAT_ARGB8888);
    if (m_offscreen) m_sdl = SDL_CreateSoftwareRenderer(m_offscreen);
    if (!m_sdl) {
        Log::Error(std::string("cannot draw off screen: ") + SDL_GetError());
        SDL_FreeSurface(m_offscreen);
        m_offscreen = nullptr;
        return;
    }
    m_ownsRenderer = true;
    SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_BLEND);
}

Vector2 Renderer::screenSize() const {
    if (!m_sdl) return kDefaultScreen;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(m_sdl, &w, &h) != 0 || w <= 0 || h <= 0) return kDefaultScreen;
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Renderer::DrawFrame() {
    FreeReleasedTextures();
    if (!m_sdl) return;
    m_drawCalls = 0;
    m_clips.clear();
    SDL_RenderSetClipRect(m_sdl, nullptr);
    SDL_SetRenderDrawColor(m_sdl, 24, 28, 40, 255);
    SDL_RenderClear(m_sdl);
    if (Camera* camera = mainCamera()) {
        DrawSky(*camera);
        DrawWorld();
    }
    auto passes = m_passes;
    for (auto& [order, pass] : passes) pass->Draw(*this);
    m_clips.clear();
    SDL_RenderSetClipRect(m_sdl, nullptr);
    m_lastDrawCalls = m_drawCalls;
    m_drawnFrame = m_engine.time().frameCount;
}

void Renderer::DrawSky(const Camera& camera) {
    const Vector2 size = screenSize();
    const Vector2 corners[4] = {{0, 0}, {size.x, 0}, {size.x, size.y}, {0, size.y}};
    const Color colors[4] = {camera.backgroundTop, camera.backgroundTop, camera.backgroundBottom,
                             camera.backgroundBottom};
    DrawQuad(nullptr, corners, Rect{0, 0, 1, 1}, colors);
}

void Renderer::DrawWorld() {
    Camera& camera = *mainCamera();
    // Stable by enable order within a sorting order; a copy, since drawing may enable others.
    auto entries = m_drawables;
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.drawable->sortingOrder != b.drawable->sortingOrder ? a.drawable->sortingOrder < b.drawable->sortingOrder
                                                                    : a.order < b.order;
    });
    for (const Entry& e : entries)
        if (e.drawable->IsAlive() && e.drawable->isActiveAndEnabled())
            Contain(e.drawable, "Draw", [&] { e.drawable->Draw(*this, camera); });
}

PixelBuffer Renderer::CaptureScreen() {
    if (!m_sdl) return {};
    // A window's back buffer is undefined once presented, so the frame is drawn again; the
    // off-screen picture still holds it unless nothing was drawn this frame.
    if (!m_ownsRenderer || m_drawnFrame != m_engine.time().frameCount) DrawFrame();
    const Vector2 size = screenSize();
    PixelBuffer out(static_cast<int>(size.x), static_cast<int>(size.y), 3);
    if (SDL_RenderReadPixels(m_sdl, nullptr, SDL_PIXELFORMAT_RGB24, out.data.data(), out.stride()) != 0) {
        Log::Error(std::string("cannot read the screen: ") + SDL_GetError());
        return {};
    }
    return out;
}

void Renderer::DrawGeometry(const Texture* texture, std::span<const Vertex2D> vertices, std::span<const int> indices) {
    if (!m_sdl || vertices.empty()) return;
    m_scratch.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex2D& v = vertices[i];
        m_scratch[i] = SDL_Vertex{{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}};
    }
    SDL_Texture* device = texture ? DeviceTexture(*texture) : nullptr;
    SDL_RenderGeometry(m_sdl, device, m_scratch.data(), static_cast<int>(m_scratch.size()),
                       indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
    ++m_drawCalls;
}

void Renderer::DrawQuad(const Texture* texture, const Vector2 (&corners)[4], const Rect& uv, const Color (&colors)[4]) {
    const Vertex2D v[4] = {{corners[0], colors[0], {uv.x, uv.y}},
                           {corners[1], colors[1], {uv.xMax(), uv.y}},
                           {corners[2], colors[2], {uv.xMax(), uv.yMax()}},
                           {corners[3], colors[3], {uv.x, uv.yMax()}}};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    DrawGeometry(texture, v, kIndices);
}

void Renderer::PushClip(const Rect& screenRect) {
    m_clips.push_back(m_clips.empty() ? screenRect : m_clips.back().Intersect(screenRect));
    ApplyClip();
}

void Renderer::PopClip() {
    if (!m_clips.empty()) m_clips.pop_back();
    ApplyClip();
}

void Renderer::ApplyClip() {
    if (!m_sdl) return;
    if (m_clips.empty()) {
        SDL_RenderSetClipRect(m_sdl, nullptr);
        return;
    }
    const Rect& r = m_clips.back();
    SDL_Rect clip{static_cast<int>(r.x), static_cast<int>(r.y), std::max(0, static_cast<int>(r.width + 0.5f)),
                  std::max(0, static_cast<int>(r.height + 0.5f))};
    // An empty clip rectangle means "no clipping" to SDL; one pixel off screen hides all.
    if (clip.w == 0 || clip.h == 0) clip = SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(m_sdl, &clip);
}

SDL_Texture* Renderer::DeviceTexture(const Texture& texture) {
    DeviceCopy& copy = m_deviceTextures[texture.id()];
    if (copy.texture && copy.version == texture.version()) return copy.texture;
    const PixelBuffer& px = texture.pixels();
    if (px.empty()) return nullptr;
    int w = 0, h = 0;
    if (copy.texture) SDL_QueryTexture(copy.texture, nullptr, nullptr, &w, &h);
    if (copy.texture && (w != px.width || h != px.height)) {
        SDL_DestroyTexture(copy.texture);
        copy.texture = nullptr;
    }
    if (!copy.texture) {
        copy.texture = SDL_CreateTexture(m_sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, px.width, px.height);
        if (!copy.texture) return nullptr;
        SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(copy.texture, texture.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    SDL_UpdateTexture(copy.texture, nullptr, px.data.data(), px.stride());
    copy.version = texture.version();
    return copy.texture;
}

void Renderer::FreeReleasedTextures() {
    for (uint64_t id : Texture::TakeReleasedIds()) {
        auto found = m_deviceTextures.find(id);
        if (found == m_deviceTextures.end()) continue;
        if (found->second.texture) SDL_DestroyTexture(found->second.texture);
        m_deviceTextures.erase(found);
    }
}

void Renderer::FreeAllTextures() {
    for (auto& [id, copy] : m_deviceTextures)
        if (copy.texture) SDL_DestroyTexture(copy.texture);
    m_deviceTextures.clear();
}

void Renderer::Register(Drawable& drawable) {
    Unregister(drawable);
    m_drawables.push_back({&drawable, m_nextOrder++});
}

void Renderer::Unregister(Drawable& drawable) {
    std::erase_if(m_drawables, [&](const Entry& e) { return e.drawable == &drawable; });
}

void Renderer::RegisterCamera(Camera& camera) {
    UnregisterCamera(camera);
    m_cameras.push_back(&camera);
}

void Renderer::UnregisterCamera(Camera& camera) { std::erase(m_cameras, &camera); }

void Renderer::AddPass(DrawPass& pass, int order) {
    RemovePass(pass);
    m_passes.emplace_back(order, &pass);
    std::stable_sort(m_passes.begin(), m_passes.end(), [](auto& a, auto& b) { return a.first < b.first; });
}

void Renderer::RemovePass(DrawPass& pass) {
    std::erase_if(m_passes, [&](auto& p) { return p.second == &pass; });
}

}  // namespace platform
