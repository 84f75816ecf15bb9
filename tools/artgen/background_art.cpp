/*
 * Draws each city's backdrop (sky, far skyline, near skyline, ground band) and one garage room
 * with cairo, saves them as PNGs and returns the JSON that lists them. Generate is the driver:
 * Cities pairs a theme of colours and numbers with two free functions that paint the skylines, and
 * the finished canvases are then reused to build the card and the preview. Skyline functions paint
 * back to front through Tone, which turns a group of shapes into one silhouette with a single
 * gradient. Order matters throughout, because later shapes hide the feet and loose edges of
 * earlier ones. Random details come from dice with seeds fixed in the code or taken from the
 * length of the city's id.
 */
#include "background_art.h"

#include <cmath>

#include "asset_writer.h"
#include "bridge_art.h"
#include "canvas.h"
#include "decor_art.h"
#include "shapes.h"
#include "skyline.h"

namespace artgen {

namespace {

namespace sk = skyline;
constexpr double kPi = 3.14159265358979323846;
// Skylines place things across as fractions of W but down in plain pixels, so a new layer width
// stretches the scenes, while a new height moves just the parts that run down to H.
constexpr double W = BackgroundArt::kLayerWidth;
constexpr double H = BackgroundArt::kLayerHeight;

/// Draws a set of silhouettes in one tone: `draw` paints the shapes (any opaque source), then
/// the lot is coloured with a vertical gradient. `lights` (lit windows and the like) is drawn
/// only where those silhouettes are.
void Tone(cairo_t* cr, double top, double bottom, const Color& high, const Color& low,
          const std::function<void()>& draw, const std::function<void()>& lights = {}) {
    cairo_push_group(cr);
    SetColor(cr, Color::Grey(1));
    draw();
    cairo_pattern_t* shapes = cairo_pop_group(cr);
    // Outside top and bottom the end colours simply carry on, which is cairo's default for
    // gradients. With 420 and 640, a peak at 380 gets the plain high colour and the ground at 700
    // the plain low one.
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgba(shade, 0, high.r, high.g, high.b, high.a);
    cairo_pattern_add_color_stop_rgba(shade, 1, low.r, low.g, low.b, low.a);
    cairo_set_source(cr, shade);
    cairo_mask(cr, shapes);
    if (lights) {
        // The lights get a second group and are masked with the same shapes, so a light that falls
        // on open sky or water vanishes. This has to follow the first mask, or the tone would
        // cover the lights.
        cairo_push_group(cr);
        lights();
        cairo_pop_group_to_source(cr);
        cairo_mask(cr, shapes);
    }
    // Both patterns belong to this function. The context holds its own reference to the source it
    // was given, so they can be released here.
    cairo_pattern_destroy(shade);
    cairo_pattern_destroy(shapes);
}

/// Scattered lit windows over the lower part of the picture.
void Windows(cairo_t* cr, double y0, double y1, int count, const Color& lit, std::uint32_t seed) {
    sk::Dice dice(seed);
    // One path and one fill for the whole lot: where two windows overlap, a see-through colour is
    // not laid on twice.
    SetColor(cr, lit);
    for (int i = 0; i < count; ++i) {
        const double x = dice.Next(0, W), y = dice.Next(y0, y1);
        // Whole-pixel corners keep the 5 x 7 windows crisp; fractions would blur their edges.
        cairo_rectangle(cr, std::floor(x), std::floor(y), 5, 7);
    }
    cairo_fill(cr);
}

// --- Adana: warm evening light, the big six-minaret mosque, the stone bridge over the river,
// palms along the banks.
void AdanaFar(cairo_t* cr) {
    Tone(cr, 420, 640, Color::Hex(0xf0b08a), Color::Hex(0xe59a78), [&] {
        sk::Ridge(cr, W, H, 590, {{1, 18, 0.4}, {3, 10, 2.0}, {8, 4, 1.0}});
    });
    Tone(cr, 300, 680, Color::Hex(0xd98467), Color::Hex(0xb9654f), [&] {
        sk::Wrapped(cr, W, [&] {
            sk::Mosque(cr, 0.3 * W, 650, 120, 6);
            sk::Mosque(cr, 0.78 * W, 650, 58, 2);
        });
        sk::Dice dice(11);
        sk::Blocks(cr, 0, W, 660, 24, 80, dice);
        // A solid strip from 655 to the bottom, starting 5 pixels above the blocks' line at 660,
        // closes gaps between the buildings and gives the layer a full lower part.
        cairo_rectangle(cr, 0, 655, W, H - 655);
        cairo_fill(cr);
    });
}

void AdanaNear(cairo_t* cr) {
    sk::Dice dice(23);
    // The water comes first because the bridge and the bank are painted over it.
    sk::Water(cr, W, 640, H, Color::Hex(0xf6b98c), Color::Hex(0xc9765c), dice);
    Tone(cr, 430, H, Color::Hex(0x8f4a3c), Color::Hex(0x5e2c29), [&] {
        sk::StoneBridge(cr, 0.36 * W, 0.94 * W, 612, 700, 13);
        sk::Wrapped(cr, W, [&] {
            // The bank starts left of the picture at -0.1 W. Wrapped round, that part shows up
            // from 0.9 W to the right edge, so the bridge's far end at 0.94 W and the palm at 0.97
            // W have land under them, and the layer joins up when it repeats.
            SmoothClosed(cr, {{-0.1 * W, H},
                              {-0.1 * W, H},
                              {-0.1 * W, 652},
                              {0.2 * W, 648},
                              {0.31 * W, 662},
                              {0.37 * W, 705},
                              {0.38 * W, H},
                              {0.38 * W, H}});
            cairo_fill(cr);
            // The dice are made inside the lambda on purpose: if Wrapped runs it more than once,
            // each run starts from the same seed and lays the same houses, so the copies match at
            // the seam.
            sk::Dice houses(5);
            sk::PitchedHouses(cr, 0.02 * W, 0.22 * W, 652, 38, houses);
            // Each palm is a place as a fraction of W, a height in pixels and a lean whose sign
            // gives the direction. They all stand at 660, close to the bank's upper edge, which
            // runs between 648 and 662.
            for (const auto& [x, h, lean] : {std::tuple{0.04, 170.0, 0.1},
                                             {0.11, 210.0, -0.12},
                                             {0.19, 150.0, 0.15},
                                             {0.27, 190.0, -0.05},
                                             {0.31, 140.0, 0.2},
                                             {0.97, 180.0, -0.1}}) {
                sk::Palm(cr, x * W, 660, h, lean);
            }
        });
    });
}

// --- Ankara: clear steppe light, the castle on its hill, the mausoleum on its rise, the TV
// tower and a four-minaret mosque; poplars in the valleys.
void AnkaraFar(cairo_t* cr) {
    Tone(cr, 380, 620, Color::Hex(0xb5cbe4), Color::Hex(0x9fb8d6), [&] {
        sk::Ridge(cr, W, H, 560, {{1, 30, 1.0}, {2, 22, 0.3}, {5, 9, 2.2}});
    });
    Tone(cr, 300, 700, Color::Hex(0x86a0c0), Color::Hex(0x6a84a6), [&] {
        sk::Wrapped(cr, W, [&] {
            // Landmarks are sunk a little into their hills so no sky shows under them. This crest
            // is at 640 - 150 = 490 and the castle stands at 500; the next hill tops out at 660 -
            // 80 = 580 and the mausoleum stands at 586.
            Ellipse(cr, 0.22 * W, 640, 290, 150);
            cairo_fill(cr);
            sk::Castle(cr, 0.22 * W, 500, 78);
            sk::Dice houses(3);
            sk::PitchedHouses(cr, 0.13 * W, 0.3 * W, 560, 18, houses);
            Ellipse(cr, 0.52 * W, 660, 330, 80);
            cairo_fill(cr);
            sk::Mausoleum(cr, 0.52 * W, 586, 62);
            sk::TvTower(cr, 0.76 * W, 640, 250);
            sk::Mosque(cr, 0.91 * W, 640, 50, 4);
        });
        sk::Dice dice(17);
        sk::Blocks(cr, 0, W, 650, 20, 64, dice);
        cairo_rectangle(cr, 0, 645, W, H - 645);
        cairo_fill(cr);
    });
}

void AnkaraNear(cairo_t* cr) {
    // Trees, houses and the hill itself must use this same wave list and the same base of 660.
    // RidgeY gives the height of the line Ridge draws, so changing one without the others leaves
    // things floating or buried.
    const std::vector<sk::Wave> hills = {{2, 34, 0.5}, {5, 12, 1.3}, {9, 5, 0.2}};
    Tone(cr, 560, H, Color::Hex(0x6f8a4a), Color::Hex(0x4f6634), [&] {
        sk::Dice dice(31);
        for (int i = 0; i < 28; ++i) {
            // Place and height are rolled outside the Wrapped lambda, so a tree that crosses the
            // edge is the same tree on both sides.
            const double x = dice.Next(0, W), h = dice.Next(80, 150);
            sk::Wrapped(cr, W, [&] { sk::Poplar(cr, x, sk::RidgeY(x, W, 660, hills) + 6, h); });
        }
    });
    // Painted after the poplars so that the hill covers their feet, which reach 6 pixels below the
    // ridge line.
    Tone(cr, 560, H, Color::Hex(0xc29a62), Color::Hex(0x8c6a42), [&] {
        sk::Ridge(cr, W, H, 660, hills);
        sk::Dice houses(9);
        for (double x0 : {0.1 * W, 0.46 * W, 0.8 * W}) {
            // A row is 160 wide but gets one ground height, taken at its middle (x0 + 80). The
            // extra 14 pixels sink it into the slope, so the downhill end does not hang in the
            // air. The three rows share one set of dice and therefore differ.
            sk::PitchedHouses(cr, x0, x0 + 160, sk::RidgeY(x0 + 80, W, 660, hills) + 14, 30,
                              houses);
        }
    });
}

// --- İstanbul: dusk over the Bosphorus, domes and minarets of the old city, the suspension
// bridge, and the Galata tower over the lit houses on its hill.
void IstanbulFar(cairo_t* cr) {
    sk::Dice dice(41);
    sk::Water(cr, W, 650, H, Color::Hex(0x9a6aa8), Color::Hex(0x3d3472), dice);
    Tone(cr, 520, 660, Color::Hex(0x7a66a6), Color::Hex(0x6a5a98), [&] {
        // The far shore ends at 652 instead of H, just past the waterline at 650; running it to
        // the bottom would hide the water drawn before it.
        sk::Ridge(cr, W, 652, 610, {{1, 10, 0.0}, {4, 6, 1.0}});
    });
    Tone(cr, 280, 660, Color::Hex(0x4a3d7c), Color::Hex(0x352c62), [&] {
        sk::Wrapped(cr, W, [&] {
            sk::Mosque(cr, 0.17 * W, 640, 92, 6);
            sk::Mosque(cr, 0.38 * W, 640, 84, 4);
            sk::Mosque(cr, 0.56 * W, 640, 70, 4);
        });
        sk::Dice blocks(43);
        // The blocks stop at 0.66 W to leave open water for the bridge, which spans 0.68 W to 0.99
        // W. There is no solid strip below them as in the other far layers, since the water fills
        // that part.
        sk::Blocks(cr, 0, 0.66 * W, 652, 18, 46, blocks);
        sk::SuspensionBridge(cr, 0.68 * W, 0.99 * W, 590, 150);
    });
}

void IstanbulNear(cairo_t* cr) {
    sk::Dice dice(47);
    sk::Water(cr, W, 700, H, Color::Hex(0x7d5a9a), Color::Hex(0x2a2456), dice);
    const auto hill = [&] {
        sk::Wrapped(cr, W, [&] {
            Ellipse(cr, 0.3 * W, 790, 560, 190);
            cairo_fill(cr);
            sk::RoundTower(cr, 0.3 * W, 606, 230, 48);
            sk::Dice houses(53);
            sk::PitchedHouses(cr, 0.05 * W, 0.55 * W, 700, 34, houses);
            sk::PitchedHouses(cr, 0.16 * W, 0.44 * W, 650, 30, houses);
            // A ferry crossing.
            Polygon(cr, {{0.7 * W, 712}, {0.79 * W, 712}, {0.775 * W, 730}, {0.71 * W, 730}});
            // Cabin and funnel stack without gaps on the hull, whose deck is at 712: the cabin
            // spans 696 to 712 and the funnel 682 to 696. Moving one means moving the others.
            cairo_rectangle(cr, 0.715 * W, 696, 0.06 * W, 16);
            cairo_rectangle(cr, 0.74 * W, 682, 10, 14);
            cairo_fill(cr);
        });
    };
    // 700 windows are thrown over the full width between 560 and 720, and Tone keeps those that
    // land on the silhouettes. The ferry lies partly in that range, so it can be lit too.
    Tone(cr, 370, H, Color::Hex(0x2c2552), Color::Hex(0x1b1638), hill,
         [&] { Windows(cr, 560, 720, 700, Color::Hex(0xffcf6e, 0.9), 59); });
}

// --- Erzurum: the snowy pass under Palandöken in cold morning light, the castle and the twin
// minarets of the old gate college in the valley; firs on the white slopes.
void ErzurumFar(cairo_t* cr) {
    // The white peaks shade to blue rock downwards.
    Tone(cr, 200, 640, Color::Hex(0xf7fafd), Color::Hex(0x8ea5c2), [&] {
        sk::Ridge(cr, W, H, 430, {{1, 120, 0.4}, {3, 70, 1.9}, {7, 26, 0.7}});
    });
    Tone(cr, 420, 680, Color::Hex(0xdfe8f3), Color::Hex(0x9fb2cb), [&] {
        sk::Ridge(cr, W, H, 560, {{2, 40, 1.2}, {5, 18, 0.3}});
    });
    Tone(cr, 480, 700, Color::Hex(0x7d8fae), Color::Hex(0x5e6f8e), [&] {
        sk::Wrapped(cr, W, [&] {
            Ellipse(cr, 0.3 * W, 660, 240, 70);
            cairo_fill(cr);
            sk::Castle(cr, 0.3 * W, 596, 64);
            // The twin minarets on their gateway.
            cairo_rectangle(cr, 0.62 * W - 46, 600, 92, 50);
            cairo_fill(cr);
            // The gate is laid out from its centre at 0.62 W: a block reaching 46 pixels to each
            // side, with minarets at 38. They start at 604, 4 pixels below the block's top at 600,
            // so they join it.
            sk::Minaret(cr, 0.62 * W - 38, 604, 130, 16);
            sk::Minaret(cr, 0.62 * W + 38, 604, 130, 16);
            sk::Dome(cr, 0.62 * W, 600, 22);
            cairo_fill(cr);
        });
        sk::Dice houses(61);
        sk::PitchedHouses(cr, 0.05 * W, 0.95 * W, 656, 20, houses);
        cairo_rectangle(cr, 0, 650, W, H - 650);
        cairo_fill(cr);
    });
}

// A fir: three stacked tiers on a short trunk.
void Fir(cairo_t* cr, double x, double ground, double h) {
    // The sizes all follow from h. For h = 100 the tree is 42 wide, the tiers start 10, 36 and 62
    // above the ground and end at 52, 78 and 104. They overlap by 16, and the tip stands slightly
    // higher than h.
    const double w = h * 0.42;
    cairo_rectangle(cr, x - w * 0.06, ground - h * 0.14, w * 0.12, h * 0.14);
    for (int tier = 0; tier < 3; ++tier) {
        const double bottom = ground - h * (0.1 + 0.26 * tier);
        const double top = bottom - h * 0.42;
        const double half = w * (0.5 - 0.12 * tier);
        Polygon(cr, {{x - half, bottom}, {x, top}, {x + half, bottom}});
    }
    cairo_fill(cr);
}

void ErzurumNear(cairo_t* cr) {
    const std::vector<sk::Wave> hills = {{2, 40, 0.9}, {4, 14, 0.2}, {9, 5, 1.7}};
    // The order is firs, houses, snow. Firs are set 8 pixels and houses 4 below the ridge line,
    // and the snow painted last buries those feet. All three need the same hills and the same base
    // of 650.
    Tone(cr, 520, H, Color::Hex(0x3f6460), Color::Hex(0x274440), [&] {
        sk::Dice dice(67);
        for (int i = 0; i < 34; ++i) {
            const double x = dice.Next(0, W), h = dice.Next(70, 140);
            sk::Wrapped(cr, W, [&] { Fir(cr, x, sk::RidgeY(x, W, 650, hills) + 8, h); });
        }
    });
    // Wooden houses of a village on the slope, under the snow line.
    Tone(cr, 560, H, Color::Hex(0x9a7458), Color::Hex(0x6a4c38), [&] {
        sk::Dice houses(71);
        for (double x0 : {0.2 * W, 0.7 * W}) {
            sk::PitchedHouses(cr, x0, x0 + 140, sk::RidgeY(x0 + 70, W, 650, hills) + 4, 28, houses);
        }
    });
    Tone(cr, 560, H, Color::Hex(0xf4f8fc), Color::Hex(0xbccbe0),
         [&] { sk::Ridge(cr, W, H, 650, hills); });
}

const Color kCardInk = palette::kInk;

}  // namespace

std::vector<BackgroundArt::City> BackgroundArt::Cities() const {
    // Themes are filled by position, so the values must follow the field order of CityTheme.
    // Neighbours of the same type, such as the sun's two coordinates or the four ground colours at
    // the end, can be swapped without a compile error. The id also names the output folder, goes
    // to the decor and bridge generators, and its length seeds the dice.
    CityTheme adana{"adana",
                    "Adana",
                    {Color::Hex(0xf0845c), Color::Hex(0xffb27a), Color::Hex(0xffe4ad)},
                    0.62,
                    0.62,
                    95,
                    Color::Hex(0xfff1c4),
                    false,
                    Color::Hex(0xffd7bd, 0.8),
                    5,
                    Color::Hex(0xc2c24c),
                    Color::Hex(0x9da63a),
                    Color::Hex(0xc47d44),
                    Color::Hex(0x8a4f2a)};
    CityTheme ankara{"ankara",
                     "Ankara",
                     {Color::Hex(0x4fa4f0), Color::Hex(0x8cc8f8), Color::Hex(0xdcf1ff)},
                     0.78,
                     0.22,
                     44,
                     Color::Hex(0xfffbe8),
                     false,
                     Color::Hex(0xffffff, 0.9),
                     7,
                     Color::Hex(0xa9c04f),
                     Color::Hex(0x86a33c),
                     Color::Hex(0xa88355),
                     Color::Hex(0x6e5233)};
    CityTheme istanbul{"istanbul",
                       "İstanbul",
                       {Color::Hex(0x232a66), Color::Hex(0x6c4a96), Color::Hex(0xf59a88)},
                       0.42,
                       0.86,
                       70,
                       Color::Hex(0xffc89a),
                       true,
                       Color::Hex(0xd9a3c9, 0.55),
                       4,
                       Color::Hex(0x6ec25c),
                       Color::Hex(0x4f9a45),
                       Color::Hex(0x7a5a48),
                       Color::Hex(0x4a3530)};
    CityTheme erzurum{"erzurum",
                      "Erzurum",
                      {Color::Hex(0x4f7fc0), Color::Hex(0x9fc0e6), Color::Hex(0xeef4fb)},
                      0.7,
                      0.3,
                      52,
                      Color::Hex(0xfffaee),
                      false,
                      Color::Hex(0xffffff, 0.92),
                      6,
                      Color::Hex(0xffffff),
                      Color::Hex(0xdce7f3),
                      Color::Hex(0x8a8f9c),
                      Color::Hex(0x535866)};
    // The order here is the order of the maps in the returned JSON.
    return {{adana, AdanaFar, AdanaNear},
            {ankara, AnkaraFar, AnkaraNear},
            {istanbul, IstanbulFar, IstanbulNear},
            {erzurum, ErzurumFar, ErzurumNear}};
}

std::unique_ptr<Canvas> BackgroundArt::DrawSky(const CityTheme& t) const {
    const double w = kSkyWidth, h = kLayerHeight;
    auto c = std::make_unique<Canvas>(kSkyWidth, kLayerHeight);
    cairo_t* cr = c->cr();
    cairo_rectangle(cr, 0, 0, w, h);
    FillLinear(cr, {0, 0}, {0, h}, t.sky);
    // The fill and outline helpers leave the path in place, which is what lets one shape be filled
    // and then outlined. Each finished shape therefore needs a new path, or the next fill would
    // paint it again.
    cairo_new_path(cr);
    const double sx = t.sunX * w, sy = t.sunY * h;
    // The glow reaches 3.2 sun radii, 304 pixels for a radius of 95, and may cross the picture's
    // edge; wrapping carries it over so the sky tiles.
    sk::Wrapped(cr, w, [&] {
        Circle(cr, sx, sy, t.sunRadius * 3.2);
        FillRadial(cr, {sx, sy}, t.sunRadius * 3.2, t.sun.WithAlpha(0.45), t.sun.WithAlpha(0));
        cairo_new_path(cr);
        Circle(cr, sx, sy, t.sunRadius);
        // The bright centre sits 0.3 radii up and left of the middle, which makes the disc look
        // round instead of flat.
        FillRadial(cr, {sx - t.sunRadius * 0.3, sy - t.sunRadius * 0.3}, t.sunRadius * 1.3,
                   Color::Grey(1), t.sun);
        cairo_new_path(cr);
    });
    // Ids of equal length get the same rolls. The current four have 5, 6, 8 and 7 letters, so
    // their seeds differ.
    sk::Dice dice(t.id.size() * 7919u + 3);
    if (t.moonAndStars) {
        SetColor(cr, Color::Grey(1, 0.85));
        // Stars use the same dice as the clouds below, three rolls each. Changing their number or
        // the order of the rolls also moves that city's clouds.
        for (int i = 0; i < 70; ++i) {
            const double x = dice.Next(0, w), y = dice.Next(0, h * 0.45), r = dice.Next(0.8, 2.2);
            sk::Wrapped(cr, w, [&] { Circle(cr, x, y, r); });
        }
        cairo_fill(cr);
        // A crescent: a disc with a second disc taken away.
        cairo_push_group(cr);
        // The group confines the erasing: CLEAR removes part of the moon's disc and not the sky
        // beneath. Popping the group also brings back the normal operator. The cutting disc lies
        // about 14 pixels up and right, so the crescent is about 30 + 14 - 26 = 18 thick at its
        // lower left.
        Circle(cr, w * 0.82, h * 0.16, 30);
        FillColor(cr, Color::Hex(0xfff4d6));
        cairo_new_path(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        Circle(cr, w * 0.82 + 13, h * 0.16 - 6, 26);
        cairo_fill(cr);
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
    }
    for (int i = 0; i < t.clouds; ++i) {
        // Each cloud gets its own equal slice of the width and stays off the slice's outer tenths,
        // so clouds spread out instead of bunching. With 5 clouds, the one with i = 2 starts
        // between 0.42 and 0.58 of the width. With no clouds the loop is skipped and nothing is
        // divided by zero.
        const double x = w * (i + dice.Next(0.1, 0.9)) / t.clouds, y = dice.Next(h * 0.12, h * 0.5);
        const double s = dice.Next(60, 120);
        SetColor(cr, t.cloud);
        cairo_push_group(cr);
        sk::Wrapped(cr, w, [&] { sk::Cloud(cr, x, y, s); });
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, t.cloud.a);
    }
    return c;
}

std::unique_ptr<Canvas> BackgroundArt::DrawLayer(const LayerFn& draw) const {
    auto c = std::make_unique<Canvas>(kLayerWidth, kLayerHeight);
    draw(c->cr());
    return c;
}

std::unique_ptr<Canvas> BackgroundArt::DrawGround(const CityTheme& t) const {
    const double w = 512, h = 256;
    auto c = std::make_unique<Canvas>(int(w), int(h));
    cairo_t* cr = c->cr();
    cairo_rectangle(cr, 0, 0, w, h);
    FillVertical(cr, 20, h, t.soil, t.soilDeep);
    cairo_new_path(cr);
    sk::Dice dice(t.id.size() * 131u + 7);
    // Stones and darker clods, wrapped so the band tiles.
    for (int i = 0; i < 60; ++i) {
        const double x = dice.Next(0, w), y = dice.Next(50, h - 8), r = dice.Next(3, 9);
        // Shade is rolled once per stone, outside the lambda, so both halves of a stone on the
        // seam have the same colour.
        const Color stone = t.soil.Mix(t.soilDeep, dice.Next(0.2, 0.9)).Lighter(dice.Next(0, 0.2));
        sk::Wrapped(cr, w, [&] {
            Ellipse(cr, x, y, r * 1.4, r);
            FillColor(cr, stone);
            cairo_new_path(cr);
            Ellipse(cr, x - r * 0.3, y - r * 0.35, r * 0.5, r * 0.3);
            FillColor(cr, Color::Grey(1, 0.18));
            cairo_new_path(cr);
        });
    }
    // Grass lip: a wavy band with a bright top edge and a dark underside.
    const std::vector<sk::Wave> lip = {{4, 4, 0.0}, {11, 2.5, 1.3}, {23, 1.5, 0.4}};
    // Fills from the picture's top down to a wavy lower edge, in 128 steps of 4 pixels. The
    // parameter c hides the canvas c inside this lambda.
    auto grass = [&](double base, const Color& c) {
        cairo_move_to(cr, 0, 0);
        for (int i = 0; i <= 128; ++i) {
            const double x = w * i / 128;
            cairo_line_to(cr, x, sk::RidgeY(x, w, base, lip));
        }
        cairo_line_to(cr, w, 0);
        cairo_close_path(cr);
        FillColor(cr, c);
        cairo_new_path(cr);
    };
    // The dark band goes first and the grass covers all but its lowest part. Both follow the same
    // wave, so a shadow 44 - 38 = 6 pixels deep remains along the whole edge.
    grass(44, t.soilDeep.WithAlpha(0.6));
    grass(38, t.grass);
    cairo_rectangle(cr, 0, 0, w, 12);
    FillVertical(cr, 0, 12, t.grassTop.Lighter(0.25), t.grassTop);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, w, 4);
    FillColor(cr, t.grassTop.Lighter(0.45));
    cairo_new_path(cr);
    return c;
}

