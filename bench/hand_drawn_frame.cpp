/*
 * Redraws a FramePicture with SDL's software renderer in few, cheap copies. The constructor turns
 * each item into a step, with pictures already scaled, tinted and uploaded and labels already
 * rendered, so drawing needs no loading or layout. Draw first calls FindHorizons, which walks the
 * steps front to back and notes, per strip of columns, the row from which nearer ground and layers
 * hide what is behind. It then runs the steps back to front, and gradients and layers stop at
 * those rows. Step order is therefore both the painting order and the basis for what may be
 * skipped. Capture reads the finished pixels back.
 */
#include "hand_drawn_frame.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

namespace {

using BarePictures::Surface;

// Pictures are cut into opaque and see-through parts on this grid; hidden rows are found per
// strip of this many screen columns.
constexpr int kCell = 32;
// Cover works out which cells of a tile lie under a strip, so this need not match kCell and tiles
// need not line up with strips.
constexpr int kStrip = 32;
// Pictures smaller than this many pixels are copied whole.
constexpr int kCutArea = 128 * 128;
constexpr double kRadians = 3.14159265358979323846 / 180.0;

Uint8 Byte(float v) {
    return static_cast<Uint8>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f);
}

SDL_Color ToSdl(platform::Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

int Round(float v) {
    return static_cast<int>(std::lround(v));
}

// With y running down, a positive angle turns clockwise, the same sense as the angles in
// FramePicture. Turning (20, 0) by 90 degrees gives (0, 20).
platform::Vector2 Turn(platform::Vector2 v, double degrees) {
    const auto c = static_cast<float>(std::cos(degrees * kRadians));
    const auto s = static_cast<float>(std::sin(degrees * kRadians));
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A label's coverage (white letters on clear) in `color`.
Surface Colored(const Surface& mask, platform::Color color) {
    // The mask's top byte is its coverage. It is scaled by the colour's alpha, so coverage 128 at
    // alpha 128 gives 128 * 128 / 255 = 64, and the mask's own red, green and blue are ignored.
    Surface out(mask.s->w, mask.s->h);
    const Uint32 rgb = static_cast<Uint32>(Byte(color.r)) << 16 |
                       static_cast<Uint32>(Byte(color.g)) << 8 | Byte(color.b);
    const Uint32 alpha = Byte(color.a);
    for (int y = 0; y < mask.s->h; ++y)
        for (int x = 0; x < mask.s->w; ++x)
            out.Row(y)[x] = ((mask.Row(y)[x] >> 24) * alpha / 255) << 24 | rgb;
    return out;
}

}  // namespace

// SDL_ttf must be started before the items are added, because labels open fonts, and the renderer
// must exist because Prepare creates textures with it.
HandDrawnFrame::HandDrawnFrame(const FramePicture& picture)
    : m_width(picture.width), m_height(picture.height) {
    TTF_Init();
    m_screen = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_ARGB8888);
    m_sdl = SDL_CreateSoftwareRenderer(m_screen);
    for (const FramePicture::Item& item : picture.items) Add(item);
}

// The order matters: textures go before the renderer that owns them, fonts before SDL_ttf shuts
// down, and the renderer before the surface it draws into.
HandDrawnFrame::~HandDrawnFrame() {
    for (Step& step : m_steps)
        if (step.picture.texture) SDL_DestroyTexture(step.picture.texture);
    for (auto& [key, font] : m_fonts) TTF_CloseFont(font);
    TTF_Quit();
    SDL_DestroyRenderer(m_sdl);
    SDL_FreeSurface(m_screen);
}

