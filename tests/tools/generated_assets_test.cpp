// Checks what the build-time generators wrote into the asset dir: pictures that decode at the
// sizes the manifests promise, tintable layers that a tint can colour, backgrounds that tile,
// and sounds with sane headers, lengths, levels and seamless loops.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/audio_clip.h"
#include "test_paths.h"
#include "tools/wav_file.h"

namespace {

const std::filesystem::path kAssets = DORVELA_ASSET_DIR;
using tools::ReadWav;
using tools::Rms;
using tools::Wav;

nlohmann::json ReadJson(const std::string& name) {
    // The check is an EXPECT because gtest's ASSERT macros need a function that returns void. A
    // missing file is therefore recorded as a failure and the caller gets an empty object, while
    // malformed JSON throws from parse.
    std::ifstream in(kAssets / name);
    EXPECT_TRUE(in) << "missing " << name;
    return in ? nlohmann::json::parse(in) : nlohmann::json::object();
}

/// A decoded picture as straight RGBA bytes.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    bool ok() const { return width > 0 && height > 0; }
    // Rows lie one after the other with no padding, four bytes a pixel. In a picture 10 wide, the
    // pixel at x 3, y 2 starts at byte (2 * 10 + 3) * 4 = 92. The coordinates are not checked, so
    // callers stay within width and height.
    const std::uint8_t* At(int x, int y) const { return &rgba[size_t(y * width + x) * 4]; }
};

// A file that cannot be read or converted gives a Picture of size 0, so callers test ok() before
// they use its pixels.
Picture Load(const std::string& relative) {
    Picture p;
    SDL_Surface* raw = IMG_Load((kAssets / relative).c_str());
    if (!raw) return p;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);  // RGBA bytes
    // The converted surface is a separate copy, so the raw one can go before the check and is
    // released on both paths.
    SDL_FreeSurface(raw);
    if (!s) return p;
    p.width = s->w;
    p.height = s->h;
    p.rgba.resize(size_t(p.width * p.height) * 4);
    for (int y = 0; y < p.height; ++y) {
        // SDL may pad its rows, so `pitch` can be larger than width * 4. Copying row by row drops
        // the padding that At does not expect.
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        std::copy(row, row + p.width * 4, p.rgba.begin() + y * p.width * 4);
    }
    SDL_FreeSurface(s);
    return p;
}

// Starts at byte 3 and steps by 4 to read alpha alone; a pixel counts as visible from alpha 17 up.
// The picture must not be empty, as its area is the divisor.
double VisibleFraction(const Picture& p) {
    long visible = 0;
    for (size_t i = 3; i < p.rgba.size(); i += 4) visible += p.rgba[i] > 16;
    return double(visible) / (p.width * p.height);
}

// Rounds to the nearest pixel instead of cutting off: 0.29 m at 100 pixels per metre comes to just
// under 29 in floating point, and a plain cast would give 28.
int Pixels(double metres, double ppm) {
    return int(std::lround(metres * ppm));
}

// --- pictures -------------------------------------------------------------------------------

TEST(GeneratedPictures, EveryIndexedPictureDecodesAtItsSizeAndShowsSomething) {
    const auto index = ReadJson("index.json");
    // Without a lower bound, an index with an empty list would pass, as the loop below would have
    // nothing to check.
    ASSERT_GT(index["pictures"].size(), 150u);
    for (const auto& entry : index["pictures"]) {
        const std::string file = entry["file"];
        const Picture p = Load(file);
        ASSERT_TRUE(p.ok()) << file << ": " << IMG_GetError();
        EXPECT_EQ(p.width, entry["width"].get<int>()) << file;
        EXPECT_EQ(p.height, entry["height"].get<int>()) << file;
        // For a picture of 128 by 128, 16384 pixels, this asks for at least 164 visible ones.
        EXPECT_GT(VisibleFraction(p), 0.01) << file << " is (nearly) empty";
    }
}

