#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "bare_pictures.h"
#include "frame_picture.h"
#include "platform/video/pixel_buffer.h"
#include "span_ground.h"

/// The anchor of the drawn-frame benchmarks: a bare SDL2 program (software renderer, same
/// screen size) drawing the picture of one game frame with the least work a good engineer
/// would do by hand. At load every picture is decoded, converted to the screen's format, cut,
/// scaled to its drawn size and tinted once; a sliced panel is put together at its size, each
/// label with its rim and shadow into one picture, the parts of a body that moves as one into
/// one picture. Each frame then copies opaque parts without blending and skips see-through
/// ones, leaves out what the ground or a nearer opaque layer hides, fills the ground as
/// flat-colour spans and never clears a screen it paints whole.
class HandDrawnFrame {
  public:
    explicit HandDrawnFrame(const FramePicture& picture);
    ~HandDrawnFrame();
    HandDrawnFrame(const HandDrawnFrame&) = delete;
    HandDrawnFrame& operator=(const HandDrawnFrame&) = delete;

    void Draw();
    /// Copies and fills the last Draw issued.
    int drawCalls() const { return m_drawCalls; }
    /// The last frame drawn (RGB, rows top to bottom).
    platform::PixelBuffer Capture() const;

  private:
    /// A picture at its drawn size, with its opaque and see-through parts.
    struct Ready {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::vector<BarePictures::Part> parts;
        std::vector<int> solidFrom;  // per grid column, see BarePictures::SolidFrom
    };
    struct Step {
        enum class Kind { Gradient, Layer, Ground, Copy, Turned, Fill };
        explicit Step(Kind k) : kind(k) {}
        Kind kind;
        Ready picture;
        SDL_Rect at{};       // Layer: the first tile; Copy: where; Fill: what
        SDL_FRect turned{};  // Turned: where before the turn
        double angle = 0.0;
        bool repeat = false;
        SDL_Color color{}, bottomColor{};
        std::unique_ptr<SpanGround> ground;
        bool clipped = false;
        SDL_Rect clip{};
        std::vector<int> horizon;  // per column strip: the row from which nearer steps hide it
    };

    /// A label's picture and where its letters sit in it.
    struct LabelArt {
        BarePictures::Surface picture;
        int lettersW = 0, lettersH = 0, left = 0, top = 0;
    };

    Ready Prepare(BarePictures::Surface surface);
    void Add(const FramePicture::Item& item);
    void AddPlaced(const FramePicture::Placed& placed);
    void AddLabel(const FramePicture::Label& label);
    void AddRigid(const FramePicture::Rigid& rigid);
    void AddTurned(BarePictures::Surface surface, SDL_FRect at, double angle);
    LabelArt LabelPicture(const FramePicture::Label& label);
    TTF_Font* Font(platform::FontStyle style, int size);

    void FindHorizons();
    void Cover(const Step& step, std::vector<int>& horizon) const;
    void DrawStep(const Step& step);
    void DrawLayer(const Step& step);
    void DrawGradient(const Step& step);
    void CopyAbove(const Step& step, const BarePictures::Part& part, int x, int y);

    int m_width = 0, m_height = 0;
    SDL_Surface* m_screen = nullptr;
    SDL_Renderer* m_sdl = nullptr;
    std::vector<Step> m_steps;
    std::map<std::pair<int, int>, TTF_Font*> m_fonts;
    int m_drawCalls = 0;
};