// Uploads a surface at its final size and notes which parts are opaque. The texture has its own
// copy of the pixels, so the surface may go once this returns.
HandDrawnFrame::Ready HandDrawnFrame::Prepare(Surface surface) {
    Ready ready;
    ready.w = surface.s->w;
    ready.h = surface.s->h;
    ready.texture = SDL_CreateTextureFromSurface(m_sdl, surface.s);
    SDL_SetTextureScaleMode(ready.texture, SDL_ScaleModeLinear);  // smooth when turned
    // At 128 by 128 a picture is cut into parts; at 127 by 128 it is one part. solidFrom is filled
    // for cut pictures alone, and Cover takes an empty one to mean that the picture hides nothing.
    if (ready.w * ready.h >= kCutArea) {
        ready.parts = BarePictures::Parts(surface, kCell);
        ready.solidFrom = BarePictures::SolidFrom(surface, kCell);
    } else {
        // A small picture is one copy: cutting it would cost more calls than it saves.
        bool opaque = true;
        // Both loops stop at the first pixel that is not fully opaque.
        for (int y = 0; y < ready.h && opaque; ++y)
            for (int x = 0; x < ready.w && opaque; ++x) opaque = surface.Row(y)[x] >> 24 == 255;
        ready.parts = {{SDL_Rect{0, 0, ready.w, ready.h}, opaque}};
    }
    return ready;
}

// Adds steps in item order, which FindHorizons and Draw rely on. Items whose size rounds to
// nothing may add no step.
void HandDrawnFrame::Add(const FramePicture::Item& item) {
    if (auto* g = std::get_if<FramePicture::Gradient>(&item)) {
        Step step(Step::Kind::Gradient);
        step.color = ToSdl(g->top);
        step.bottomColor = ToSdl(g->bottom);
        m_steps.push_back(std::move(step));
    } else if (auto* layer = std::get_if<FramePicture::Layer>(&item)) {
        Step step(Step::Kind::Layer);
        // The tile gets a whole number of pixels, and repeats are spaced by that same width, so
        // neighbouring tiles meet without gaps.
        const int w = Round(layer->rect.width), h = Round(layer->rect.height);
        // Besides having nothing to show, an empty tile would make Cover and DrawLayer divide by
        // zero.
        if (w <= 0 || h <= 0) return;
        step.picture =
            Prepare(BarePictures::Sized(BarePictures::Load(layer->picture), w, h, layer->tint));
        step.at = SDL_Rect{Round(layer->rect.x), Round(layer->rect.y), w, h};
        step.repeat = layer->repeat;
        m_steps.push_back(std::move(step));
    } else if (auto* ground = std::get_if<FramePicture::Ground>(&item)) {
        Step step(Step::Kind::Ground);
        step.ground = std::make_unique<SpanGround>(*ground);
        m_steps.push_back(std::move(step));
    } else if (auto* placed = std::get_if<FramePicture::Placed>(&item)) {
        AddPlaced(*placed);
    } else if (auto* label = std::get_if<FramePicture::Label>(&item)) {
        AddLabel(*label);
    } else if (auto* rigid = std::get_if<FramePicture::Rigid>(&item)) {
        AddRigid(*rigid);
    }
}

// Chooses one of three ways: a plain fill without a picture, a turned copy, or a straight copy of
// a picture already scaled to its final size.
void HandDrawnFrame::AddPlaced(const FramePicture::Placed& placed) {
    const platform::Rect& r = placed.rect;
    Step step(Step::Kind::Copy);
    step.clipped = placed.clipped;
    step.clip = SDL_Rect{Round(placed.clip.x), Round(placed.clip.y), Round(placed.clip.width),
                         Round(placed.clip.height)};
    if (!placed.hasPicture) {
        step.kind = Step::Kind::Fill;
        step.at = SDL_Rect{Round(r.x), Round(r.y), Round(r.width), Round(r.height)};
        step.color = ToSdl(placed.tint);
        step.bottomColor = ToSdl(placed.bottomTint);
        m_steps.push_back(std::move(step));
        return;
    }
    const int w = Round(r.width), h = Round(r.height);
    if (w <= 0 || h <= 0) return;
    const Surface whole = BarePictures::Load(placed.picture);
    // Angles within a thousandth of a degree count as straight. Those pictures are copied pixel
    // for pixel in parts, which is cheaper than a turned copy.
    if (std::abs(placed.angle) > 1e-3) {
        AddTurned(BarePictures::Sized(whole, w, h, placed.tint, placed.flipX, placed.flipY),
                  SDL_FRect{r.x, r.y, r.width, r.height}, placed.angle);
        return;
    }
    // Slicing has to happen here, with the final size known, so that the borders keep their scale
    // and the middle takes up the rest.
    Surface sized =
        placed.sliced
            ? BarePictures::Sliced(whole, placed.border, placed.borderScale, w, h, placed.tint)
            : BarePictures::Sized(whole, w, h, placed.tint, placed.flipX, placed.flipY);
    step.picture = Prepare(std::move(sized));
    step.at = SDL_Rect{Round(r.x), Round(r.y), w, h};
    m_steps.push_back(std::move(step));
}