std::unique_ptr<Canvas> BackgroundArt::DrawScene(const Canvas& sky, const Canvas& far,
                                                 const Canvas& near, const Canvas& ground) const {
    // How a run's backdrop stacks up at 16:9, with a stretch of terrain in front.
    const double w = 1366, h = 768;
    auto c = std::make_unique<Canvas>(int(w), int(h));
    cairo_t* cr = c->cr();
    // Layers go from back to front, each shifted left by a different amount to show a different
    // stretch. The ground is 256 x 0.75 = 192 pixels tall here, but it starts 110 above the
    // bottom, so its lower part is cut off.
    PaintBand(cr, sky, 1, -100, 0, w);
    PaintBand(cr, far, 1, -300, -40, w);
    PaintBand(cr, near, 1, -700, -20, w);
    PaintBand(cr, ground, 0.75, 0, h - 110, w);
    return c;
}

void BackgroundArt::PaintBand(cairo_t* cr, const Canvas& pic, double scale, double x, double y,
                              double width) const {
    cairo_save(cr);
    // From here on, coordinates are those of the picture, so the fill below has to undo shift and
    // scale to start at the caller's x = 0. With scale 0.5, x = -200 and width 512, it starts at
    // picture column 400 and covers 1024 columns, which is 512 pixels on the target.
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, pic.surface(), 0, 0);
    // The repeat mode belongs to the current source, so it must be set after the surface; a new
    // source would drop it.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
    // Repeat along x only: the band is as tall as the picture.
    cairo_rectangle(cr, -x / scale, 0, width / scale, pic.height());
    cairo_fill(cr);
    cairo_restore(cr);
}