TEST(GeneratedPictures, ThePicturesTheScreensNeedExistAtTheirSizes) {
    struct Expected {
        std::string file;
        int width, height;
    };
    std::vector<Expected> expected = {
        {"pickups/fuel_can.png", 112, 128},
        {"pickups/finish_gate.png", 640, 720},
        {"pickups/finish_flag.png", 192, 320},
        {"ui/pedal_gas.png", 200, 360},
        {"ui/pedal_gas_pressed.png", 200, 360},
        {"ui/pedal_brake.png", 280, 250},
        {"ui/pedal_brake_pressed.png", 280, 250},
        {"ui/gauge_rev.png", 400, 400},
        {"ui/gauge_fuel.png", 260, 260},
        {"ui/gauge_needle.png", 44, 180},
        {"ui/panel.png", 256, 256},
        {"ui/pill.png", 200, 96},
        {"ui/track.png", 128, 48},
        {"ui/fill.png", 128, 48},
        {"ui/button_slate.png", 256, 140},
        {"ui/button_cyan.png", 256, 140},
        {"ui/button_gold.png", 360, 124},
        {"ui/round_button.png", 160, 160},
        {"ui/clock_face.png", 128, 128},
        {"ui/clock_hand.png", 16, 96},
        {"ui/knob.png", 96, 96},
        {"ui/badge.png", 96, 96},
        {"ui/slider_knob.png", 72, 72},
        {"ui/close.png", 128, 128},
        {"icons/video.png", 128, 128},
        {"backgrounds/garage.png", 3456, 1080},
    };
    for (const char* icon :
         {"pause", "horn",    "settings", "missions", "share",       "upgrade",   "paint", "wheel",
          "coin",  "diamond", "fuel",     "lock",     "star_empty",  "star_full", "close", "back",
          "play",  "garage",  "retry",    "gift",     "course_flag", "ghost",     "link"}) {
        expected.push_back({std::string("icons/") + icon + ".png", 128, 128});
    }
    for (const char* ad : {"garage_cars", "city_maps", "paint_shop", "missions"})
        expected.push_back({std::string("ads/") + ad + ".png", 640, 360});
    // Five colours in two states add ten buttons of one size, such as ui/button_green.png and
    // ui/button_green_pressed.png, so a press does not change the button's size.
    for (const char* colour : {"green", "blue", "orange", "red", "purple"}) {
        for (const char* state : {"", "_pressed"})
            expected.push_back({std::string("ui/button_") + colour + state + ".png", 360, 124});
    }
    for (const auto& e : expected) {
        const Picture p = Load(e.file);
        ASSERT_TRUE(p.ok()) << e.file;
        EXPECT_EQ(p.width, e.width) << e.file;
        EXPECT_EQ(p.height, e.height) << e.file;
    }
}

// A box's corners are kept whole when it stretches, so they must fit inside the picture (or
// the middle slice would be read backwards or be empty), and
// every box the manifest lists must have been drawn.
TEST(GeneratedPictures, EveryUiBoxHasAPictureItsBorderFitsInside) {
    const auto boxes = ReadJson("ui.json")["boxes"];
    ASSERT_GE(boxes.size(), 10u);
    for (const auto& [file, box] : boxes.items()) {
        const Picture p = Load(file);
        ASSERT_TRUE(p.ok()) << file;
        const auto& border = box["border"];
        ASSERT_EQ(border.size(), 4u) << file;
        // The manifest lists the border as left, bottom, right, top. Reading it in another order
        // would pair the wrong sides in the sums below.
        const double left = border[0], bottom = border[1], right = border[2], top = border[3];
        EXPECT_GT(left, 0) << file;
        EXPECT_GT(top, 0) << file;
        // The comparison is strict so that a middle slice remains: borders of 100 and 100 in a
        // picture 256 wide leave 56 pixels to stretch.
        EXPECT_LT(left + right, p.width) << file;
        EXPECT_LT(bottom + top, p.height) << file;
        // The default of -1 makes a box without `faceLift` fail, while an explicit 0 passes.
        EXPECT_GE(box.value("faceLift", -1.0), 0) << file;
    }
}