// The target stays in floats, so a turned picture can sit between whole pixels, unlike the rounded
// straight copies.
void HandDrawnFrame::AddTurned(Surface surface, SDL_FRect at, double angle) {
    Step step(Step::Kind::Turned);
    step.picture = Prepare(std::move(surface));
    step.turned = at;
    step.angle = angle;
    m_steps.push_back(std::move(step));
}

// The parts composed once, unturned, round the first part's centre; drawn turned as one.
void HandDrawnFrame::AddRigid(const FramePicture::Rigid& rigid) {
    if (rigid.parts.empty()) return;
    // The first part's angle stands for the group. The parts' own angles are not read, so they are
    // expected to share it.
    const double angle = rigid.parts.front().angle;
    const platform::Vector2 origin = rigid.parts.front().rect.center();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    std::vector<platform::Vector2> centres;
    for (const FramePicture::Placed& part : rigid.parts) {
        // Turns each centre back round the origin to find its place in the upright body. For a
        // turn of 90 degrees, a part 20 below the origin, (0, 20), goes to (20, 0). Half the
        // part's size to each side then widens the bounds.
        centres.push_back(Turn(part.rect.center() - origin, -angle));
        x0 = std::min(x0, centres.back().x - part.rect.width * 0.5f);
        x1 = std::max(x1, centres.back().x + part.rect.width * 0.5f);
        y0 = std::min(y0, centres.back().y - part.rect.height * 0.5f);
        y1 = std::max(y1, centres.back().y + part.rect.height * 0.5f);
    }
    // Rounded up so a fraction of a pixel at the right or bottom still has room.
    Surface body(static_cast<int>(std::ceil(x1 - x0)), static_cast<int>(std::ceil(y1 - y0)));
    for (size_t i = 0; i < rigid.parts.size(); ++i) {
        const FramePicture::Placed& part = rigid.parts[i];
        // A part without a picture is not drawn but still has its entry in centres, so i matches
        // in both lists.
        if (!part.hasPicture) continue;
        const Surface sized =
            BarePictures::Sized(BarePictures::Load(part.picture), Round(part.rect.width),
                                Round(part.rect.height), part.tint, part.flipX, part.flipY);
        // Subtracting x0 and y0 moves the bounds' top-left corner to pixel (0, 0) of the body.
        BarePictures::Over(body, sized, Round(centres[i].x - part.rect.width * 0.5f - x0),
                           Round(centres[i].y - part.rect.height * 0.5f - y0));
    }
    const float w = static_cast<float>(body.s->w), h = static_cast<float>(body.s->h);
    // The centre comes from the body's rounded-up size, not from x1 - x0, so its pixel (0, 0)
    // still stands for (x0, y0). It is turned forward again because the drawing turns the body
    // round its own centre, which need not be the first part's.
    const platform::Vector2 centre = origin + Turn({x0 + w * 0.5f, y0 + h * 0.5f}, angle);
    AddTurned(std::move(body), SDL_FRect{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h}, angle);
}