std::unique_ptr<Canvas> BackgroundArt::DrawCard(const Canvas& sky, const Canvas& far,
                                                const Canvas& near, const Canvas& ground) const {
    const double w = 512, h = 288, r = 28;
    auto c = std::make_unique<Canvas>(int(w), int(h));
    cairo_t* cr = c->cr();
    cairo_save(cr);
    RoundedRect(cr, 4, 4, w - 8, h - 8, r);
    cairo_clip(cr);
    auto layer = [&](const Canvas& pic, double scale, double x, double y) {
        PaintBand(cr, pic, scale, x, y, w);
    };
    // The sky is scaled to 1.05 times the card's height, about 302 pixels, and starts at -6. It
    // therefore ends near 296 and covers the full 288.
    layer(sky, h / kLayerHeight * 1.05, 0, -6);
    // At half size the layer's lower edge lands at h + 10, and the near layer's at h + 40, so
    // neither bottom edge shows on the card. The ground then covers the last 44 pixels.
    layer(far, 0.5, -200, h - kLayerHeight * 0.5 + 10);
    layer(near, 0.5, -120, h - kLayerHeight * 0.5 + 40);
    layer(ground, 0.5, 0, h - 44);
    cairo_rectangle(cr, 0, 0, w, h);
    // Darkens towards the rim. The corners are about 294 pixels from the centre and the gradient
    // runs to 358, so they stay short of the full 28 %.
    FillRadial(cr, {w / 2, h / 2}, w * 0.7, Color::Grey(0, 0), Color::Grey(0, 0.28));
    cairo_new_path(cr);
    // Ends the rounded clip before the frame is drawn, as the clip would cut away the outer half
    // of the stroke. The 7 pixel line is centred 4 pixels in and so stays half a pixel inside the
    // canvas.
    cairo_restore(cr);
    Gloss(cr, 8, 8, w - 16, h * 0.5, r, 0.5);
    RoundedRect(cr, 4, 4, w - 8, h - 8, r);
    Outline(cr, kCardInk, 7);
    cairo_new_path(cr);
    return c;
}