TEST(GeneratedPictures, EveryCoinValueTheCoursesPayHasAFaceOfItsOwn) {
    std::ifstream in(std::filesystem::path(DORVELA_CONTENT_DIR) / "maps.json");
    ASSERT_TRUE(in);
    const nlohmann::json content = nlohmann::json::parse(in);
    // The set drops values that several maps share. Each face is then loaded once, and the
    // comparison of pairs below does not set a face against itself.
    std::set<int> values;
    for (const auto& map : content["maps"])
        for (int value : map["coins"]["values"]) values.insert(value);
    ASSERT_GE(values.size(), 3u);
    std::vector<Picture> faces;
    for (int value : values) {
        const std::string file = "pickups/coin_" + std::to_string(value) + ".png";
        // Faces are kept in ascending order of value, so the two numbers in the message of the
        // last check are positions in that order, not coin values.
        faces.push_back(Load(file));
        ASSERT_TRUE(faces.back().ok()) << file;
        EXPECT_EQ(faces.back().width, 128) << file;
        EXPECT_EQ(faces.back().height, 128) << file;
    }
    // Two values never share a face: each stamps its own number.
    for (size_t a = 0; a < faces.size(); ++a)
        for (size_t b = a + 1; b < faces.size(); ++b)
            EXPECT_NE(faces[a].rgba, faces[b].rgba) << "coins " << a << " and " << b;
}

TEST(GeneratedPictures, PressedButtonsDifferFromTheirNormalState) {
    for (const char* name : {"ui/button_green", "ui/button_blue", "ui/pedal_gas"}) {
        const Picture normal = Load(std::string(name) + ".png");
        const Picture pressed = Load(std::string(name) + "_pressed.png");
        ASSERT_TRUE(normal.ok() && pressed.ok()) << name;
        // The loop below walks both pictures with one index, so their sizes must agree before it
        // starts.
        ASSERT_EQ(normal.rgba.size(), pressed.rgba.size()) << name;
        long changed = 0;
        for (size_t i = 0; i < normal.rgba.size(); ++i)
            changed += normal.rgba[i] != pressed.rgba[i];
        // Counts bytes, not pixels, and asks for more than a twentieth of them. The gas pedal, at
        // 200 by 360, has 288000 bytes, so more than 14400 must change.
        EXPECT_GT(changed, long(normal.rgba.size() / 20)) << name;
    }
}

// --- cars -----------------------------------------------------------------------------------

struct CarPart {
    // The layer's name, or the name of the group for bumpers and spoilers.
    std::string what;
    nlohmann::json entry;
};

// Flattens a car's layers, bumpers and spoilers into one list, so that the tests can treat them
// alike. Null entries, such as the spoiler that stands for none, are skipped. Wheel parts are not
// in the list; the tests read them from `wheels`.
std::vector<CarPart> FramedParts(const nlohmann::json& car) {
    std::vector<CarPart> parts;
    for (const auto& [name, entry] : car["layers"].items()) parts.push_back({name, entry});
    for (const char* group : {"frontBumpers", "rearBumpers", "spoilers"}) {
        for (const auto& entry : car[group]) {
            if (!entry.is_null()) parts.push_back({group, entry});
        }
    }
    return parts;
}

TEST(CarManifest, EveryCarHasEveryPartAndDistinctProportions) {
    const auto manifest = ReadJson("cars.json");
    const auto& cars = manifest["cars"];
    ASSERT_GE(cars.size(), 4u);
    // A repeated id or an equal wheelbase is stored once, so a set smaller than the number of cars
    // at the end of the test reveals the repeat.
    std::set<std::string> ids;
    std::set<double> wheelbases;
    for (const auto& car : cars) {
        const std::string id = car["id"];
        ids.insert(id);
        for (const char* layer : {"body", "glass", "chassis", "details"}) {
            EXPECT_TRUE(car["layers"].contains(layer)) << id << " lacks " << layer;
        }
        EXPECT_EQ(car["layers"]["body"]["tint"], "paint") << id;
        EXPECT_EQ(car["layers"]["glass"]["tint"], "glass") << id;
        EXPECT_EQ(car["frontBumpers"].size(), 3u) << id;
        EXPECT_EQ(car["rearBumpers"].size(), 3u) << id;
        // This count and the one for wheel positions are ASSERTs because the lines after them
        // index into the arrays.
        ASSERT_EQ(car["spoilers"].size(), 4u) << id;
        EXPECT_TRUE(car["spoilers"][0].is_null()) << id << ": spoiler 0 is 'none'";
        const auto& wheels = car["wheels"];
        EXPECT_EQ(wheels["tyres"].size(), 4u) << id;
        EXPECT_EQ(wheels["rims"].size(), 5u) << id;
        ASSERT_EQ(wheels["positions"].size(), 2u) << id;
        // The rear wheel comes first in the list and the front wheel second; the comparison below
        // fails if they are swapped.
        const double rear = wheels["positions"][0]["position"][0];
        const double front = wheels["positions"][1]["position"][0];
        EXPECT_LT(rear, front) << id << ": the car faces +x";
        wheelbases.insert(front - rear);
        // Wheels sit under the body, inside its outline's length.
        double minX = 1e9, maxX = -1e9;
        // The starting values lie far outside the range of a car, so the first point replaces
        // both. An empty outline leaves them as they are and fails the checks below.
        for (const auto& p : car["bodyOutline"]) {
            minX = std::min(minX, p[0].get<double>());
            maxX = std::max(maxX, p[0].get<double>());
        }
        const double radius = wheels["radius"];
        EXPECT_GT(radius, 0.2) << id;
        // The body must reach beyond the tyre's edge, not just its centre. A rear wheel at -1.2
        // with radius 0.3 needs an outline point left of -1.5.
        EXPECT_LT(minX, rear - radius) << id;
        EXPECT_GT(maxX, front + radius) << id;
    }
    EXPECT_EQ(ids.size(), cars.size()) << "car ids repeat";
    EXPECT_EQ(wheelbases.size(), cars.size()) << "cars share proportions";
}