// Opens a font once per style and size and keeps it until the destructor. The reference points
// into the map, so assigning to it fills the entry; after a failed open the entry stays null and
// the next call tries again.
TTF_Font* HandDrawnFrame::Font(platform::FontStyle style, int size) {
    TTF_Font*& font = m_fonts[{static_cast<int>(style), size}];
    if (!font) {
        font = TTF_OpenFont(platform::FontLibrary::FontFile(style).string().c_str(), size);
        if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    return font;
}

// The label's lines in white, its rim and its shadow laid into one picture.
HandDrawnFrame::LabelArt HandDrawnFrame::LabelPicture(const FramePicture::Label& label) {
    LabelArt art;
    TTF_Font* font = Font(label.style, label.pixelSize);
    // The art is still without a surface here, and AddLabel takes that as nothing to draw.
    if (!font) return art;
    std::vector<std::string> lines;
    std::istringstream paragraphs(label.text);
    for (std::string paragraph; std::getline(paragraphs, paragraph);) {
        std::istringstream words(paragraph);
        std::string line;
        // Lines are filled word by word, which also turns runs of spaces into single ones.
        for (std::string word; words >> word;) {
            const std::string longer = line.empty() ? word : line + " " + word;
            int w = 0, h = 0;
            TTF_SizeUTF8(font, longer.c_str(), &w, &h);
            // With a width of 100, if "one two" measures 80 and "one two three" 120, the line ends
            // after "two". A single word wider than the limit stays whole on its own line, because
            // an empty line never breaks.
            if (!line.empty() && label.wrapWidth > 0 && static_cast<float>(w) > label.wrapWidth) {
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
            }
        }
        // Pushed for an empty paragraph too, so blank lines keep their height.
        lines.push_back(line);
    }
    const int skip = TTF_FontLineSkip(font);
    // At least one pixel, so a tiny spacing cannot stack lines on the same row or send them
    // upwards.
    const int step = std::max(1, Round(static_cast<float>(skip) * label.lineSpacing));
    std::vector<Surface> rendered;
    int width = 1;
    for (const std::string& line : lines) {
        SDL_Surface* s = line.empty()
                             ? nullptr
                             : TTF_RenderUTF8_Blended(font, line.c_str(), {255, 255, 255, 255});
        rendered.emplace_back(
            s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0)
              : SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888));
        SDL_FreeSurface(s);
        width = std::max(width, rendered.back().s->w);
    }
    // The last line takes its full height and the others one step: three lines with skip 20 and
    // step 30 need 2 * 30 + 20 = 80 rows. This counts on at least one line; Capturer drops empty
    // texts.
    Surface mask(width, step * (static_cast<int>(lines.size()) - 1) + skip);
    for (size_t i = 0; i < rendered.size(); ++i)
        BarePictures::Over(mask, rendered[i], Round((width - rendered[i].s->w) * label.alignX),
                           static_cast<int>(i) * step);
    const int rim = static_cast<int>(std::ceil(label.outline));
    const int sx = Round(label.shadow.x), sy = Round(label.shadow.y);
    // Each side gets room for the rim or the shadow, whichever reaches further. With a rim of 2
    // and a shadow 5 to the right, the left margin is max(2, -5) = 2 and the right one max(2, 5) =
    // 5.
    art.left = std::max(rim, -sx), art.top = std::max(rim, -sy);
    art.lettersW = mask.s->w, art.lettersH = mask.s->h;
    art.picture =
        Surface(mask.s->w + art.left + std::max(rim, sx), mask.s->h + art.top + std::max(rim, sy));
    // Shadow, rim and letters are laid down in this order, so the letters end up on top.
    if (label.shadowColor.a > 0.0f)
        BarePictures::Over(art.picture, Colored(mask, label.shadowColor), art.left + sx,
                           art.top + sy);
    if (rim > 0) {
        const Surface ring = Colored(mask, label.outlineColor);
        // The rim is the mask stamped in the eight directions around the letters. The middle
        // position is left out, since the letters go there.
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (dx != 0 || dy != 0)
                    BarePictures::Over(art.picture, ring, art.left + Round(dx * label.outline),
                                       art.top + Round(dy * label.outline));
    }
    BarePictures::Over(art.picture, Colored(mask, label.color), art.left, art.top);
    return art;
}