void BackgroundArt::DrawGarage(cairo_t* cr, double w, double h) const {
    // The room runs the whole width; the stage (door, tool wall, shelves, turntable) is a
    // 16:9 picture centred on the car's place, which the game lines up with the car.
    const double floorY = h * 0.7, sw = h * 16 / 9, sx = (w - sw) / 2;
    // Turns a fraction of the stage into a picture column. For h = 900 and w = 2400 the stage is
    // 1600 wide and starts at 400, so X(0.5) is 1200, the middle of the picture.
    const auto X = [&](double k) { return sx + sw * k; };
    const double carX = sx + sw / 2;
    // Back wall: panels under a soft light from above.
    cairo_rectangle(cr, 0, 0, w, floorY);
    FillVertical(cr, 0, floorY, Color::Hex(0x2a3350), Color::Hex(0x46557a));
    cairo_new_path(cr);
    for (double x = 0; x < w; x += 160) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, floorY);
    }
    Outline(cr, Color::Hex(0x1e253b, 0.7), 4);
    cairo_new_path(cr);
    // Roller door in the middle, lit from the front.
    const double dx = X(0.3), dw = sw * 0.4, dy = h * 0.16, dh = floorY - dy;
    // The frame sticks out 18 pixels at the sides and top but ends level with the floor line,
    // since its height grows by the same 18 its top moves up.
    RoundedRect(cr, dx - 18, dy - 18, dw + 36, dh + 18, 10);
    FillColor(cr, Color::Hex(0x1b2135));
    cairo_new_path(cr);
    cairo_rectangle(cr, dx, dy, dw, dh);
    FillVertical(cr, dy, floorY, Color::Hex(0x8d9ab5), Color::Hex(0x5d6a88));
    cairo_new_path(cr);
    for (double y = dy + 26; y < floorY; y += 26) {
        cairo_move_to(cr, dx, y);
        cairo_line_to(cr, dx + dw, y);
    }
    Outline(cr, Color::Hex(0x46516e), 5);
    cairo_new_path(cr);
    // Neon strip and the sign above the door.
    RoundedRect(cr, dx + dw * 0.25, dy - 96, dw * 0.5, 58, 29);
    FillColor(cr, Color::Hex(0x141a2c));
    Outline(cr, Color::Hex(0x45d6f0), 6);
    cairo_new_path(cr);
    // The text is centred on the sign: its top is at dy - 96 and half its height of 58 is 29,
    // giving dy - 67.
    CentredText(cr, "GARAJ", X(0.5), dy - 67, 36, Color::Hex(0xbff6ff), Color::Hex(0x45d6f0), 2);
    cairo_rectangle(cr, 0, h * 0.06, w, 8);
    FillColor(cr, Color::Hex(0xff5fa8, 0.8));
    cairo_new_path(cr);
    // Tool wall on the left.
    RoundedRect(cr, X(0.1), h * 0.2, sw * 0.18, h * 0.34, 12);
    FillColor(cr, Color::Hex(0x8a6a4a));
    Outline(cr, Color::Hex(0x1b2135), 6);
    cairo_new_path(cr);
    for (double y = h * 0.23; y < h * 0.53; y += 22) {
        // The holes pile up in one path that is filled once after both loops, so no other shape
        // may be added in between.
        for (double x = X(0.11); x < X(0.275); x += 22) Circle(cr, x, y, 3);
    }
    FillColor(cr, Color::Hex(0x5d4630));
    cairo_new_path(cr);
    SetColor(cr, Color::Hex(0x2c3347));
    for (int i = 0; i < 6; ++i) {
        const double x = X(0.12) + i * sw * 0.027;
        // Lengths cycle through 0.12, 0.15 and 0.18 of the height. The round head is centred on
        // the shaft, 7 being half its width of 14.
        RoundedRect(cr, x, h * 0.25, 14, h * (0.12 + 0.03 * (i % 3)), 7);  // spanners
        Circle(cr, x + 7, h * 0.25, 16);
    }
    cairo_fill(cr);
    // Uses the dark colour set before the spanners; a colour change in between would show here.
    RoundedRect(cr, X(0.115), h * 0.44, sw * 0.15, 26, 8);  // hammer and a saw
    cairo_fill(cr);
    // Tyre stack and shelves on the right.
    for (int i = 0; i < 4; ++i) {
        // A tyre reaches from y - 30 to y + 46, so the first one rests exactly on the floor line.
        // The step of 74 against a height of 76 makes neighbours overlap by 2 pixels.
        const double y = floorY - 46 - i * 74;
        RoundedRect(cr, X(0.8), y - 30, sw * 0.12, 76, 30);
        FillVertical(cr, y - 30, y + 46, Color::Hex(0x3a3e48), Color::Hex(0x1a1c22));
        Outline(cr, Color::Hex(0x0e1016), 5);
        cairo_new_path(cr);
    }
    for (int i = 0; i < 2; ++i) {
        const double y = h * (0.24 + i * 0.16);
        cairo_rectangle(cr, X(0.74), y, sw * 0.2, 12);
        FillColor(cr, Color::Hex(0x6b4f35));
        cairo_new_path(cr);
        for (int k = 0; k < 5; ++k) {
            const Color can = k % 2 ? palette::kRed : palette::kBlue;
            // Cans are sized in pixels while the shelf scales with the stage. Five of them span 4
            // x 60 + 44 = 284 pixels from X(0.75), which fits the shelf's end at X(0.94) once the
            // stage is about 1500 wide.
            RoundedRect(cr, X(0.75) + k * 60, y - 60, 44, 60, 8);
            FillShaded(cr, y - 60, y, can);
            Outline(cr, Color::Hex(0x1b2135), 4);
            cairo_new_path(cr);
        }
    }
    // Must come before the floor, which hides the parts that reach below the floor line, such as
    // the lower 14 pixels of the side door's frame.
    DrawGarageSides(cr, sx, sx + sw, floorY);
    // Floor: polished concrete, a turntable and the light pool the car stands in.
    cairo_rectangle(cr, 0, floorY, w, h - floorY);
    FillVertical(cr, floorY, h, Color::Hex(0x5b6785), Color::Hex(0x262d42));
    cairo_new_path(cr);
    // A dark strip, 6 pixels to each side of the floor line, covers the joint between the wall,
    // the props and the floor.
    cairo_rectangle(cr, 0, floorY - 6, w, 12);
    FillColor(cr, Color::Hex(0x1b2135));
    cairo_new_path(cr);
    // The turntable lies under the car's wheels (the floor line is where they stand).
    const double tableY = floorY + h * 0.03;
    // The centre is 0.03 h below the floor line and the half height 0.055 h, so the rear rim rises
    // 0.025 h above that line. It has to be drawn after the floor and the strip.
    Ellipse(cr, carX, tableY, sw * 0.17, h * 0.055);
    FillRadial(cr, {carX, tableY}, sw * 0.17, Color::Hex(0x9fb0d6), Color::Hex(0x3a4562));
    Outline(cr, Color::Hex(0x1b2135), 6);
    cairo_new_path(cr);
    Ellipse(cr, carX, tableY, sw * 0.14, h * 0.04);
    Outline(cr, Color::Hex(0x45d6f0, 0.6), 4);
    cairo_new_path(cr);
    // Spot light cones from the ceiling.
    for (double x : {X(0.35), X(0.65)}) {
        // The beams lean outwards: the foot of each spreads 260 pixels towards its own side of the
        // room but only 156 towards the middle. They fade from 22 % to nothing at 0.9 h.
        Polygon(cr, {{x - 30, 0},
                     {x + 30, 0},
                     {x + 260 * (x < X(0.5) ? 0.6 : 1), h * 0.9},
                     {x - 260 * (x < X(0.5) ? 1 : 0.6), h * 0.9}});
        FillVertical(cr, 0, h * 0.9, Color::Hex(0xfff3d0, 0.22), Color::Hex(0xfff3d0, 0));
        cairo_new_path(cr);
    }
    // The darkening towards the edges comes last so that it dims everything in the room, light
    // cones included.
    cairo_rectangle(cr, 0, 0, w, h);
    FillRadial(cr, {X(0.5), h * 0.55}, sw * 0.75, Color::Grey(0, 0), Color::Grey(0, 0.45));
    cairo_new_path(cr);
    (void)kPi;
}