TEST(CarManifest, PartPicturesMatchTheirSizeInMetresAndLieInTheCarFrame) {
    const auto manifest = ReadJson("cars.json");
    const double ppm = manifest["pixelsPerMetre"];
    for (const auto& car : manifest["cars"]) {
        const std::string id = car["id"];
        const double length = car["length"];
        for (const auto& [what, e] : FramedParts(car)) {
            const std::string file = e["file"];
            const Picture p = Load(file);
            ASSERT_TRUE(p.ok()) << file;
            // Pixels does the rounding here, so a part 1.234 m wide at 200 pixels per metre must
            // have a picture 247 wide.
            EXPECT_EQ(p.width, Pixels(e["size"][0], ppm)) << file;
            EXPECT_EQ(p.height, Pixels(e["size"][1], ppm)) << file;
            // Every part sits within reach of the body: no stray offsets.
            EXPECT_LT(std::abs(e["offset"][0].get<double>()), length / 2 + 0.5) << file;
            // The limit along the car grows with its length, 2.5 m for a car 4 m long, while the
            // vertical one is the same for all cars.
            EXPECT_LT(std::abs(e["offset"][1].get<double>()), 2.5) << file;
        }
        const auto& wheels = car["wheels"];
        for (const char* group : {"tyres", "rims"}) {
            for (const auto& e : wheels[group]) {
                const Picture p = Load(e["file"]);
                ASSERT_TRUE(p.ok()) << e["file"];
                EXPECT_EQ(p.width, p.height) << e["file"] << " must be square like its size";
                EXPECT_DOUBLE_EQ(e["size"][0].get<double>(), e["size"][1].get<double>());
            }
        }
        // Ties the drawn size of the first tyre to the wheel radius: a radius of 0.33 needs a tyre
        // picture 0.66 m across. The tolerance covers floating-point rounding only.
        EXPECT_NEAR(wheels["tyres"][0]["size"][0].get<double>(), 2 * wheels["radius"].get<double>(),
                    1e-9)
            << id;
        for (const auto& tyre : wheels["tyres"]) {
            const double rimSize = tyre["rimSize"];
            EXPECT_GT(rimSize, 0.8) << id;
            EXPECT_LT(rimSize, 1.25) << id;
        }
    }
}