// Places the letters in the box by the alignment fractions, then turns the art into a straight or
// a turned step.
void HandDrawnFrame::AddLabel(const FramePicture::Label& label) {
    if (label.pixelSize <= 0) return;
    LabelArt art = LabelPicture(label);
    if (!art.picture.s) return;
    const platform::Rect& box = label.box;
    // Alignment uses the letters' size without margins, so a rim or shadow does not shift the
    // text. In a box at 100 and 200 wide, letters 80 wide at 0.5 start at 160, and a left margin
    // of 2 puts the art at 158. A box of zero width gives 100 - 40 = 60, centred on the point.
    const int x =
        Round(box.x + (box.width - static_cast<float>(art.lettersW)) * label.alignX) - art.left;
    const int y =
        Round(box.y + (box.height - static_cast<float>(art.lettersH)) * label.alignY) - art.top;
    // Read before the picture is moved away below.
    const int w = art.picture.s->w, h = art.picture.s->h;
    if (std::abs(label.angle) > 1e-3) {
        AddTurned(std::move(art.picture),
                  SDL_FRect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                            static_cast<float>(h)},
                  label.angle);
        return;
    }
    Step step(Step::Kind::Copy);
    step.at = SDL_Rect{x, y, w, h};
    step.picture = Prepare(std::move(art.picture));
    step.clipped = label.clipped;
    step.clip = SDL_Rect{Round(label.clip.x), Round(label.clip.y), Round(label.clip.width),
                         Round(label.clip.height)};
    m_steps.push_back(std::move(step));
}

// What a step hides from the steps behind it: the rows from which it is opaque down to the
// row the steps in front of it already hide, per strip of columns.
void HandDrawnFrame::Cover(const Step& step, std::vector<int>& horizon) const {
    // Each strip's value can just move up, through std::min, so steps add to the cover and never
    // uncover anything.
    for (size_t i = 0; i < horizon.size(); ++i) {
        const int x0 = static_cast<int>(i) * kStrip, x1 = std::min(m_width, x0 + kStrip);
        if (step.kind == Step::Kind::Ground) {
            horizon[i] = std::min(horizon[i], step.ground->CoversFrom(x0, x1, m_height));
            continue;
        }
        const Ready& p = step.picture;
        // Copies, fills and turned pictures are not counted as cover, nor are layers too small to
        // have been cut.
        if (step.kind != Step::Kind::Layer || p.solidFrom.empty()) continue;
        const int bottom = step.at.y + p.h;
        // Cover has to be unbroken down to the known horizon. With the horizon at 500, a layer
        // ending at row 400 leaves rows 400 to 499 in view, so the strip stays as it was.
        if (bottom < horizon[i]) continue;
        // The tiles that overlap these columns, and the lowest start of their solid rows.
        int from = 0;
        // floor is needed left of the first tile: an offset of -10 with tiles 100 wide belongs to
        // tile -1, where integer division would give 0.
        int tile = step.repeat ? static_cast<int>(std::floor(static_cast<float>(x0 - step.at.x) /
                                                             static_cast<float>(p.w)))
                               : 0;
        bool covered = true;
        for (int x = x0; x < x1;) {
            const int left = step.at.x + tile * p.w;
            // A layer that does not repeat may miss part of the strip, and then it cannot hide the
            // strip as a whole.
            if (x < left || x >= left + p.w) {
                covered = false;
                break;
            }
            const int end = std::min(x1, left + p.w);
            // The strip is solid from the lowest start among the cells it touches: starts of 40
            // and 70 give 70. Columns are made relative to the tile first, as cells are counted
            // from its left edge.
            for (int c = (x - left) / kCell; c <= (end - 1 - left) / kCell; ++c)
                from = std::max(from, p.solidFrom[static_cast<size_t>(c)]);
            x = end;
            ++tile;
        }
        // A start at the picture's height means there are no solid rows to count.
        if (covered && from < p.h) horizon[i] = std::min(horizon[i], step.at.y + from);
    }
}

