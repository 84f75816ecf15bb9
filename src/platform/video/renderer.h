#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/engine_module.h"
#include "platform/video/device_textures.h"
#include "platform/video/draw_record.h"
#include "platform/video/pixel_buffer.h"
#include "platform/video/rect.h"
#include "platform/video/screen_cover.h"
#include "platform/video/vertex2d.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_FRect;
struct SDL_Rect;

namespace platform {

class Camera;
class DrawPass;
class Drawable;
class Engine;
class Texture;

/// Draws each frame (phase 7) over SDL_Renderer: the sky of the main camera, the world's
/// drawables by sorting order, then the passes over it (UI). In a window it draws into the
/// window; headless it draws only after EnableOffscreen, into a picture in memory (software
/// renderer) that screenshots and benchmarks read.
///
/// What a nearer opaque drawable hides (the ground, the solid foot of a layer) is not drawn:
/// before the world draws, each drawable adds what it covers (nearest first), and a picture
/// behind is copied only above that, the camera's background likewise; a screen painted whole
/// is not cleared first. The software renderer also copies the opaque parts of a large picture
/// without blending and skips its see-through ones.
class Renderer : public EngineModule {
  public:
    explicit Renderer(Engine& engine);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Headless only: draw every frame into a `width` x `height` picture from now on.
    void EnableOffscreen(int width, int height);
    /// True when frames are drawn somewhere (a window or an off-screen picture).
    bool hasTarget() const { return m_sdl != nullptr; }
    /// Size of the drawn frame in pixels; headless without a target, the default 1280x720.
    Vector2 screenSize() const;

    /// Starts decoding, on another thread while the frame's updates run, the pictures of what
    /// was enabled since the last frame.
    void OnFrameStart() override;
    void OnDraw() override { DrawFrame(); }
    /// Draws the whole frame now.
    void DrawFrame();
    /// The frame as drawn (RGB, no alpha, rows top to bottom); empty without a target.
    PixelBuffer CaptureScreen();

    /// Triangles in screen pixels; without indices every three vertices make one. A null
    /// texture fills with the vertex colours.
    void DrawGeometry(const Texture* texture, std::span<const Vertex2D> vertices,
                      std::span<const int> indices = {});
    /// A quad: corners top-left, top-right, bottom-right, bottom-left with their colours;
    /// `uv` is the texture rectangle in 0..1 (top-left origin; a negative size mirrors). A
    /// rectangle of one colour (turned or not) is copied as a whole picture, which every
    /// SDL renderer does far faster than triangles.
    void DrawQuad(const Texture* texture, const Vector2 (&corners)[4], const Rect& uv,
                  const Color (&colors)[4]);
    /// Rectangles of whole pixels filled with one colour, one call (opaque without blending).
    void FillRects(std::span<const PixelRect> rects, const Color& color);
    /// True when SDL fills shapes on the CPU (its software renderer): there every pixel
    /// counts, and many small fills beat one large triangle.
    bool fillsInSoftware() const { return m_software; }
    /// Has `texture` decoded and (with `upload`) handed to the drawing device, if frames are
    /// drawn, at the next FinishPreparing, so its first frame on screen does not wait for it.
    void Prepare(const Texture& texture, bool upload = true);
    /// Gets every picture asked for since the last call ready now, decoding them side by side.
    void FinishPreparing();
    /// Starts decoding `texture` on another thread at once, if frames are drawn: for a large
    /// picture the first frame of a scene still being built will show, so its decoding runs
    /// beside the rest of the building. The frame that prepares it waits for it.
    void DecodeAhead(const Texture& texture);
    /// The opaque and see-through parts of `source` of a picture at `width` x `height`, once
    /// the renderer holds it at that size; null otherwise (and outside the software renderer).
    const PictureParts* PartsOf(const Texture& texture, const TexelRect& source, int width,
                                int height);
    /// Restricts drawing to a screen rectangle (nested clips intersect) until PopClip.
    void PushClip(const Rect& screenRect);
    void PopClip();

