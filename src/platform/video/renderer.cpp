/*
 * Draws each frame through an SDL renderer, a window's or one over an off-screen surface.
 * DrawFrame readies queued pictures, then draws the world and the passes over it. For the world,
 * FindCovers walks the sorted drawables front to back to learn what opaque ones hide, and
 * DrawWorld then draws back to front with m_hidden pointing at the cover that trims copies.
 * DrawQuad sends true rectangles to fills or copies and the rest to DrawGeometry. Texture decoding
 * may start in OnFrameStart on another thread, and DrawFrame waits for it before anything is
 * uploaded.
 */
#include "platform/video/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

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

// Stands in when there is no renderer or SDL reports no usable size, so that callers get no zero
// to divide by.
constexpr Vector2 kDefaultScreen{1280.0f, 720.0f};

// Rounds to the nearest level and pins values outside 0..1: 0.5 gives 128, 1.3 gives 255.
SDL_Color ToSdl(const Color& c) {
    auto byte = [](float v) {
        return static_cast<Uint8>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f);
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

}  // namespace

// With a window backend its renderer is borrowed, not owned. With another backend there is nothing
// to draw to until EnableOffscreen succeeds.
Renderer::Renderer(Engine& engine) : m_engine(engine) {
    if (auto* window = dynamic_cast<WindowBackend*>(&engine.backend()))
        Target(window->renderer(), false);
}

Renderer::~Renderer() {
    Target(nullptr, false);
}

// Switches to another SDL renderer, or to none. The order matters: SDL destroys a renderer's
// textures along with it, so m_textures lets go of its handles first, and the surface is freed
// only after the renderer that draws into it. A borrowed renderer is left alone.
void Renderer::Target(SDL_Renderer* sdl, bool owned) {
    m_textures.Clear();
    if (m_ownsRenderer) {
        SDL_DestroyRenderer(m_sdl);
        SDL_FreeSurface(m_offscreen);
        m_offscreen = nullptr;
    }
    m_sdl = sdl;
    m_ownsRenderer = owned;
    // Asked afresh for each target, as CopyTexture and PartsOf take other paths on SDL's software
    // renderer.
    m_software = false;
    SDL_RendererInfo info{};
    if (m_sdl && SDL_GetRendererInfo(m_sdl, &info) == 0)
        m_software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    m_textures.Reset(m_sdl, m_software);
    // Blending is the resting state: whoever switches it off with SetDrawBlend switches it back on
    // after drawing.
    if (m_sdl) SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_BLEND);
}