void BackgroundArt::DrawGarageSides(cairo_t* cr, double stageLeft, double stageRight,
                                    double floorY) const {
    // Everything here is placed in pixels from the stage's edges and the floor line, and does not
    // scale. The left side reaches 574 pixels beyond the stage and the right side 1080, so a
    // narrower margin cuts things off; the lift posts need 640 pixels above the floor.
    const Color ink = Color::Hex(0x1b2135);
    // Left: a closed side door and a workbench with a vice and drawers.
    const double doorX = stageLeft - 560;
    RoundedRect(cr, doorX - 14, floorY - 520, 348, 534, 10);
    FillColor(cr, ink);
    cairo_new_path(cr);
    cairo_rectangle(cr, doorX, floorY - 506, 320, 506);
    FillVertical(cr, floorY - 506, floorY, Color::Hex(0x6f7d9c), Color::Hex(0x4a5674));
    cairo_new_path(cr);
    for (double y = floorY - 480; y < floorY; y += 26) {
        cairo_move_to(cr, doorX, y);
        cairo_line_to(cr, doorX + 320, y);
    }
    Outline(cr, Color::Hex(0x3c4660), 5);
    cairo_new_path(cr);
    const double benchX = stageLeft - 200, benchTop = floorY - 200;
    cairo_rectangle(cr, benchX - 10, benchTop, 360, 24);
    FillColor(cr, Color::Hex(0x8a6a4a));
    Outline(cr, ink, 5);
    cairo_new_path(cr);
    for (int i = 0; i < 3; ++i) {
        // Drawers are 48 high in steps of 56, leaving gaps of 8. The last one ends 192 below the
        // bench top, 8 above the floor.
        RoundedRect(cr, benchX + 10, benchTop + 32 + i * 56, 150, 48, 6);
        FillShaded(cr, benchTop + 32 + i * 56, benchTop + 80 + i * 56, palette::kRed.Darker(0.15));
        Outline(cr, ink, 4);
        cairo_new_path(cr);
    }
    // The leg starts under the 24 pixel top and runs 176 down, which adds up to the bench's height
    // of 200.
    cairo_rectangle(cr, benchX + 300, benchTop + 24, 20, 176);
    FillColor(cr, Color::Hex(0x2c3347));
    cairo_new_path(cr);
    RoundedRect(cr, benchX + 190, benchTop - 54, 90, 54, 8);  // the vice
    FillShaded(cr, benchTop - 54, benchTop, palette::kBlue.Darker(0.2));
    Outline(cr, ink, 4);
    cairo_new_path(cr);
    // Right: a two-post lift, oil drums and a clock.
    const double liftX = stageRight + 180;
    for (double x : {liftX, liftX + 420}) {
        cairo_rectangle(cr, x, floorY - 640, 46, 640);
        FillShaded(cr, floorY - 640, floorY, palette::kOrange.Darker(0.1));
        Outline(cr, ink, 5);
        cairo_new_path(cr);
    }
    // The beam fits exactly between the posts: it starts at the first one's right side (46) and
    // ends at 46 + 374 = 420, where the second begins.
    cairo_rectangle(cr, liftX + 46, floorY - 250, 374, 18);
    FillColor(cr, Color::Hex(0x2c3347));
    cairo_new_path(cr);
    for (int i = 0; i < 3; ++i) {
        const double x = liftX + 560 + i * 120;
        RoundedRect(cr, x, floorY - 170, 100, 170, 10);
        FillShaded(cr, floorY - 170, floorY,
                   i == 1 ? palette::kGreen.Darker(0.2) : palette::kBlue.Darker(0.2));
        Outline(cr, ink, 4);
        cairo_new_path(cr);
        for (double y : {floorY - 120, floorY - 60}) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + 100, y);
        }
        Outline(cr, ink.WithAlpha(0.6), 3);
        cairo_new_path(cr);
    }
    Circle(cr, liftX + 230, floorY - 520, 56);
    FillColor(cr, palette::kCream);
    Outline(cr, ink, 6);
    cairo_new_path(cr);
    // Both hands start at the clock's centre, each with its own move, so one outline strokes them
    // without a line joining their tips.
    cairo_move_to(cr, liftX + 230, floorY - 520);
    cairo_line_to(cr, liftX + 230, floorY - 560);
    cairo_move_to(cr, liftX + 230, floorY - 520);
    cairo_line_to(cr, liftX + 258, floorY - 508);
    Outline(cr, ink, 5);
    cairo_new_path(cr);
}