TEST(CarManifest, TintableLayersAreLightNeutralGreys) {
    // A tint multiplies the picture: only light greys take the paint colour faithfully.
    const auto manifest = ReadJson("cars.json");
    std::vector<std::string> files;
    for (const auto& car : manifest["cars"]) {
        // Parts with another tint are passed over, as they need not be grey. Rims and calipers are
        // added below whatever their entry says about tint.
        for (const auto& [what, e] : FramedParts(car)) {
            if (e["tint"] == "paint" || e["tint"] == "glass") files.push_back(e["file"]);
        }
        for (const auto& rim : car["wheels"]["rims"]) files.push_back(rim["file"]);
        files.push_back(car["wheels"]["caliper"]["file"]);
    }
    ASSERT_GT(files.size(), 20u);
    for (const std::string& file : files) {
        const Picture p = Load(file);
        ASSERT_TRUE(p.ok()) << file;
        // Outlines and trim may be dark, but the painted surface must be a light grey.
        long opaque = 0, coloured = 0, paintable = 0;
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                const std::uint8_t* px = p.At(x, y);
                // Soft edges and see-through pixels are left out, so the shares below are taken of
                // nearly opaque pixels. A picture without such a pixel stops at the ASSERT, which
                // also keeps the divisions from a zero divisor.
                if (px[3] < 250) continue;
                const int hi = std::max({px[0], px[1], px[2]}),
                          lo = std::min({px[0], px[1], px[2]});
                ++opaque;
                // The gap between the strongest and weakest channel measures how far a pixel is
                // from grey. (200, 120, 110) has a gap of 90 and counts as coloured, (200, 190,
                // 185) has 15 and counts as paintable, and (120, 115, 110) is grey but too dark
                // for either. Dark tinted pixels, up to 100, are not held against the picture.
                coloured += hi - lo > 20 && hi > 100;
                paintable += hi - lo <= 20 && hi > 150;
            }
        }
        ASSERT_GT(opaque, 0) << file;
        EXPECT_LT(double(coloured) / opaque, 0.05) << file << " is coloured; a tint would muddy it";
        // The two limits work together: a dark grey picture would pass the colour limit but fails
        // here.
        EXPECT_GT(double(paintable) / opaque, 0.3) << file << " has too little light surface";
    }
}

TEST(CarManifest, SteelBumpersAreDrawnInTheirOwnColours) {
    const auto manifest = ReadJson("cars.json");
    for (const auto& car : manifest["cars"]) {
        // Index 2 is the last of the three bumpers that every car must have at each end.
        EXPECT_EQ(car["frontBumpers"][2]["tint"], "") << car["id"];
        EXPECT_EQ(car["rearBumpers"][2]["tint"], "") << car["id"];
    }
}

// --- backgrounds ----------------------------------------------------------------------------

/// Mean colour difference between two columns of a picture.
double ColumnDifference(const Picture& p, int a, int b) {
    double sum = 0;
    for (int y = 0; y < p.height; ++y) {
        // Alpha is compared along with the three colours, so a jump in opacity counts as a
        // difference too.
        for (int c = 0; c < 4; ++c) sum += std::abs(int(p.At(a, y)[c]) - int(p.At(b, y)[c]));
    }
    // The result is on the scale of one channel, 0 to 255. If one channel of four differs by 40 in
    // every row, the mean is 10.
    return sum / (p.height * 4.0);
}

TEST(BackgroundLayers, EveryCityHasItsLayersAndTheyTileWithoutASeam) {
    const auto maps = ReadJson("maps.json");
    ASSERT_EQ(maps["maps"].size(), 4u);
    std::vector<std::string> names;
    for (const auto& city : maps["maps"]) {
        names.push_back(city["name"]);
        ASSERT_GE(city["layers"].size(), 2u);
        std::vector<std::string> tiles;
        for (const auto& layer : city["layers"]) tiles.push_back(layer["file"]);
        // The ground strip repeats like the layers, so it goes through the same seam check.
        tiles.push_back(city["ground"]["file"]);
        for (const std::string& file : tiles) {
            const Picture p = Load(file);
            ASSERT_TRUE(p.ok()) << file;
            // The jump from the last column to the first must be no bigger than between two
            // neighbouring columns inside the picture.
            double inside = 0;
            // Samples pairs of neighbouring columns spread over the width. A picture 1024 wide
            // gives a step of 64 and the pairs at x = 1, 65 and so on up to 961, 16 in all.
            for (int x = 1; x < p.width; x += p.width / 16)
                inside = std::max(inside, ColumnDifference(p, x - 1, x));
            // When the tile repeats, its last column stands next to its first. The extra 1.0
            // leaves room for small differences, as the sampled pairs can miss the largest one,
            // and in a flat picture `inside` is 0.
            EXPECT_LE(ColumnDifference(p, p.width - 1, 0), inside + 1.0) << file << " shows a seam";
        }
        const Picture card = Load(city["card"]);
        ASSERT_TRUE(card.ok());
        // Multiplying crosswise keeps the ratio exact in integers: 640 * 9 and 360 * 16 are both
        // 5760.
        EXPECT_EQ(card.width * 9, card.height * 16) << "map cards are 16:9";
    }
    // The comparison depends on order, so moving a city in the manifest fails the test as well as
    // renaming one.
    EXPECT_EQ(names, (std::vector<std::string>{"Adana", "Ankara", "İstanbul", "Erzurum"}));
}