// Runs from the front step to the back. At first the horizon is the screen's height, so nothing is
// hidden. The strip count rounds up: 1000 columns make 32 strips, the last one 8 wide.
void HandDrawnFrame::FindHorizons() {
    std::vector<int> horizon(static_cast<size_t>((m_width + kStrip - 1) / kStrip), m_height);
    for (size_t i = m_steps.size(); i-- > 0;) {
        Step& step = m_steps[i];
        // The horizon is stored before the step adds its own cover; the other way round, a layer
        // would hide itself.
        if (step.kind == Step::Kind::Layer || step.kind == Step::Kind::Gradient)
            step.horizon = horizon;
        if (step.kind == Step::Kind::Layer || step.kind == Step::Kind::Ground) Cover(step, horizon);
    }
}

// FindHorizons must run before any step is drawn, since DrawGradient and CopyAbove read the rows
// it stores.
void HandDrawnFrame::Draw() {
    m_drawCalls = 0;
    FindHorizons();
    for (const Step& step : m_steps) {
        if (step.clipped) SDL_RenderSetClipRect(m_sdl, &step.clip);
        DrawStep(step);
        // The clip belongs to the renderer, so it is lifted again or it would cut the steps that
        // follow.
        if (step.clipped) SDL_RenderSetClipRect(m_sdl, nullptr);
    }
    // SDL may queue commands, so this carries them out before Draw returns.
    SDL_RenderFlush(m_sdl);
}

