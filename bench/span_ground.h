#pragma once

#include <SDL.h>

#include <vector>

#include "frame_picture.h"

/// The ground of a frame filled the way a hand-written program fills it: flat-colour row spans
/// and rectangles, one colour per shade of its body and of its band, each shade one fill call,
/// clipped to the screen, nothing blended. The spans are worked out every frame, as they are
/// for a ground that scrolls.
class SpanGround {
  public:
    /// Channel levels one shade spans: the shades stay within one level of the true gradient.
    static constexpr int kLevelsPerShade = 2;

    explicit SpanGround(const FramePicture::Ground& ground);
    /// Fills this frame's spans; returns the fill calls made.
    int Fill(SDL_Renderer* sdl, int width, int height);
    /// The screen row from which the ground hides everything down to its bottom, for the
    /// columns [x0, x1); `height` when it does not span them.
    int CoversFrom(int x0, int x1, int height) const;

  private:
    struct Shades {
        std::vector<SDL_Color> colors;
        std::vector<std::vector<SDL_Rect>> spans;
    };
    static Shades Make(platform::Color from, platform::Color to);
    void Segment(size_t i, int width, int rows);
    static void Trapezoid(int c0, int c1, float tA, float tB, float uA, float uB, int rows,
                          std::vector<SDL_Rect>& out);

    FramePicture::Ground m_ground;
    std::vector<float> m_band;  // the band's height under each point of the line
    Shades m_body, m_edge;
};
