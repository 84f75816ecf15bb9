#pragma once

#include <SDL.h>

#include <vector>

#include "frame_picture.h"

/// Picture work a hand-written SDL program does once, at load: surfaces in the screen's format
/// (ARGB8888), cut, scaled, tinted, mirrored and laid over one another, and the parts of a
/// picture that are opaque, see-through or neither.
namespace BarePictures {

/// An ARGB8888 surface owned by its holder.
struct Surface {
    SDL_Surface* s = nullptr;
    Surface() = default;
    explicit Surface(SDL_Surface* owned) : s(owned) {}
    Surface(int w, int h);  // cleared to transparent
    ~Surface() { SDL_FreeSurface(s); }
    Surface(Surface&& o) noexcept : s(o.s) { o.s = nullptr; }
    Surface& operator=(Surface&& o) noexcept;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    Uint32* Row(int y) const {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    }
};

/// The picture's texels, decoded from its file (or taken from its pixels).
Surface Load(const FramePicture::Picture& picture);
/// `from` scaled to `w` x `h` (linear filtering), then tinted, mirrored as asked.
Surface Sized(const Surface& from, int w, int h, platform::Color tint, bool flipX = false,
              bool flipY = false);
/// A sliced picture at `w` x `h`: corners and edges keep `scale` times their size.
Surface Sliced(const Surface& from, const platform::SpriteBorder& border, float scale, int w, int h,
               platform::Color tint);
/// Lays `top` over `onto` at (x, y), as a blend of see-through pictures does.
void Over(Surface& onto, const Surface& top, int x, int y);

/// A rectangle of a picture and whether every pixel in it is opaque (those are copied without
/// blending); see-through rectangles are left out.
struct Part {
    SDL_Rect rect;
    bool opaque;
};
/// The picture cut into opaque and partly see-through rectangles on a grid of `cell` pixels,
/// neighbours of one kind joined.
std::vector<Part> Parts(const Surface& picture, int cell);
/// Per grid column of `cell` pixels: the row from which down to the bottom edge every cell is
/// opaque (the height when the bottom row is not).
std::vector<int> SolidFrom(const Surface& picture, int cell);

}  // namespace BarePictures