void Renderer::EnableOffscreen(int width, int height) {
    if (m_sdl && !m_ownsRenderer) return;  // a window draws into itself
    // An earlier off-screen target goes first, so a failure below leaves no renderer at all rather
    // than the old one.
    Target(nullptr, false);
    // Sides are at least 1, so a zero or negative size still gives a surface.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!sdl) {
        Log::Error(std::string("cannot draw off screen: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return;
    }
    // Owned from here on: the next call of Target destroys this renderer and frees the surface
    // under it.
    Target(sdl, true);
    m_offscreen = surface;
}

Vector2 Renderer::screenSize() const {
    if (!m_sdl) return kDefaultScreen;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(m_sdl, &w, &h) != 0 || w <= 0 || h <= 0) return kDefaultScreen;
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Renderer::DrawFrame() {
    // The frame count advances even without a renderer, before the early return.
    m_textures.BeginFrame(++m_framesDrawn);
    if (!m_sdl) return;
    if (const Vector2 size = screenSize(); size != m_lastScreen) {
        // A zero m_lastScreen means no size has been seen yet, so the first frame does not count
        // as a resize.
        if (m_lastScreen != Vector2{}) m_textures.ScreenResized();
        m_lastScreen = size;
    }
    // New drawables' and the passes' (the screens coming up) pictures.
    CollectNewDrawables();
    for (auto& [order, pass] : m_passes) pass->PreparePictures(*this);
    // Runs after both the drawables and the passes have queued their pictures, since it empties
    // the queue.
    FinishPreparing();
    m_drawCalls = 0;
    // A clip that was pushed and not popped does not leak into the next frame.
    m_clips.clear();
    SDL_RenderSetClipRect(m_sdl, nullptr);
    // A camera's opaque background, with what hides it, paints every pixel: no clear then.
    Camera* camera = mainCamera();
    // If either end of the gradient lets something through, the last frame would show behind it,
    // so the screen is cleared first.
    if (!camera || camera->backgroundTop.a < 1.0f || camera->backgroundBottom.a < 1.0f) {
        SDL_SetRenderDrawColor(m_sdl, 24, 28, 40, 255);
        SDL_RenderClear(m_sdl);
    }
    if (camera) DrawWorld(*camera);
    // A copy of the list, so a pass may add or remove passes while drawing without upsetting the
    // loop; the change counts from the next frame.
    auto passes = m_passes;
    for (auto& [order, pass] : passes) pass->Draw(*this);
    m_clips.clear();
    SDL_RenderSetClipRect(m_sdl, nullptr);
    m_lastDrawCalls = m_drawCalls;
    // CaptureScreen compares this with the current frame to tell whether the off-screen picture is
    // up to date.
    m_drawnFrame = m_engine.time().frameCount;
}

void Renderer::DrawSky(const Camera& camera, const ScreenCover& cover) {
    // One row fill wherever the gradient's colour changes (opaque ones without blending), and
    // only above what hides it: a blended full-screen quad costs the software renderer a third
    // of a frame.
    const Vector2 size = screenSize();
    const int height = static_cast<int>(size.y);
    const Color top = camera.backgroundTop, bottom = camera.backgroundBottom;
    auto shade = [&](int y) {
        // Half a row is added to sample the gradient at the row's centre: of 100 rows, row 0 takes
        // 0.005 and row 99 takes 0.995.
        const float t = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
        const SDL_Color c = ToSdl({top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                                   top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t});
        // Back from bytes to a Color, so two rows compare equal exactly when they would be drawn
        // in the same levels. Comparing the raw gradient would make nearly every row a band of its
        // own.
        return Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
    };
    // The loop stops at the lowest row seen in any column; strips hidden sooner are cut short one
    // by one below.
    const int rows = cover.SeenTo(0, static_cast<int>(size.x));
    Color band = shade(0);
    int bandTop = 0;
    // Runs up to and including `rows`, so the last band is flushed too; the clear colour given
    // there is a filler that is not drawn. With a change at row 3 and 5 rows in view the fills are
    // [0, 3) and [3, 5).
    for (int y = 1; y <= rows; ++y) {
        const Color next = y < rows ? shade(y) : Color::clear();
        if (y < rows && next == band) continue;
        for (int strip = 0; strip < cover.strips();) {
            // Neighbouring strips the band shows in alike go as one fill.
            const int end = std::min(y, cover.HiddenFrom(strip));
            int last = strip + 1;
            while (last < cover.strips() && std::min(y, cover.HiddenFrom(last)) == end) ++last;
            // A run of strips already hidden above this band gets no fill.
            if (end > bandTop)
                FillRectangle(
                    Rect{static_cast<float>(cover.StripLeft(strip)), static_cast<float>(bandTop),
                         static_cast<float>(cover.StripRight(last - 1) - cover.StripLeft(strip)),
                         static_cast<float>(end - bandTop)},
                    band);
            strip = last;
        }
        band = next;
        bandTop = y;
    }
}

void Renderer::SortDrawables() {
    // Register clears m_sorted, and so does DrawWorld when it meets a changed sortingOrder.
    // Unregister does not, so a sorted list may still hold empty slots and its readers must check
    // for null.
    if (m_sorted) return;
    // Empty slots go first, because the next loop follows each pointer.
    std::erase_if(m_drawables, [](const Entry& e) { return e.drawable == nullptr; });
    // The comparison uses this copy, which DrawWorld later checks against the drawable to notice a
    // change.
    for (Entry& e : m_drawables) e.sortingOrder = e.drawable->sortingOrder;
    // Stable by enable order within a sorting order.
    std::sort(m_drawables.begin(), m_drawables.end(), [](const Entry& a, const Entry& b) {
        // `order` is different for each entry, so no two compare equal and a plain sort gives a
        // fixed result.
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder
                                                : a.order < b.order;
    });
    // Sorting moved the entries, so each drawable has to learn its new slot before Unregister
    // relies on it.
    Compact();
    m_sorted = true;
}

// Goes from the nearest drawable to the farthest, adding to one cover, and returns the index
// drawing can start from. m_covers gets a snapshot each time the cover grows, so its `from` values
// fall: drawables 9 and 4 covering something leave entries for 9 and then 4, the second including
// the first.
size_t Renderer::FindCovers(Camera& camera) {
    ScreenCover cover;
    cover.Reset(screenSize());
    m_covers.clear();
    // The index is tested before it is lowered, which takes the unsigned loop down to 0 and
    // handles an empty list.
    for (size_t i = m_drawables.size(); i-- > 0;) {
        if (!m_drawables[i].mayCover) continue;
        Drawable* drawable = m_drawables[i].drawable;
        if (!drawable || !drawable->IsAlive() || !drawable->isActiveAndEnabled()) continue;
        const uint64_t before = cover.changes();
        Contain(drawable, "CoverBehind", [&] { drawable->CoverBehind(*this, camera, cover); });
        // CoverBehind may add nothing, for instance when the layer is see-through; no snapshot is
        // kept then.
        if (cover.changes() == before) continue;
        // The snapshot includes what drawable `i` itself hides, so it holds for those drawn before
        // `i` but not for `i`.
        m_covers.push_back({i, cover});
        if (cover.HidesAll()) return i;  // nothing behind it shows
    }
    return 0;
}

void Renderer::DrawWorld(Camera& camera) {
    SortDrawables();
    const size_t first = FindCovers(camera);
    ScreenCover behind;  // what hides the camera's background
    // The last snapshot has gathered all the covers, so it is the one that applies to the
    // background.
    if (m_covers.empty())
        behind.Reset(screenSize());
    else
        behind = m_covers.back().cover;
    if (!behind.HidesAll()) DrawSky(camera, behind);
    // Drawing may enable or disable drawables: the former wait at the end of the list (drawn
    // next frame, sorted), the latter leave an empty slot.
    m_drawing = true;
    // Starts at the last snapshot and steps back as drawing comes nearer. With entries for 9 and
    // 4, drawables 0 to 3 use the one from 4, drawables 4 to 8 the one from 9, and from 9 on
    // nothing is hidden.
    size_t step = m_covers.size();  // m_covers[step - 1] hides what draws before its `from`
    const size_t count = m_drawables.size();
    for (size_t i = first; i < count; ++i) {
        while (step > 0 && m_covers[step - 1].from <= i) --step;
        m_hidden = step > 0 ? &m_covers[step - 1].cover : nullptr;
        // Fetched by index each time round, since a drawable enabled during Draw can make the list
        // reallocate.
        Drawable* drawable = m_drawables[i].drawable;
        if (!drawable) continue;
        // The order is not changed in the middle of a frame: this only asks for a sort before the
        // next one.
        if (drawable->sortingOrder != m_drawables[i].sortingOrder) m_sorted = false;
        if (drawable->IsAlive() && drawable->isActiveAndEnabled())
            Contain(drawable, "Draw", [&] { drawable->Draw(*this, camera); });
    }
    // Must be null before the passes draw: they lie over the world, and CopyTexture would
    // otherwise trim their pictures by what hid the world's.
    m_hidden = nullptr;
    m_drawing = false;
}

// Lists the live, enabled drawables from back to front, with the sort and the tests DrawWorld
// uses. Covers are not consulted, so a drawable that is wholly hidden is listed as well. The
// pointers are not owned.
std::vector<const Drawable*> Renderer::DrawingOrder() {
    SortDrawables();
    std::vector<const Drawable*> order;
    for (const Entry& e : m_drawables)
        if (e.drawable && e.drawable->IsAlive() && e.drawable->isActiveAndEnabled())
            order.push_back(e.drawable);
    return order;
}

PixelBuffer Renderer::CaptureScreen() {
    if (!m_sdl) return {};
    // A window's back buffer is undefined once presented, so the frame is drawn again; the
    // off-screen picture still holds it unless nothing was drawn this frame.
    if (!m_ownsRenderer || m_drawnFrame != m_engine.time().frameCount) DrawFrame();
    const Vector2 size = screenSize();
    // Three channels to match RGB24, so a row is three times the width in bytes with no padding.
    PixelBuffer out(static_cast<int>(size.x), static_cast<int>(size.y), 3);
    if (SDL_RenderReadPixels(m_sdl, nullptr, SDL_PIXELFORMAT_RGB24, out.data.data(),
                             out.stride()) != 0) {
        Log::Error(std::string("cannot read the screen: ") + SDL_GetError());
        return {};
    }
    return out;
}

// Draws any triangles, the fallback for shapes that are not plain rectangles. m_hidden is not
// consulted here, so they are drawn even where something nearer covers them.
void Renderer::DrawGeometry(const Texture* texture, std::span<const Vertex2D> vertices,
                            std::span<const int> indices) {
    if (!m_sdl || vertices.empty()) return;
    m_scratch.resize(vertices.size());
    // Stays true only without a texture and with each vertex at full alpha, as one see-through
    // corner blends across its triangle.
    bool opaque = texture == nullptr;
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex2D& v = vertices[i];
        m_scratch[i] = SDL_Vertex{{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}};
        opaque = opaque && m_scratch[i].color.a == 255;
    }
    SDL_Texture* device = nullptr;
    if (texture) {
        const DeviceTexture copy = m_textures.Get(*texture);
        device = copy.texture;
        // SDL takes the blend mode from the texture when there is one and from the draw state
        // otherwise, so both are set.
        if (device) SDL_SetTextureBlendMode(device, SDL_BLENDMODE_BLEND);
    }
    // Opaque colour fills skip blending, which SDL's software renderer does pixel by pixel.
    SetDrawBlend(opaque);
    // Without indices SDL takes the vertices three by three, in order.
    SDL_RenderGeometry(m_sdl, device, m_scratch.data(), static_cast<int>(m_scratch.size()),
                       indices.empty() ? nullptr : indices.data(),
                       static_cast<int>(indices.size()));
    SetDrawBlend(false);
    ++m_drawCalls;
    if (m_recorder) {
        DrawRecord triangles;
        triangles.kind = DrawRecord::Kind::Triangles;
        triangles.texture = texture;
        // The recorder gets its own copies, as the spans belong to the caller.
        triangles.vertices.assign(vertices.begin(), vertices.end());
        triangles.indices.assign(indices.begin(), indices.end());
        m_recorder(triangles);
    }
}