    void Register(Drawable& drawable);
    void Unregister(Drawable& drawable);
    void RegisterCamera(Camera& camera);
    void UnregisterCamera(Camera& camera);
    Camera* mainCamera() const { return m_cameras.empty() ? nullptr : m_cameras.front(); }
    /// The world's drawables that draw now, in drawing order (tools that look at a frame).
    std::vector<const Drawable*> DrawingOrder();
    /// Passes draw after the world, lower `order` first.
    void AddPass(DrawPass& pass, int order);
    void RemovePass(DrawPass& pass);

    /// Draw calls of the last frame (a measure for benchmarks).
    int lastDrawCalls() const { return m_lastDrawCalls; }
    /// Told of every drawing operation from now on (empty: none).
    void SetRecorder(DrawRecorder recorder) { m_recorder = std::move(recorder); }

  private:
    struct Entry {
        Drawable* drawable;
        int sortingOrder;
        uint64_t order;
        bool mayCover;
    };
    struct Placement;

    void Target(SDL_Renderer* sdl, bool owned);
    /// Asks the drawables enabled since the last call for their pictures.
    void CollectNewDrawables();
    void DrawSky(const Camera& camera, const ScreenCover& cover);
    void DrawWorld(Camera& camera);
    /// Asks each drawable, nearest first, what it hides; returns the first one that shows.
    size_t FindCovers(Camera& camera);
    void SortDrawables();
    void Compact();
    void ApplyClip();
    bool CopyRectangle(const Texture* texture, const Vector2 (&corners)[4], const Rect& uv,
                       const Color& color);
    void CopyTexture(const Texture& texture, const Placement& at, const Color& color);
    /// A copy at its own size, part by part and only above what nearer drawables hide.
    void CopyParts(SDL_Texture* drawn, const DeviceTexture& device, const SDL_Rect& source,
                   const SDL_FRect& target, bool opaqueTint);
    void CopyBelowCover(SDL_Texture* drawn, const SDL_Rect& source, int x, int y);
    void FillRectangle(const Rect& rect, const Color& color);
    static bool PlaceRectangle(const Vector2 (&corners)[4], Placement& at);
    static bool PlaceTexels(const Texture& texture, const Rect& uv, Placement& at);
    void SetDrawBlend(bool opaque);

    Engine& m_engine;
    SDL_Renderer* m_sdl = nullptr;
    SDL_Surface* m_offscreen = nullptr;  // owned with m_sdl when headless
    bool m_ownsRenderer = false;
    bool m_software = false;         // SDL's software renderer rescales on every copy
    std::vector<Entry> m_drawables;  // by sorting order once m_sorted
    bool m_sorted = true;
    size_t m_emptySlots = 0;
    bool m_drawing =
        false;  // drawables that register while the world draws wait for the next frame
    uint64_t m_nextOrder = 0;
    uint64_t m_preparedBelow = 0;  // drawables registered before this have their pictures ready
    std::vector<Camera*> m_cameras;
    std::vector<std::pair<int, DrawPass*>> m_passes;
    DeviceTextures m_textures;
    std::vector<SDL_Vertex> m_scratch;
    std::vector<Rect> m_clips;
    // What nearer drawables hide, from the nearest in: drawables before `from` see `cover`.
    struct CoverStep {
        size_t from;
        ScreenCover cover;
    };
    std::vector<CoverStep> m_covers;
    const ScreenCover* m_hidden = nullptr;  // while the world draws: what hides the drawable
    struct Copying {
        const Texture* texture = nullptr;
        Color color;
    } m_copying;  // the picture CopyParts is copying, for the recorder
    std::vector<SDL_Rect> m_rects;
    std::vector<std::shared_ptr<const Texture>> m_toPrepare;
    std::vector<std::shared_ptr<const Texture>> m_toUpload;
    std::future<void> m_decoding;  // those asked for at the frame's start, decoding meanwhile
    std::vector<std::future<void>> m_decodingAhead;
    DrawRecorder m_recorder;
    int m_drawCalls = 0;
    int m_lastDrawCalls = 0;
    int64_t m_drawnFrame = -1;
    int64_t m_framesDrawn = 0;
    Vector2 m_lastScreen;
};

}  // namespace platform
