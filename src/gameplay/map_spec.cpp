/*
 * Turns the map list's content nodes into MapSpec values and holds them to the limits that
 * MapLayout's arithmetic relies on. LoadAll fetches the file, ReadAll walks its entries, and Read
 * passes the sections of one entry to the helpers above it. Optional fields fall back on the
 * defaults of the spec structs. A broken rule is reported through Fail on the offending node,
 * which ends the load with an error instead of a partly checked spec.
 */
#include "gameplay/map_spec.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "platform/content/assets.h"
#include "platform/content/content_node.h"

namespace {

// A million is below 2^24, so the sum is still exact as a float when LayCoins scales its random
// draw by it.
constexpr long long kMaxTotalWeight = 1'000'000;
// A bridge needs level road on both sides to be met straight, clear of the calm start and of
// the finish, and of the next bridge's approach.
constexpr float kBridgeFirstAt = 100.0f;
// Twice the 30 m over which MapLayout flattens the hills before a bridge or jump, so the
// approaches of two neighbours meet at most at one point.
constexpr float kBridgeClear = 60.0f;

// The spans come out in ascending order without overlap, which LayDrawnGround needs: it steps
// through them once, alongside the ground points.
std::vector<BridgeSpan> ReadBridges(const platform::ContentNode& node, float courseLength) {
    std::vector<BridgeSpan> bridges;
    node.ExpectArray(true);
    float clearFrom = kBridgeFirstAt;
    for (size_t i = 0; i < node.size(); ++i) {
        auto b = node[i];
        BridgeSpan span;
        span.from = b["from"].Float(0.0f, courseLength);
        if (span.from < clearFrom)
            b["from"].Fail(i == 0
                               ? "a bridge starts at least " + std::to_string(int(kBridgeFirstAt)) +
                                     " m along"
                               : "a bridge starts at least " + std::to_string(int(kBridgeClear)) +
                                     " m past the one before");
        span.length = b["length"].Float(12.0f, 80.0f);
        if (span.to() > courseLength - kBridgeClear)
            b["length"].Fail("a bridge ends at least " + std::to_string(int(kBridgeClear)) +
                             " m before the finish");
        // A bridge from 100 m with a length of 30 ends at 130, so the next may start at 190 at the
        // earliest.
        clearFrom = span.to() + kBridgeClear;
        bridges.push_back(span);
    }
    return bridges;
}

// Jumps keep the same distances from the start, the finish and each other as bridges, and stay
// clear of every bridge.
std::vector<JumpSpan> ReadJumps(const platform::ContentNode& node, float courseLength,
                                const std::vector<BridgeSpan>& bridges) {
    // Ascending order matters here too: JumpHeight stops looking at the first jump that starts at
    // or beyond its x.
    std::vector<JumpSpan> jumps;
    node.ExpectArray(true);
    float clearFrom = kBridgeFirstAt;
    for (size_t i = 0; i < node.size(); ++i) {
        auto j = node[i];
        JumpSpan jump;
        jump.from = j["from"].Float(0.0f, courseLength);
        if (jump.from < clearFrom)
            j["from"].Fail(i == 0 ? "a jump starts at least " +
                                        std::to_string(int(kBridgeFirstAt)) + " m along"
                                  : "a jump starts at least " + std::to_string(int(kBridgeClear)) +
                                        " m past the one before");
        jump.rise = j["rise"].Float(0.5f, 12.0f);
        // The ramp's slope at the lip is 2 x rise / length, so a length of at least three rises
        // caps it at 2/3. A rise of 12 needs 36 m or more.
        jump.length = j["length"].Float(3.0f * jump.rise, 80.0f);
        jump.drop = j.Float("drop", jump.drop, 0.0f, 30.0f);
        // The landing defaults to two and a half ramps, 40 m for a ramp of 16, and the longest
        // ramp of 80 gives exactly the upper limit of 200. It may not be shorter than the ramp.
        jump.landing = j.Float("landing", 2.5f * jump.length, jump.length, 200.0f);
        if (jump.to() > courseLength - kBridgeClear)
            j["from"].Fail("a jump ends at least " + std::to_string(int(kBridgeClear)) +
                           " m before the finish");
        // An overlap test with the bridge widened by the clearance on both sides: a bridge from
        // 200 to 230 rules out a jump that starts before 290 and ends after 140.
        for (const BridgeSpan& bridge : bridges)
            if (jump.from < bridge.to() + kBridgeClear && jump.to() > bridge.from - kBridgeClear)
                j["from"].Fail("a jump stays " + std::to_string(int(kBridgeClear)) +
                               " m clear of every bridge");
        clearFrom = jump.to() + kBridgeClear;
        jumps.push_back(jump);
    }
    return jumps;
}

// A [first, last] pair: the value at the course's start and at its finish.
std::pair<float, float> ReadRange(const platform::ContentNode& node, float min, float max) {
    // The two values are not compared with each other, so a range may also shrink towards the
    // finish.
    node.ExpectArray();
    if (node.size() != 2) node.Fail("expected [at the start, at the finish]");
    const float first = node[size_t{0}].Float(min, max);
    return {first, node[size_t{1}].Float(min, max)};
}

// A ramp lays the hills as bands of `band` metres taking turns through `pattern`, their size,
// length and slope moving from the first value of each range at the start to the last at the
// finish: a course that gets harder the further one drives, from a few numbers.
std::vector<HillBand> ReadRamp(const platform::ContentNode& node, float courseLength) {
    // The 50 m minimum also bounds the work: the longest course, 20000 m, gives at most 400 bands.
    const float band = node["band"].Float(50.0f, courseLength);
    const auto [amplitudeFrom, amplitudeTo] = ReadRange(node["amplitude"], 0.0f, 50.0f);
    const auto [wavelengthFrom, wavelengthTo] = ReadRange(node["wavelength"], 5.0f, 1000.0f);
    // Only the size of the slope is given here; its sign comes from the pattern's kinds.
    const auto [slopeFrom, slopeTo] = ReadRange(node["slope"], 0.0f, 0.3f);
    auto pattern = node["pattern"];
    pattern.ExpectArray();
    std::vector<std::string> kinds;
    for (size_t i = 0; i < pattern.size(); ++i) {
        kinds.push_back(pattern[i].String());
        if (kinds.back() != "rolling" && kinds.back() != "crests" && kinds.back() != "climb" &&
            kinds.back() != "downhill")
            pattern[i].Fail("expected rolling, crests, climb or downhill");
    }
    std::vector<HillBand> bands;
    // Multiplying the index, rather than adding up band lengths, keeps rounding errors from piling
    // up. The first band lands exactly on 0, as ReadHills demands of authored bands.
    for (size_t i = 0; static_cast<float>(i) * band < courseLength; ++i) {
        const float from = static_cast<float>(i) * band;
        // A band takes its values at its own start: on 1000 m with 250 m bands, an amplitude range
        // of [2, 6] gives 2, 3, 4 and 5.
        const float along = from / courseLength;
        const std::string& kind = kinds[i % kinds.size()];
        HillBand hill;
        hill.from = from;
        hill.amplitude = amplitudeFrom + (amplitudeTo - amplitudeFrom) * along;
        hill.wavelength = wavelengthFrom + (wavelengthTo - wavelengthFrom) * along;
        hill.shape = kind == "crests" ? HillShape::Crests : HillShape::Rolling;
        const float slope = slopeFrom + (slopeTo - slopeFrom) * along;
        // Climbs and downhills carry rolling waves on a slope, while rolling and crests bands stay
        // level overall.
        hill.slope = kind == "climb" ? slope : kind == "downhill" ? -slope : 0.0f;
        bands.push_back(hill);
    }
    return bands;
}

// Starts must strictly increase because HillHeight divides by the distance between two
// neighbouring bands. The initial -1 lets the first band pass that check at 0.
std::vector<HillBand> ReadHills(const platform::ContentNode& hills, float courseLength) {
    hills.ExpectArray();
    std::vector<HillBand> bands;
    float previous = -1.0f;
    for (size_t i = 0; i < hills.size(); ++i) {
        auto h = hills[i];
        HillBand band;
        band.from = h["from"].Float(0.0f, courseLength);
        if (band.from <= previous)
            h["from"].Fail("hill bands must start further along than the one before");
        band.amplitude = h["amplitude"].Float(0.0f, 50.0f);
        band.wavelength = h["wavelength"].Float(5.0f, 1000.0f);
        band.slope = h.Float("slope", band.slope, -0.3f, 0.3f);
        if (auto shape = h.Optional("shape")) {
            const std::string name = shape->String();
            if (name != "rolling" && name != "crests") shape->Fail("expected rolling or crests");
            band.shape = name == "crests" ? HillShape::Crests : HillShape::Rolling;
        }
        previous = band.from;
        bands.push_back(band);
    }
    // HillHeight blends from the start of the first band, so ground before it would get a negative
    // share of the next one.
    if (bands.front().from != 0.0f)
        hills[size_t{0}]["from"].Fail("the first hill band must start at 0");
    return bands;
}

// The length is read first because it bounds the positions of hills, bridges and jumps.
TerrainSpec ReadTerrain(const platform::ContentNode& node) {
    TerrainSpec t;
    t.length = node["length"].Float(100.0f, 20000.0f);
    // LayGround divides by the step; the minimum of 0.5 holds the longest course to about 40,000
    // points.
    t.step = node.Float("step", t.step, 0.5f, 10.0f);
    t.depth = node.Float("depth", t.depth, 5.0f, 500.0f);
    // The lower bound of 0 keeps the cast to unsigned from wrapping a negative seed.
    t.seed = static_cast<unsigned>(node.Int("seed", 1, 0));
    t.grip = node.Float("grip", t.grip, 0.1f, 1.5f);
    if (auto ramp = node.Optional("ramp")) {
        if (node.Has("hills")) ramp->Fail("a course takes hills or a ramp, not both");
        t.hills = ReadRamp(*ramp, t.length);
    } else {
        t.hills = ReadHills(node["hills"], t.length);
    }
    if (auto bridges = node.Optional("bridges")) t.bridges = ReadBridges(*bridges, t.length);
    // Jumps come after bridges, since they are checked against the finished bridge list.
    if (auto jumps = node.Optional("jumps")) t.jumps = ReadJumps(*jumps, t.length, t.bridges);
    return t;
}

CoinLayoutSpec ReadCoins(const platform::ContentNode& node) {
    CoinLayoutSpec c;
    c.firstAt = node.Float("firstAt", c.firstAt, 0.0f);
    // LayCoins moves on by at least this gap per row, so a minimum above zero is what lets its
    // loop reach the finish.
    c.minGap = node.Float("minGap", c.minGap, 5.0f);
    c.maxGap = node.Float("maxGap", c.maxGap, c.minGap);
    c.rowLength = node.Int("rowLength", c.rowLength, 1, 20);
    c.spacing = node.Float("spacing", c.spacing, 0.5f, 10.0f);
    c.lift = node.Float("lift", c.lift, 0.2f, 10.0f);
    // Values and weights are replaced together; without values, the weights are not read and both
    // defaults stay.
    if (auto values = node.Optional("values")) {
        values->ExpectArray();
        auto weights = node["weights"];
        // LayCoins uses one index for both lists, so their sizes must match.
        if (weights.size() != values->size()) weights.Fail("needs one weight per coin value");
        c.values.clear();
        c.weights.clear();
        // Single weights can be as large as an int holds, so the sum is kept wider to reach the
        // limit check without overflowing.
        long long total = 0;
        for (size_t i = 0; i < values->size(); ++i) {
            c.values.push_back((*values)[i].Int(1));
            // A weight of 0 means that value is not drawn; if all are 0, LayCoins uses the first
            // value. With the default weights 85, 13 and 2, picks 0-84 give 5, 85-97 give 25 and
            // 98-99 give 100.
            c.weights.push_back(weights[i].Int(0));
            total += c.weights.back();
        }
        // The layout draws a row's value from the sum of the weights, in an int.
        if (total > kMaxTotalWeight)
            weights.Fail("the weights add up to more than " + std::to_string(kMaxTotalWeight));
    }
    return c;
}

// Neither growth can be negative, so gaps do not shrink: every 200 with a rate of 0.1 and a growth
// of 10 gives 200, 230, 263.
FuelLayoutSpec ReadFuel(const platform::ContentNode& node) {
    FuelLayoutSpec f;
    f.firstAt = node.Float("firstAt", f.firstAt, 0.0f);
    f.every = node["every"].Float(20.0f);
    f.growth = node.Float("growth", f.growth, 0.0f, 500.0f);
    f.growthRate = node.Float("growthRate", f.growthRate, 0.0f, 1.0f);
    f.lift = node.Float("lift", f.lift, 0.2f, 10.0f);
    return f;
}

// The whole section may be left out, but once present it is read for its three coin amounts
// without a default.
TrickPaySpec ReadTricks(const platform::ContentNode& node) {
    TrickPaySpec t;
    t.airSeconds = node.Float("airSeconds", t.airSeconds, 0.2f, 30.0f);
    t.airCoinsPerSecond = node["airCoinsPerSecond"].Int(0, 10000);
    t.flipCoins = node["flipCoins"].Int(0, 10000);
    t.milestoneEvery = node.Float("milestoneEvery", t.milestoneEvery, 50.0f, 100000.0f);
    t.milestoneCoins = node["milestoneCoins"].Int(0, 10000);
    return t;
}

// A file name, never a path: the content names a track, not where to read from.
std::string ReadTrack(const platform::ContentNode& node) {
    std::string name = node.String();
    // Taking the character as unsigned matters: std::islower and std::isdigit are undefined for
    // negative values.
    const bool plain = std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::islower(c) || std::isdigit(c) || c == '_' || c == '.';
    });
    // The first dot must be the extension's, with something before it: city_1.ogg passes, while
    // a.b.ogg and .ogg fail. Slashes and capitals are already refused by the character test.
    if (!plain || name.size() < 5 || name.size() > 64 || !name.ends_with(".ogg") ||
        name.find('.') != name.size() - 4)
        node.Fail("a track is a file name of letters, digits and '_' ending in .ogg");
    return name;
}

}  // namespace

