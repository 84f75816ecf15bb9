/*
 * Does pixel work on the CPU so that the finished pictures need no scaling or tinting when drawn.
 * Load brings a picture into 32-bit ARGB with colour not multiplied by alpha, the layout that the
 * shifts by 24, 16 and 8 below depend on. Sized and Sliced build new surfaces from it at their
 * final size, and Over merges one into another in place. Parts and SolidFrom read only alpha, both
 * through the same cell test. No state is kept between calls; each Surface frees its own pixels.
 */
#include "bare_pictures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace BarePictures {

namespace {

Uint8 Byte(float v) {
    return static_cast<Uint8>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f);
}

// Takes over `any` and frees it whether or not the conversion works. A null input gives an empty
// Surface, which Load checks for.
Surface Converted(SDL_Surface* any) {
    Surface out(any ? SDL_ConvertSurfaceFormat(any, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr);
    SDL_FreeSurface(any);
    return out;
}

void Stretch(const Surface& from, SDL_Rect source, Surface& to, SDL_Rect target) {
    // Sliced passes empty pieces when a border is zero, and negative ones when the scaled borders
    // exceed the target; both are skipped here.
    if (source.w <= 0 || source.h <= 0 || target.w <= 0 || target.h <= 0) return;
    SDL_SoftStretchLinear(from.s, &source, to.s, &target);
}

void Tint(Surface& s, platform::Color tint) {
    if (tint == platform::Color::white()) return;
    const Uint32 r = Byte(tint.r), g = Byte(tint.g), b = Byte(tint.b), a = Byte(tint.a);
    for (int y = 0; y < s.s->h; ++y) {
        Uint32* row = s.Row(y);
        for (int x = 0; x < s.s->w; ++x) {
            const Uint32 p = row[x];
            // Each channel is scaled separately and rounded down: alpha 200 under a tint alpha of
            // 128 becomes 25600 / 255 = 100. Colour isn't multiplied by alpha.
            row[x] = ((p >> 24) * a / 255) << 24 | ((p >> 16 & 255) * r / 255) << 16 |
                     ((p >> 8 & 255) * g / 255) << 8 | (p & 255) * b / 255;
        }
    }
}

void Mirror(Surface& s, bool flipX, bool flipY) {
    if (flipX)
        for (int y = 0; y < s.s->h; ++y) std::reverse(s.Row(y), s.Row(y) + s.s->w);
    if (flipY)
        for (int y = 0; y < s.s->h / 2; ++y)
            std::swap_ranges(s.Row(y), s.Row(y) + s.s->w, s.Row(s.s->h - 1 - y));
}

// 0 see-through, 1 opaque, 2 neither, for the cell at (cx, cy).
int Kind(const Surface& p, int x0, int y0, int cell) {
    bool opaque = true, clear = true;
    // Cells at the right and bottom edges are cut to the picture, so a partial cell is judged by
    // the pixels it has.
    const int x1 = std::min(p.s->w, x0 + cell), y1 = std::min(p.s->h, y0 + cell);
    for (int y = y0; y < y1; ++y) {
        const Uint32* row = p.Row(y);
        for (int x = x0; x < x1; ++x) {
            const Uint32 a = row[x] >> 24;
            opaque = opaque && a == 255;
            clear = clear && a == 0;
        }
        if (!opaque && !clear) return 2;
    }
    return clear ? 0 : opaque ? 1 : 2;
}

}  // namespace

// Sizes below 1 become 1, so a target that rounds to nothing still has a pixel to work on.
Surface::Surface(int w, int h)
    : s(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32,
                                       SDL_PIXELFORMAT_ARGB8888)) {
    SDL_FillRect(s, nullptr, 0);
}

Surface& Surface::operator=(Surface&& o) noexcept {
    // The old surface passes to `o`, whose destructor frees it.
    std::swap(s, o.s);
    return *this;
}

Surface Load(const FramePicture::Picture& picture) {
    Surface whole;
    if (!picture.file.empty()) {
        whole = Converted(IMG_Load(picture.file.c_str()));
    } else {
        const platform::PixelBuffer& px = picture.pixels;
        whole = Converted(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(px.data.data()),
                                                             px.width, px.height, 32, px.stride(),
                                                             SDL_PIXELFORMAT_RGBA32));
        // The wrapped pixels are the caller's: the conversion above copied them.
    }
    // A picture that fails to decode becomes one transparent pixel, so callers can use `s` without
    // a null check.
    if (!whole.s) return Surface(1, 1);
    const platform::TexelRect& r = picture.source;
    if (r.width <= 0 || (r.x == 0 && r.y == 0 && r.width == whole.s->w && r.height == whole.s->h))
        return whole;
    Surface cut(r.width, r.height);
    SDL_Rect from{r.x, r.y, r.width, r.height};
    // Copies the texels with their alpha as they are. Blending onto the transparent `cut` would
    // darken the colours of half-transparent pixels.
    SDL_SetSurfaceBlendMode(whole.s, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(whole.s, &from, cut.s, nullptr);
    return cut;
}