nlohmann::json BackgroundArt::Generate(AssetWriter& out) const {
    nlohmann::json maps = nlohmann::json::array();
    // Formats a colour as #rrggbb, rounding to the nearest step: 0.5 becomes 128, written 80.
    // Alpha is dropped. The buffer holds exactly seven characters and the end mark, so channels
    // must lie between 0 and 1.
    auto hex = [](const Color& c) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x", int(c.r * 255 + 0.5), int(c.g * 255 + 0.5),
                      int(c.b * 255 + 0.5));
        return std::string(buf);
    };
    for (const City& city : Cities()) {
        const std::string dir = "backgrounds/" + city.theme.id + "/";
        // The four pictures stay in memory after saving because the card and the preview are put
        // together from them.
        const auto sky = DrawSky(city.theme);
        const auto far = DrawLayer(city.far);
        const auto near = DrawLayer(city.near);
        const auto ground = DrawGround(city.theme);
        out.Save(*sky, dir + "sky.png");
        out.Save(*far, dir + "far.png");
        out.Save(*near, dir + "near.png");
        out.Save(*ground, dir + "ground.png");
        out.Save(*DrawCard(*sky, *far, *near, *ground), dir + "card.png");
        // The preview is saved but not listed in the returned JSON.
        out.Save(*DrawScene(*sky, *far, *near, *ground), "preview/city_" + city.theme.id + ".png");
        // The paths must repeat the ones used for saving above. Building this entry also draws:
        // the decor and bridge generators write through the same writer, and their results are
        // embedded here. The layers are listed from back to front, with parallax growing towards
        // the viewer.
        maps.push_back({
            {"id", city.theme.id},
            {"name", city.theme.name},
            {"card", dir + "card.png"},
            {"layers",
             {{{"file", dir + "sky.png"}, {"parallax", 0.0}, {"order", -30}},
              {{"file", dir + "far.png"}, {"parallax", 0.1}, {"order", -20}},
              {{"file", dir + "near.png"}, {"parallax", 0.25}, {"order", -10}}}},
            {"ground",
             {{"file", dir + "ground.png"},
              {"top", hex(city.theme.grassTop)},
              {"grass", hex(city.theme.grass)},
              {"fill", hex(city.theme.soil)},
              {"deep", hex(city.theme.soilDeep)}}},
            {"decor", DecorArt().Generate(out, city.theme.id)},
            {"bridge", BridgeArt().Generate(out, city.theme.id)},
        });
    }
    // One garage serves every city, so it is drawn after the loop and listed beside the maps.
    Canvas garage(kGarageWidth, kGarageHeight);
    DrawGarage(garage.cr(), kGarageWidth, kGarageHeight);
    out.Save(garage, "backgrounds/garage.png");
    return {{"note",
             "layers tile horizontally; parallax is the fraction of the camera's travel a layer "
             "follows (0: fixed to the screen); the ground band tiles along the terrain's top "
             "edge, grass side up"},
            {"maps", maps},
            {"garage", "backgrounds/garage.png"}};
}

}  // namespace artgen