MapSpec MapSpec::Read(const platform::ContentNode& node) {
    MapSpec m;
    m.ID = node["ID"].String();
    if (m.ID.size() != 10) node["ID"].Fail("an ID has exactly ten characters");
    m.mapName = node["mapName"].String();
    m.price = node["price"].Int(0);
    m.sprite = node["sprite"].String();
    m.background = node["background"].String();
    m.terrain = ReadTerrain(node["terrain"]);
    m.coins = ReadCoins(node["coins"]);
    m.fuel = ReadFuel(node["fuel"]);
    // Without this section the TrickPaySpec defaults apply, so the map still pays for tricks.
    if (auto tricks = node.Optional("tricks")) m.tricks = ReadTricks(*tricks);
    m.startX = node.Float("startX", m.startX, 0.0f, 100.0f);
    if (node.Has("music")) m.music = ReadTrack(node["music"]);
    return m;
}

std::vector<MapSpec> MapSpec::ReadAll(const platform::ContentNode& root) {
    auto entries = root["maps"];
    entries.ExpectArray();
    std::vector<MapSpec> maps;
    std::set<std::string> ids;
    // A repeated ID is reported on the later of the two entries, once that entry has passed its
    // own checks.
    for (size_t i = 0; i < entries.size(); ++i) {
        maps.push_back(Read(entries[i]));
        if (!ids.insert(maps.back().ID).second)
            entries[i]["ID"].Fail("another map has this ID already");
    }
    return maps;
}

std::vector<MapSpec> MapSpec::LoadAll() {
    return ReadAll(platform::ContentFile::Load(platform::Assets::ContentPath("maps.json")));
}