void HandDrawnFrame::DrawStep(const Step& step) {
    switch (step.kind) {
        case Step::Kind::Gradient:
            DrawGradient(step);
            break;
        case Step::Kind::Layer:
            DrawLayer(step);
            break;
        case Step::Kind::Ground:
            m_drawCalls += step.ground->Fill(m_sdl, m_width, m_height);
            break;
        case Step::Kind::Copy:
            for (const BarePictures::Part& part : step.picture.parts) {
                // Opaque parts overwrite the screen without blending. The mode is stored in the
                // texture, which the parts share, so it is set again for each.
                SDL_SetTextureBlendMode(step.picture.texture,
                                        part.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_Rect to{step.at.x + part.rect.x, step.at.y + part.rect.y, part.rect.w,
                            part.rect.h};
                SDL_RenderCopy(m_sdl, step.picture.texture, &part.rect, &to);
                ++m_drawCalls;
            }
            break;
        case Step::Kind::Turned:
            SDL_SetTextureBlendMode(step.picture.texture, SDL_BLENDMODE_BLEND);
            // Without a source or a centre SDL takes the whole texture and turns it clockwise
            // round the middle of its target, which is how FramePicture defines the angle.
            SDL_RenderCopyExF(m_sdl, step.picture.texture, nullptr, &step.turned, step.angle,
                              nullptr, SDL_FLIP_NONE);
            ++m_drawCalls;
            break;
        case Step::Kind::Fill: {
            const bool opaque = step.color.a == 255 && step.bottomColor.a == 255;
            SDL_SetRenderDrawBlendMode(m_sdl, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(m_sdl, step.color.r, step.color.g, step.color.b, step.color.a);
            SDL_RenderFillRect(m_sdl, &step.at);
            ++m_drawCalls;
            break;
        }
    }
}

// Fills runs of rows that round to the same colour as one rectangle. From black to white over 1080
// rows that is 256 fills, not 1080.
void HandDrawnFrame::DrawGradient(const Step& step) {
    // The lowest row still seen in any strip; below it, nearer steps cover the full width.
    const int rows = *std::max_element(step.horizon.begin(), step.horizon.end());
    SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_NONE);
    SDL_Color band{};
    int bandTop = 0;
    for (int y = 0; y <= rows; ++y) {
        // The colour is taken at the middle of the row, hence the half.
        const float t = (static_cast<float>(y) + 0.5f) / static_cast<float>(m_height);
        auto mix = [t](Uint8 a, Uint8 b) {
            return static_cast<Uint8>(std::lround(a + (b - a) * t));
        };
        const SDL_Color c{mix(step.color.r, step.bottomColor.r),
                          mix(step.color.g, step.bottomColor.g),
                          mix(step.color.b, step.bottomColor.b), 255};
        const bool same = c.r == band.r && c.g == band.g && c.b == band.b;
        // A band is drawn once the row after it is known. The pass at y == rows just closes the
        // last band and its own colour is not used; at y == 0 there is no band yet.
        if (y > 0 && (y == rows || !same)) {
            SDL_SetRenderDrawColor(m_sdl, band.r, band.g, band.b, 255);
            const SDL_Rect rect{0, bandTop, m_width, y - bandTop};
            SDL_RenderFillRect(m_sdl, &rect);
            ++m_drawCalls;
            bandTop = y;
        }
        band = c;
    }
}

void HandDrawnFrame::DrawLayer(const Step& step) {
    const Ready& p = step.picture;
    int first = 0, last = 0;
    if (step.repeat) {
        // The tiles holding column 0 and the last column. With a tile at 100, width 640 and a
        // screen of 1280, first is floor(-100 / 640) = -1 and last is floor(1179 / 640) = 1, so
        // tiles start at -540, 100 and 740.
        first =
            static_cast<int>(std::floor(static_cast<float>(-step.at.x) / static_cast<float>(p.w)));
        last = static_cast<int>(
            std::floor(static_cast<float>(m_width - 1 - step.at.x) / static_cast<float>(p.w)));
    }
    for (int tile = first; tile <= last; ++tile)
        for (const BarePictures::Part& part : p.parts)
            CopyAbove(step, part, step.at.x + tile * p.w, step.at.y);
}

// A part of a layer at (x, y) on screen, cut down to the rows the nearer steps leave seen.
void HandDrawnFrame::CopyAbove(const Step& step, const BarePictures::Part& part, int x, int y) {
    // Besides trimming, this keeps the columns within the screen, so from / kStrip is a valid
    // index into the horizon.
    const int x0 = std::max(0, x + part.rect.x),
              x1 = std::min(m_width, x + part.rect.x + part.rect.w);
    const int top = std::max(0, y + part.rect.y);
    const int bottom = std::min(m_height, y + part.rect.y + part.rect.h);
    if (x0 >= x1 || top >= bottom) return;
    SDL_SetTextureBlendMode(step.picture.texture,
                            part.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    for (int from = x0; from < x1;) {
        const size_t strip = static_cast<size_t>(from / kStrip);
        const int seenTo = std::min(bottom, step.horizon[strip]);
        // The first piece ends at its strip's edge, then grows while the next strips are seen down
        // to the same row. With horizons of 300, 300 and 250, a part 96 wide from column 0 takes
        // two copies: 64 columns to row 300 and 32 to row 250.
        int to = std::min(x1, (from / kStrip + 1) * kStrip);
        while (to < x1 &&
               std::min(bottom, step.horizon[static_cast<size_t>(to / kStrip)]) == seenTo)
            to = std::min(x1, to + kStrip);
        // If the horizon is at or above the part's top, these columns are hidden and no copy is
        // made.
        if (seenTo > top) {
            // Layers are already at screen scale, so the source is the target moved back by the
            // tile's corner.
            const SDL_Rect source{from - x, top - y, to - from, seenTo - top};
            const SDL_Rect target{from, top, to - from, seenTo - top};
            SDL_RenderCopy(m_sdl, step.picture.texture, &source, &target);
            ++m_drawCalls;
        }
        from = to;
    }
}

// Reads back what Draw last left in the renderer, as three bytes per pixel without alpha; the
// format passed to SDL and the buffer's channel count must agree.
platform::PixelBuffer HandDrawnFrame::Capture() const {
    platform::PixelBuffer out(m_width, m_height, 3);
    SDL_RenderReadPixels(m_sdl, nullptr, SDL_PIXELFORMAT_RGB24, out.data.data(), out.stride());
    return out;
}