// --- sounds ---------------------------------------------------------------------------------

TEST(GeneratedSounds, EveryClipIsMonoPcmOfTheRightLengthAndLevel) {
    struct Expected {
        std::string file;
        double minSeconds, maxSeconds;
    };
    const std::vector<Expected> clips = {
        {"engine_loop.wav", 0.5, 3},      {"backfire.wav", 0.1, 1},   {"coin.wav", 0.1, 1},
        {"fuel.wav", 0.2, 1.5},           {"horn_0.wav", 0.2, 2},     {"horn_1.wav", 0.2, 2},
        {"horn_2.wav", 0.2, 2},           {"click.wav", 0.02, 0.2},   {"purchase.wav", 0.2, 1.5},
        {"not_enough_money.wav", 0.2, 1}, {"music_menu.wav", 20, 40}, {"music_game.wav", 20, 40},
        {"music_winter.wav", 20, 40},
    };
    for (const auto& c : clips) {
        const Wav w = ReadWav(c.file);
        ASSERT_EQ(w.error, "") << c.file;
        EXPECT_EQ(w.format, 1) << c.file << " is not PCM";
        EXPECT_EQ(w.channels, 1) << c.file;
        EXPECT_EQ(w.rate, 44100) << c.file;
        EXPECT_EQ(w.bits, 16) << c.file;
        EXPECT_GE(w.Seconds(), c.minSeconds) << c.file;
        EXPECT_LE(w.Seconds(), c.maxSeconds) << c.file;
        int peak = 0;
        // Widening to int first matters for -32768, whose absolute value does not fit in 16 bits.
        for (std::int16_t v : w.samples) peak = std::max(peak, std::abs(int(v)));
        EXPECT_LT(peak, 32767) << c.file << " clips";
        // The integer division gives 8191, so a clip must peak at 8192 or more, about a quarter of
        // full scale.
        EXPECT_GT(peak, 32767 / 4) << c.file << " is too quiet";
        // The floor of 1e-9 keeps the logarithm finite for a silent clip, which comes out at -180
        // dB and fails the lower limit. The limits of -30 and -10 dB stand for levels of about
        // 0.03 and 0.32.
        const double rmsDb = 20 * std::log10(std::max(1e-9, Rms(w.samples)));
        EXPECT_GT(rmsDb, -30) << c.file;
        EXPECT_LT(rmsDb, -10) << c.file;
    }
}