void Renderer::SetDrawBlend(bool opaque) {
    SDL_SetRenderDrawBlendMode(m_sdl, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

// Corners run round the quad and match the picture's top left, top right, bottom right and bottom
// left. One colour throughout allows a copy or fill; a gradient needs triangles.
void Renderer::DrawQuad(const Texture* texture, const Vector2 (&corners)[4], const Rect& uv,
                        const Color (&colors)[4]) {
    if (!m_sdl) return;
    const bool oneColor =
        colors[0] == colors[1] && colors[0] == colors[2] && colors[0] == colors[3];
    // CopyRectangle answers false only before it has drawn anything, so falling through does not
    // draw the quad twice.
    if (oneColor && CopyRectangle(texture, corners, uv, colors[0])) return;
    const Vertex2D v[4] = {{corners[0], colors[0], {uv.x, uv.y}},
                           {corners[1], colors[1], {uv.xMax(), uv.y}},
                           {corners[2], colors[2], {uv.xMax(), uv.yMax()}},
                           {corners[3], colors[3], {uv.x, uv.yMax()}}};
    // Two triangles that share the diagonal from corner 0 to corner 2.
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    DrawGeometry(texture, v, kIndices);
}

/// Where a rectangular picture lands: its texels, its unturned screen rectangle, its turn
/// about the centre (degrees, clockwise on screen) and its mirroring.
struct Renderer::Placement {
    TexelRect source;
    float left, top, width, height;
    double angle;
    SDL_RendererFlip flip;
};

namespace {

constexpr float kPixelSlack = 0.01f;  // how far corners may stray from a true rectangle, in pixels

// Texture coordinates multiplied back to texels seldom land exactly: 63.9996 passes for 64, while
// 63.99 does not.
bool NearWhole(float v) {
    return std::abs(v - std::round(v)) < 1e-3f;
}

}  // namespace

// The rectangle the corners make on screen (unturned place, turn, mirrored when its sides
// run the other way round); false when they make no rectangle.
bool Renderer::PlaceRectangle(const Vector2 (&corners)[4], Placement& at) {
    const Vector2 across = corners[1] - corners[0], down = corners[3] - corners[0];
    // Zero when the fourth corner completes a parallelogram; the dot product below then makes sure
    // its sides are square to each other.
    const Vector2 opposite = corners[0] + across + down - corners[2];
    const float width = across.magnitude(), height = down.magnitude();
    if (width <= 0.0f || height <= 0.0f || opposite.magnitude() > kPixelSlack) return false;
    // The limit grows with the sides because the dot product does: at 100 by 50 it is 1.5, which
    // lets the upright side lean by about 0.015 pixels.
    if (std::abs(Vector2::Dot(across, down)) > kPixelSlack * (width + height)) return false;
    const Vector2 centre = corners[0] + (across + down) * 0.5f;
    // The unturned rectangle shares its centre with the real one, as SDL turns a copy about the
    // centre of its target.
    at.left = centre.x - width * 0.5f, at.top = centre.y - height * 0.5f;
    at.width = width, at.height = height;
    // With y running down the screen a positive angle is clockwise: a top edge pointing straight
    // down gives 90.
    at.angle = std::atan2(across.y, across.x) * 180.0 / 3.14159265358979323846;
    // The cross product is positive for a quad that is not mirrored: across (10, 0) and down (0,
    // 5) give 50. With down (0, -5) it is -50. The angle already follows `across`, so a vertical
    // flip accounts for the rest.
    at.flip = across.x * down.y - across.y * down.x < 0.0f ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    return true;
}

// The texels `uv` names, mirroring `at` where it runs backwards; false unless they are whole
// texels inside the picture (the rest is drawn as triangles, as it would sample).
bool Renderer::PlaceTexels(const Texture& texture, const Rect& uv, Placement& at) {
    const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
    float u0 = uv.x * tw, u1 = uv.xMax() * tw, v0 = uv.y * th, v1 = uv.yMax() * th;
    int flip = at.flip;
    // Toggled rather than set, because PlaceRectangle may have asked for a flip already, and two
    // mirrorings along one axis cancel out.
    if (u1 < u0) std::swap(u0, u1), flip ^= SDL_FLIP_HORIZONTAL;
    if (v1 < v0) std::swap(v0, v1), flip ^= SDL_FLIP_VERTICAL;
    at.flip = static_cast<SDL_RendererFlip>(flip);
    if (!NearWhole(u0) || !NearWhole(u1) || !NearWhole(v0) || !NearWhole(v1)) return false;
    at.source = {static_cast<int>(std::round(u0)), static_cast<int>(std::round(v0)),
                 static_cast<int>(std::round(u1 - u0)), static_cast<int>(std::round(v1 - v0))};
    return at.source.x >= 0 && at.source.y >= 0 && at.source.width > 0 && at.source.height > 0 &&
           at.source.x + at.source.width <= texture.width() &&
           at.source.y + at.source.height <= texture.height();
}

// Draws the quad as one copy or fill if it can. False means nothing was drawn and the caller must
// use triangles.
bool Renderer::CopyRectangle(const Texture* texture, const Vector2 (&corners)[4], const Rect& uv,
                             const Color& color) {
    Placement at{};
    if (!PlaceRectangle(corners, at)) return false;
    if (texture) {
        if (!PlaceTexels(*texture, uv, at)) return false;
        CopyTexture(*texture, at, color);
        return true;
    }
    // A fill has no turn or flip, so a coloured rectangle that needs either is left to the
    // triangles.
    if (std::abs(at.angle) > 1e-3 || at.flip != SDL_FLIP_NONE) return false;
    FillRectangle(Rect{at.left, at.top, at.width, at.height}, color);
    return true;
}

// Callers here have checked m_sdl already.
void Renderer::FillRectangle(const Rect& rect, const Color& color) {
    const SDL_Color c = ToSdl(color);
    // Judged by the rounded byte, so an alpha of 0.999 becomes 255 and counts as opaque.
    SetDrawBlend(c.a == 255);
    SDL_SetRenderDrawColor(m_sdl, c.r, c.g, c.b, c.a);
    const SDL_FRect fill{rect.x, rect.y, rect.width, rect.height};
    SDL_RenderFillRectF(m_sdl, &fill);
    SetDrawBlend(false);
    ++m_drawCalls;
    if (m_recorder) {
        DrawRecord record;
        record.kind = DrawRecord::Kind::Fill;
        record.target = rect;
        record.color = color;
        m_recorder(record);
    }
}

// Hands the whole list to SDL in one call, counted as one draw, while the recorder gets a separate
// fill for each rectangle. With a see-through colour the rectangles should not overlap, or the
// shared pixels are blended twice.
void Renderer::FillRects(std::span<const PixelRect> rects, const Color& color) {
    if (!m_sdl || rects.empty()) return;
    const SDL_Color c = ToSdl(color);
    m_rects.resize(rects.size());
    for (size_t i = 0; i < rects.size(); ++i)
        m_rects[i] = SDL_Rect{rects[i].x, rects[i].y, rects[i].width, rects[i].height};
    SetDrawBlend(c.a == 255);
    SDL_SetRenderDrawColor(m_sdl, c.r, c.g, c.b, c.a);
    SDL_RenderFillRects(m_sdl, m_rects.data(), static_cast<int>(m_rects.size()));
    SetDrawBlend(false);
    ++m_drawCalls;
    if (m_recorder)
        for (const PixelRect& r : rects) {
            DrawRecord record;
            record.kind = DrawRecord::Kind::Fill;
            record.target = Rect{static_cast<float>(r.x), static_cast<float>(r.y),
                                 static_cast<float>(r.width), static_cast<float>(r.height)};
            record.color = color;
            m_recorder(record);
        }
}

const PictureParts* Renderer::PartsOf(const Texture& texture, const TexelRect& source, int width,
                                      int height) {
    // Null means no parts are known, and the caller has to judge the picture as a whole.
    if (!m_software) return nullptr;
    // `width` and `height` are the size on screen. At the texels' own size the texture itself is
    // looked up, otherwise its scaled copy.
    if (width == source.width && height == source.height)
        return m_textures.Parts(m_textures.Get(texture).texture);
    return m_textures.Parts(m_textures.Scaled(texture, source, width, height).texture);
}

void Renderer::CopyTexture(const Texture& texture, const Placement& at, const Color& color) {
    const SDL_Color tint = ToSdl(color);
    // A tint that rounds to zero alpha shows nothing, so it is neither drawn, counted nor
    // recorded.
    if (tint.a == 0) return;
    DeviceTexture device;
    SDL_Rect source{at.source.x, at.source.y, at.source.width, at.source.height};
    SDL_FRect target{at.left, at.top, at.width, at.height};
    const bool turned = at.flip != SDL_FLIP_NONE || std::abs(at.angle) > 1e-3;
    if (m_software) {
        // On whole pixels, from a copy already at this size: the software renderer then copies
        // rows instead of rescaling the picture (into a temporary one) every frame. The size is
        // rounded on its own, so a picture keeps its size as it moves.
        const int w = static_cast<int>(std::lround(at.width));
        const int h = static_cast<int>(std::lround(at.height));
        // A steady tint is laid into the copy too: a modulated copy costs several times a
        // plain one.
        target = SDL_FRect{std::round(at.left), std::round(at.top), static_cast<float>(w),
                           static_cast<float>(h)};
        // Red sits in the top byte and alpha in the lowest, so opaque white packs to 0xffffffff.
        const uint32_t packed = static_cast<uint32_t>(tint.r) << 24 |
                                static_cast<uint32_t>(tint.g) << 16 |
                                static_cast<uint32_t>(tint.b) << 8 | tint.a;
        device = m_textures.Scaled(texture, at.source, w, h, packed);
        // A scaled copy holds only the source texels, so it is read from its own corner. Without
        // one, `source` keeps pointing into the full texture.
        if (device.texture) source = SDL_Rect{0, 0, w, h};
    }
    SDL_Color mod = tint;
    if (device.texture) mod = SDL_Color{255, 255, 255, 255};  // in the copy already
    // Without a scaled copy the full texture is drawn, and the tint has to come from the colour
    // and alpha modulation below.
    if (!device.texture) device = m_textures.Get(texture);
    SDL_Texture* drawn = device.texture;
    if (!drawn) return;
    // Set on each copy, even for white: modulation stays with an SDL texture, and the last draw
    // may have left another tint on it.
    SDL_SetTextureColorMod(drawn, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(drawn, mod.a);
    const bool opaqueTint = tint.a == 255;
    if (turned) {
        // A turned or mirrored picture is drawn whole; m_hidden does not trim it.
        SDL_SetTextureBlendMode(drawn, SDL_BLENDMODE_BLEND);
        SDL_RenderCopyExF(m_sdl, drawn, &source, &target, at.angle, nullptr, at.flip);
        ++m_drawCalls;
    } else if (m_software && source.w == static_cast<int>(target.w) &&
               source.h == static_cast<int>(target.h)) {
        // CopyBelowCover sees only the SDL texture, so the texture and colour for its records
        // travel in m_copying. Returning here keeps the picture from being recorded a second time
        // below.
        m_copying = {&texture, color};  // each copy it makes is recorded
        CopyParts(drawn, device, source, target, opaqueTint);
        m_copying = {};
        return;
    } else {
        // A copy that SDL has to scale is not trimmed, only dropped when all its columns are
        // hidden from its top down. With no cover, `seen` lies below the target: top 10 and height
        // 20 give 31, so it is drawn.
        const int seen = m_hidden
                             ? m_hidden->SeenTo(static_cast<int>(target.x),
                                                static_cast<int>(std::ceil(target.x + target.w)))
                             : static_cast<int>(target.y + target.h + 1.0f);
        if (static_cast<float>(seen) <= target.y) return;  // hidden whole
        // Blending may be skipped only if both picture and tint are opaque; either alone can let
        // the background through.
        SDL_SetTextureBlendMode(
            drawn, texture.opaque() && opaqueTint ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopyF(m_sdl, drawn, &source, &target);
        ++m_drawCalls;
    }
    if (m_recorder) {
        DrawRecord copy;
        copy.texture = &texture;
        copy.source = at.source;
        // On the software path this is the target after rounding to whole pixels, while the source
        // stays in the original picture's texels.
        copy.target = Rect{target.x, target.y, target.w, target.h};
        copy.angle = at.angle;
        copy.flipX = (at.flip & SDL_FLIP_HORIZONTAL) != 0;
        copy.flipY = (at.flip & SDL_FLIP_VERTICAL) != 0;
        copy.color = color;
        m_recorder(copy);
    }
}

void Renderer::CopyParts(SDL_Texture* drawn, const DeviceTexture& device, const SDL_Rect& source,
                         const SDL_FRect& target, bool opaqueTint) {
    // Where the texture's own corner would land on screen: texels starting at 16 drawn at 100 put
    // it at 84. Adding it turns a texel position into a screen position.
    const int x = static_cast<int>(target.x) - source.x, y = static_cast<int>(target.y) - source.y;
    const PictureParts* parts = m_textures.Parts(drawn);
    if (!parts) {
        // Without parts the opacity of the whole device copy decides whether to blend.
        SDL_SetTextureBlendMode(
            drawn, device.opaque && opaqueTint ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        CopyBelowCover(drawn, source, x, y);
        return;
    }
    for (const PictureParts::Part& part : parts->parts()) {
        // The part within the texels drawn.
        const int x0 = std::max(part.rect.x, source.x), y0 = std::max(part.rect.y, source.y);
        const int x1 = std::min(part.rect.x + part.rect.width, source.x + source.w);
        const int y1 = std::min(part.rect.y + part.rect.height, source.y + source.h);
        // Parts are cut from the whole texture, so some may lie outside the texels wanted here.
        if (x1 <= x0 || y1 <= y0) continue;
        // Set for each part, since opaque and mixed parts come in turn from the same SDL texture.
        SDL_SetTextureBlendMode(
            drawn, part.opaque && opaqueTint ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        CopyBelowCover(drawn, SDL_Rect{x0, y0, x1 - x0, y1 - y0}, x, y);
    }
}

// Texels `source` at their own size, `(x, y)` on screen being the texture's corner, on the
// screen and above what nearer drawables hide, in strips of columns alike.
void Renderer::CopyBelowCover(SDL_Texture* drawn, const SDL_Rect& source, int x, int y) {
    const Vector2 screen = screenSize();
    // Clipping to the screen also keeps the columns at 0 or more, so that dividing by kStrip finds
    // the right strip.
    const int x0 = std::max(0, x + source.x),
              x1 = std::min(static_cast<int>(screen.x), x + source.x + source.w);
    const int top = std::max(0, y + source.y);
    const int bottom = std::min(static_cast<int>(screen.y), y + source.y + source.h);
    if (x0 >= x1 || top >= bottom) return;
    auto seenTo = [&](int column) {
        return m_hidden ? std::min(bottom, m_hidden->HiddenFrom(column / ScreenCover::kStrip))
                        : bottom;
    };
    for (int from = x0; from < x1;) {
        const int seen = seenTo(from);
        // The first step ends at the next strip border, as the picture may begin inside a strip;
        // later steps are whole strips. Strips seen down to the same row join into one copy.
        int to =
            m_hidden ? std::min(x1, (from / ScreenCover::kStrip + 1) * ScreenCover::kStrip) : x1;
        while (to < x1 && seenTo(to) == seen) to = std::min(x1, to + ScreenCover::kStrip);
        // Where the cover starts at or above the picture's top there is nothing to copy in this
        // run.
        if (seen > top) {
            // Both rectangles have the same size, so SDL copies rows without scaling.
            const SDL_Rect texels{from - x, top - y, to - from, seen - top};
            const SDL_Rect onScreen{from, top, to - from, seen - top};
            SDL_RenderCopy(m_sdl, drawn, &texels, &onScreen);
            ++m_drawCalls;
            if (m_recorder) {
                DrawRecord copy;
                copy.texture = m_copying.texture;
                copy.source = {texels.x, texels.y, texels.w, texels.h};
                copy.target = Rect{static_cast<float>(onScreen.x), static_cast<float>(onScreen.y),
                                   static_cast<float>(onScreen.w), static_cast<float>(onScreen.h)};
                copy.color = m_copying.color;
                m_recorder(copy);
            }
        }
        from = to;
    }
}

void Renderer::PushClip(const Rect& screenRect) {
    // Cut to the clip around it, so a nested clip cannot show more than its parent: x 0 to 100,
    // then 50 to 150, leaves 50 to 100.
    m_clips.push_back(m_clips.empty() ? screenRect : m_clips.back().Intersect(screenRect));
    ApplyClip();
}

void Renderer::PopClip() {
    // With nothing pushed, an extra pop changes nothing and clipping stays off.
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
    // The corner is cut to whole pixels and the size is rounded: a width of 10.4 gives 10, and
    // 10.5 gives 11.
    SDL_Rect clip{static_cast<int>(r.x), static_cast<int>(r.y),
                  std::max(0, static_cast<int>(r.width + 0.5f)),
                  std::max(0, static_cast<int>(r.height + 0.5f))};
    // An empty clip rectangle means "no clipping" to SDL; one pixel off screen hides all.
    if (clip.w == 0 || clip.h == 0) clip = SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(m_sdl, &clip);
}

// Queues a picture for FinishPreparing. Without `upload` it is decoded only, not handed to the
// device; with it, a texture m_textures already holds is skipped.
void Renderer::Prepare(const Texture& texture, bool upload) {
    if (!m_sdl || (upload && m_textures.Holds(texture))) return;
    // The queue shares ownership, so a texture dropped by its users lives until the queue is
    // emptied. It has to be owned by a shared_ptr already, or this throws.
    auto held = texture.shared_from_this();
    m_toPrepare.push_back(held);
    if (upload) m_toUpload.push_back(std::move(held));
}

void Renderer::CollectNewDrawables() {
    // Whatever was enabled since the last frame gets its pictures ready, seen or not: a
    // course's pickups far ahead are decoded while it is laid, not when they come into view.
    if (m_preparedBelow == m_nextOrder) return;
    // Entries numbered from m_preparedBelow on were registered since the last call.
    // PreparePictures must not enable drawables, because Register would grow the list under this
    // loop.
    for (const Entry& e : m_drawables)
        if (e.order >= m_preparedBelow && e.drawable && e.drawable->IsAlive())
            Contain(e.drawable, "PreparePictures", [&] { e.drawable->PreparePictures(*this); });
    m_preparedBelow = m_nextOrder;
}

void Renderer::DecodeAhead(const Texture& texture) {
    if (!m_sdl || texture.decoded()) return;
#ifndef DORVELA_NO_THREADS
    // The future is kept because destroying one from std::async waits for its task, which would
    // block right here.
    m_decodingAhead.push_back(std::async(
        std::launch::async, [held = texture.shared_from_this()] { Texture::DecodeAll({held}); }));
#endif
}

void Renderer::OnFrameStart() {
    // Asks without waiting and drops only finished tasks, so destroying their futures does not
    // hold up the frame.
    std::erase_if(m_decodingAhead, [](const std::future<void>& f) {
        return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    // A batch still waiting to be collected blocks a new one; the `get` in FinishPreparing makes
    // m_decoding invalid again.
    if (!m_sdl || m_decoding.valid()) return;
    CollectNewDrawables();
    if (m_toPrepare.empty()) return;
#ifndef DORVELA_NO_THREADS
    // Decoded while the frame's updates run; each texture held until it is done.
    m_decoding =
        std::async(std::launch::async, [pictures = m_toPrepare] { Texture::DecodeAll(pictures); });
#endif
}

void Renderer::FinishPreparing() {
    // m_decoding is started only with a filled queue, and the queue is emptied only below, so
    // nothing is left running uncollected here.
    if (m_toPrepare.empty()) return;
    // The rest decoded side by side (beside those still decoding since the frame began), then
    // all handed to the device one by one.
    Texture::DecodeAll(m_toPrepare);
    // Has to come before the uploads, as the task may still be decoding one of these textures. It
    // also frees m_decoding for the next frame.
    if (m_decoding.valid()) m_decoding.get();
    for (const auto& texture : m_toUpload) m_textures.Prepare(*texture);
    m_toPrepare.clear();
    m_toUpload.clear();
}

void Renderer::Register(Drawable& drawable) {
    // Registering twice moves the drawable to a new slot and a new place among equals instead of
    // listing it twice.
    Unregister(drawable);
    // Waits until more than half the slots are empty, which spreads the cost over many removals.
    // While DrawWorld runs the entries must not shift, as it goes through them by index.
    if (!m_drawing && m_emptySlots > m_drawables.size() / 2) Compact();
    drawable.m_drawSlot = m_drawables.size();
    // MayCover is asked once, here: a different answer later has no effect until the drawable is
    // registered again.
    m_drawables.push_back({&drawable, drawable.sortingOrder, m_nextOrder++, drawable.MayCover()});
    m_sorted = false;
}

void Renderer::Unregister(Drawable& drawable) {
    const size_t slot = drawable.m_drawSlot;
    // The slot must point back at this drawable, so one that was not registered, or was removed
    // before, is left alone.
    if (slot >= m_drawables.size() || m_drawables[slot].drawable != &drawable) return;
    // A slot left empty, not a search through the list: a course holds thousands of drawables.
    m_drawables[slot].drawable = nullptr;
    // The largest size_t, which the range test above turns away on a second call.
    drawable.m_drawSlot = static_cast<size_t>(-1);
    ++m_emptySlots;
}

// Closes the gaps while keeping the order, then renumbers: with slot 1 of three empty, the
// drawable in slot 2 moves to 1.
void Renderer::Compact() {
    std::erase_if(m_drawables, [](const Entry& e) { return e.drawable == nullptr; });
    for (size_t i = 0; i < m_drawables.size(); ++i) m_drawables[i].drawable->m_drawSlot = i;
    m_emptySlots = 0;
}

// Registering again moves the camera to the end of the list. Only its address is kept, so it must
// be unregistered before it is destroyed.
void Renderer::RegisterCamera(Camera& camera) {
    UnregisterCamera(camera);
    m_cameras.push_back(&camera);
}

void Renderer::UnregisterCamera(Camera& camera) {
    std::erase(m_cameras, &camera);
}

// Adding a pass again changes its order rather than drawing it twice. Lower orders draw first, and
// passes of equal order keep the sequence in which they were added. The pass is not owned, so it
// has to be removed before it goes away.
void Renderer::AddPass(DrawPass& pass, int order) {
    RemovePass(pass);
    m_passes.emplace_back(order, &pass);
    std::stable_sort(m_passes.begin(), m_passes.end(),
                     [](auto& a, auto& b) { return a.first < b.first; });
}

void Renderer::RemovePass(DrawPass& pass) {
    std::erase_if(m_passes, [&](auto& p) { return p.second == &pass; });
}

}  // namespace platform