Surface Sized(const Surface& from, int w, int h, platform::Color tint, bool flipX, bool flipY) {
    Surface out(w, h);
    Stretch(from, {0, 0, from.s->w, from.s->h}, out, {0, 0, out.s->w, out.s->h});
    Tint(out, tint);
    Mirror(out, flipX, flipY);
    return out;
}

Surface Sliced(const Surface& from, const platform::SpriteBorder& b, float scale, int w, int h,
               platform::Color tint) {
    Surface out(w, h);
    const int sw = from.s->w, sh = from.s->h;
    const int us[4] = {0, static_cast<int>(b.left), sw - static_cast<int>(b.right), sw};
    const int vs[4] = {0, static_cast<int>(b.top), sh - static_cast<int>(b.bottom), sh};
    // Target cut lines: with w 100, borders of 10 and scale 0.5 they are 0, 5, 95, 100, so the
    // middle column takes up the remaining 90.
    const int xs[4] = {0, static_cast<int>(std::lround(b.left * scale)),
                       w - static_cast<int>(std::lround(b.right * scale)), w};
    const int ys[4] = {0, static_cast<int>(std::lround(b.top * scale)),
                       h - static_cast<int>(std::lround(b.bottom * scale)), h};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            Stretch(from, {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]}, out,
                    {xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]});
    Tint(out, tint);
    return out;
}

void Over(Surface& onto, const Surface& top, int x0, int y0) {
    // Clips to both pictures: with y0 = -3 drawing starts at row 3 of `top`, which lands on row 0.
    for (int y = std::max(0, -y0); y < top.s->h && y0 + y < onto.s->h; ++y) {
        const Uint32* src = top.Row(y);
        Uint32* dst = onto.Row(y0 + y);
        for (int x = std::max(0, -x0); x < top.s->w && x0 + x < onto.s->w; ++x) {
            const Uint32 s = src[x], sa = s >> 24;
            if (sa == 0) continue;
            Uint32& d = dst[x0 + x];
            if (sa == 255) {
                d = s;
                continue;
            }
            // Source alpha 128 over an opaque pixel gives da = 127 and oa = 255. `sa` is above
            // zero here, so the division by `oa` is safe from zero.
            const Uint32 da = (d >> 24) * (255 - sa) / 255, oa = sa + da;
            auto mix = [&](int shift) {
                return ((s >> shift & 255) * sa + (d >> shift & 255) * da) / oa;
            };
            d = oa << 24 | mix(16) << 16 | mix(8) << 8 | mix(0);
        }
    }
}

std::vector<Part> Parts(const Surface& picture, int cell) {
    std::vector<Part> parts;
    // Rectangles of the cell row above, by (x, width, kind): a run that repeats grows down.
    std::map<std::tuple<int, int, bool>, size_t> open;
    for (int y = 0; y < picture.s->h; y += cell) {
        const int h = std::min(cell, picture.s->h - y);
        std::map<std::tuple<int, int, bool>, size_t> next;
        int x = 0;
        while (x < picture.s->w) {
            const int kind = Kind(picture, x, y, cell);
            int end = x + cell;
            while (end < picture.s->w && Kind(picture, end, y, cell) == kind) end += cell;
            // The run grows in whole cells and may pass the edge: width 20 with cell 8 reaches 24
            // and is cut to 20.
            end = std::min(end, picture.s->w);
            if (kind != 0) {
                // Position, width and kind must all match for a run to extend the rectangle above
                // it; otherwise it starts a new one.
                const auto key = std::make_tuple(x, end - x, kind == 1);
                if (auto above = open.find(key); above != open.end()) {
                    parts[above->second].rect.h += h;
                    next[key] = above->second;
                } else {
                    next[key] = parts.size();
                    parts.push_back({SDL_Rect{x, y, end - x, h}, kind == 1});
                }
            }
            x = end;
        }
        // Only runs seen in this row stay open, so a rectangle can't continue across a gap.
        open = std::move(next);
    }
    return parts;
}

std::vector<int> SolidFrom(const Surface& picture, int cell) {
    std::vector<int> from;
    for (int x = 0; x < picture.s->w; x += cell) {
        int top = picture.s->h;
        // Starts at the last grid row, which may be partial: height 20 with cell 8 gives 19 / 8 *
        // 8 = 16. This keeps to the grid Parts uses, counted from the top.
        for (int y = (picture.s->h - 1) / cell * cell; y >= 0; y -= cell) {
            if (Kind(picture, x, y, cell) != 1) break;
            top = y;
        }
        from.push_back(top);
    }
    return from;
}

}  // namespace BarePictures