TEST(GeneratedSounds, LoopsRunFromTheirEndIntoTheirStartWithoutAClick) {
    // The step from the last sample to the first, and the bend through that point, must look
    // like the clip elsewhere: within its 99.9th percentile for the steady loops; within its
    // largest for the music, whose loop point is a downbeat with a drum hit on it.
    struct Loop {
        const char* file;
        // The share of the clip's own steps and bends that the seam is measured against; 1.0 means
        // the largest one.
        double quantile;
    };
    for (const Loop& loop :
         {Loop{"engine_loop.wav", 0.999}, Loop{"horn_0.wav", 0.999}, Loop{"horn_1.wav", 0.999},
          Loop{"horn_2.wav", 0.999}, Loop{"music_menu.wav", 1.0}, Loop{"music_game.wav", 1.0},
          Loop{"music_winter.wav", 1.0}}) {
        const Wav w = ReadWav(loop.file);
        ASSERT_EQ(w.error, "") << loop.file;
        const auto& s = w.samples;
        ASSERT_GT(s.size(), 1000u);
        std::vector<int> steps, bends;
        // Starts at 2 because a bend needs two earlier samples.
        for (size_t i = 2; i < s.size(); ++i) {
            steps.push_back(std::abs(s[i] - s[i - 1]));
            // The bend is the second difference: 0, 10, 20 runs straight and gives 0, while 0, 10,
            // 0 turns back and gives 20. It catches a kink where the step alone looks small.
            bends.push_back(std::abs(s[i] - 2 * s[i - 1] + s[i - 2]));
        }
        // Takes the vector by value because nth_element reorders it. The position is rounded down:
        // with 2000 entries, 0.999 gives index 1997 and 1.0 gives 1999, the largest.
        auto percentile = [](std::vector<int> v, double q) {
            const auto at = v.begin() + long(q * double(v.size() - 1));
            std::nth_element(v.begin(), at, v.end());
            return *at;
        };
        const size_t n = s.size();
        const int wrapStep = std::abs(s[0] - s[n - 1]);
        // Two bends cross the seam, one centred on the last sample and one on the first, and the
        // larger is judged.
        const int wrapBend = std::max(std::abs(s[0] - 2 * s[n - 1] + s[n - 2]),
                                      std::abs(s[1] - 2 * s[0] + s[n - 1]));
        EXPECT_LE(wrapStep, percentile(steps, loop.quantile)) << loop.file;
        EXPECT_LE(wrapBend, percentile(bends, loop.quantile)) << loop.file;
        // And no fade hides the seam: its last 0.1 s is about as loud as the whole.
        const std::vector<std::int16_t> tail(s.end() - 4410, s.end());
        // At 44100 samples a second, 4410 are 0.1 s. The tail may be up to about 12 dB quieter
        // than the whole, which leaves room for a quiet moment but not for a fade to silence.
        EXPECT_GT(Rms(tail), 0.25 * Rms(s)) << loop.file << " fades out at its loop point";
    }
}

TEST(GeneratedSounds, TheOggCopiesTheGamePlaysMatchTheirSources) {
    // The game plays these from their Ogg copies: same shape and length to the sample (for the
    // music a frame more or less is a tick at every loop), the same level, the same sound, and
    // for the music a clean seam still.
    struct Copy {
        std::string name;
        // True for the music, which gets the seam check at the end of the loop body; the other
        // clips skip it.
        bool loops;
    };
    for (const Copy& c : {Copy{"music_menu", true}, Copy{"music_game", true},
                          Copy{"music_winter", true}, Copy{"backfire", false}, Copy{"coin", false},
                          Copy{"fuel", false}, Copy{"low_fuel", false}, Copy{"trick", false},
                          Copy{"hard_landing", false}, Copy{"purchase", false}}) {
        const Wav wav = ReadWav(c.name + ".wav");
        ASSERT_EQ(wav.error, "") << c.name;
        const auto clip = platform::AudioClip::Load(std::filesystem::path(DORVELA_ASSET_DIR) /
                                                    "sounds" / (c.name + ".ogg"));
        EXPECT_EQ(clip->channels(), wav.channels) << c.name;
        EXPECT_EQ(clip->frequency(), wav.rate) << c.name;
        // The length is asked for before data() is called, so the clip must report it correctly
        // from the start; the size of the decoded samples is checked separately below.
        EXPECT_EQ(static_cast<size_t>(clip->samples()), wav.samples.size())
            << c.name << ", before decoding";
        const std::vector<std::int16_t>& s = clip->data();
        // The loop below indexes both clips together, so a difference in length has to stop the
        // test here.
        ASSERT_EQ(s.size(), wav.samples.size()) << c.name;
        double error = 0;
        for (size_t i = 0; i < s.size(); ++i) error += std::pow(double(s[i]) - wav.samples[i], 2);
        // Compares the source's level with that of the difference between the two clips. The
        // samples are raw 16-bit values, so the error is divided by 32768 to bring it to the scale
        // of Rms. Above 10 dB means the error is less than about a third of the signal; an exact
        // copy gives infinity and passes.
        const double snrDb =
            20 * std::log10(Rms(wav.samples) / (std::sqrt(error / double(s.size())) / 32768.0));
        EXPECT_GT(snrDb, 10) << c.name << " decodes to something else";
        // Half a decibel either way is a change in level of about 6 percent. The check above
        // compares sample by sample, while this one looks at loudness alone.
        EXPECT_NEAR(20 * std::log10(Rms(s) / Rms(wav.samples)), 0, 0.5) << c.name << "'s level";
        if (!c.loops) continue;
        int largestStep = 0;
        for (size_t i = 1; i < s.size(); ++i)
            largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
        // The jump from the last sample back to the first may be as large as the largest step
        // within the decoded clip, but no larger.
        EXPECT_LE(std::abs(s.front() - s.back()), largestStep)
            << c.name << " clicks at its loop point";
    }
}

TEST(GeneratedSounds, EngineLoopIsALowRumbleNotHiss) {
    // For a signal the ratio of its slope's energy to its own gives its mean frequency:
    // ratio = (2 sin(pi f / rate))^2.
    const Wav w = ReadWav("engine_loop.wav");
    ASSERT_EQ(w.error, "");
    double energy = 0, slope = 0;
    // Both sums start at sample 1, the first that has a predecessor, so that the ratio compares
    // energies over the same samples.
    for (size_t i = 1; i < w.samples.size(); ++i) {
        energy += double(w.samples[i]) * w.samples[i];
        const double d = double(w.samples[i]) - w.samples[i - 1];
        slope += d * d;
    }
    // Solves the formula above for f. A pure 441 Hz tone at 44100 samples a second has a ratio of
    // about 0.00395; half its root is 0.0314, the sine of pi / 100, which leads back to 441 Hz.
    // Hiss has large steps between samples, which raise the ratio and so the result.
    const double meanHz = w.rate / M_PI * std::asin(std::sqrt(slope / energy) / 2);
    EXPECT_GT(meanHz, 80);
    EXPECT_LT(meanHz, 1200);
}

}  // namespace

// A car that lands on its roof rests on its colliders: the drawn body's outline above the wheel
// arches must lie within them (give or take its ink), or the roof sinks into the ground.
TEST(CarManifest, TheBodyOutlineAboveTheWheelsLiesWithinTheCollidersShapes) {
    // Two files of the same name are joined here: the one among the assets holds the drawn
    // outlines, and the one in the content folder holds the collider shapes. A content car names
    // its drawing in `art`, which must equal an `id` in the manifest.
    const auto manifest = ReadJson("cars.json");
    std::ifstream in(std::filesystem::path(DORVELA_CONTENT_DIR) / "cars.json");
    ASSERT_TRUE(in);
    const auto content = nlohmann::json::parse(in);
    constexpr double kInk = 0.06;  // metres of outline stroke and rounding allowed outside
    auto inside = [](const nlohmann::json& shape, double x, double y) {
        // Convex, counter-clockwise: within kInk of the left of every edge.
        const size_t n = shape.size();
        for (size_t i = 0; i < n; ++i) {
            const double ax = shape[i][0], ay = shape[i][1];
            const double bx = shape[(i + 1) % n][0], by = shape[(i + 1) % n][1];
            const double ex = bx - ax, ey = by - ay, len = std::hypot(ex, ey);
            // The cross product divided by the edge's length is the distance from the edge,
            // positive on its left. For the edge from (0, 0) to (2, 0), the point (1, -0.05) gives
            // -0.05 and is within the ink, while (1, -0.1) gives -0.1 and is outside. Points
            // listed clockwise would turn the sign around.
            if ((ex * (y - ay) - ey * (x - ax)) / len < -kInk) return false;
        }
        return true;
    };
    for (const auto& car : content["cars"]) {
        const std::string art = car["art"];
        const auto look = std::find_if(manifest["cars"].begin(), manifest["cars"].end(),
                                       [&](const auto& c) { return c["id"] == art; });
        // Must stop the test when no drawing matches, since `look` is dereferenced right after.
        ASSERT_NE(look, manifest["cars"].end()) << art;
        // The 0.08 m on top of the radius is clearance for the arch: with a radius of 0.32,
        // outline points up to y = 0.40 are skipped.
        const double wheelTops = (*look)["wheels"]["radius"].get<double>() + 0.08;
        for (const auto& p : (*look)["bodyOutline"]) {
            const double x = p[0], y = p[1];
            if (y <= wheelTops) continue;  // the bumpers' lower edges hang below the floor
            bool covered = false;
            // One shape that holds the point is enough. The shapes are tested one by one, so a
            // point in a gap between two of them, beyond the ink allowance of both, fails.
            for (const auto& shape : car["shapes"]) covered = covered || inside(shape, x, y);
            EXPECT_TRUE(covered) << car["model"].get<std::string>() << ": (" << x << ", " << y
                                 << ") lies outside every collider";
        }
    }
}
