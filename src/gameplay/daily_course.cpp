/*
 * Makes up the course of a day from the cities' own maps, so that the same day, seed and cities
 * give the same course. DiceOf seeds one generator, and EntryFor draws from it in a fixed order:
 * the city for the look, the terrain seed, the hills, the bridges and the jumps. The result is
 * written as a JSON entry, and For reads it back through MapSpec::Read before adding the marks. An
 * added, removed or moved draw changes everything drawn after it. The remaining functions name a
 * day's course and keep its paid marks in the settings.
 */
#include "gameplay/daily_course.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/content/content_node.h"
#include "platform/store/settings_store.h"

using nlohmann::json;

namespace {

constexpr float kFirstAt = 100.0f;  // nothing stands nearer the start (as the content rules say)
constexpr float kClear = 60.0f;     // nor nearer the finish, a bridge or a jump
constexpr float kBandLength = 375.0f;
constexpr float kJitter = 60.0f;  // metres a city's jump or bridge may move either way

// The same numbers on every machine: a fixed recipe (SplitMix64), no library distribution.
class Dice {
  public:
    explicit Dice(uint64_t seed) : m_state(seed) {}
    uint64_t Next() {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // An empty range gives 0 and uses up no draw.
    size_t Below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(Next() % n); }
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2 to the 53rd: the
    // result is at least 0 and below 1.
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    float Between(float a, float b) { return a + static_cast<float>(Unit()) * (b - a); }

  private:
    uint64_t m_state;
};

Dice DiceOf(int day, const DailyCourseSpec& spec) {
    // The seed fills the upper half and the day the lower. Going through uint32_t keeps a negative
    // day from spreading its sign bits over the seed.
    return Dice((static_cast<uint64_t>(spec.seed) << 32) ^
                static_cast<uint64_t>(static_cast<uint32_t>(day)));
}

// Whole centimetres: the entry reads the same however a float prints.
double Cm(float metres) {
    return std::round(static_cast<double>(metres) * 100.0) / 100.0;
}

// The band of `city` that covers `metres` (its last past its end).
const HillBand& BandAt(const MapSpec& city, float metres) {
    const auto& bands = city.terrain.hills;
    // Finds the first band that starts beyond `metres` and steps back one, so bands must be sorted
    // by start. With starts 0, 400 and 900, 400 m finds 900 and returns the band at 400. A city
    // needs at least one band.
    auto after = std::upper_bound(bands.begin(), bands.end(), metres,
                                  [](float m, const HillBand& b) { return m < b.from; });
    return after == bands.begin() ? bands.front() : *(after - 1);
}

json Hills(Dice& dice, const std::vector<MapSpec>& cities, float length) {
    json hills = json::array();
    // A length of 1000 gives bands from 0, 375 and 750. Each one draws a city and borrows its band
    // at that same distance, so a city's later hills also come late here.
    for (int i = 0; static_cast<float>(i) * kBandLength < length; ++i) {
        const float from = static_cast<float>(i) * kBandLength;
        const HillBand& band = BandAt(cities[dice.Below(cities.size())], from);
        hills.push_back({{"from", Cm(from)},
                         {"amplitude", Cm(band.amplitude)},
                         {"wavelength", Cm(band.wavelength)},
                         {"shape", band.shape == HillShape::Crests ? "crests" : "rolling"},
                         {"slope", std::round(band.slope * 10000.0) / 10000.0}});
    }
    return hills;
}

struct Span {
    float from, to;
};

// On a 1000 m course a span must lie within 100 to 940. If 300 to 340 is taken, a new one must end
// by 240 or start at 400 or later.
bool Clear(const std::vector<Span>& taken, float from, float to, float length) {
    if (from < kFirstAt || to > length - kClear) return false;
    for (const Span& s : taken)
        if (from < s.to + kClear && to > s.from - kClear) return false;
    return true;
}

// One or two of the cities' bridges that fall inside the course, each moved a little; never
// none: "with a bridge" is part of the course of the day.
json Bridges(Dice& dice, const std::vector<MapSpec>& cities, float length,
             std::vector<Span>& taken) {
    std::vector<BridgeSpan> pool, chosen;
    for (const MapSpec& city : cities)
        for (const BridgeSpan& b : city.terrain.bridges)
            if (b.from < length) pool.push_back(b);
    // The limit on tries ends the search when nothing more fits; an empty pool goes straight to
    // the fallback.
    for (size_t tries = 0; tries < 3 * pool.size() && chosen.size() < 2; ++tries) {
        BridgeSpan b = pool[dice.Below(pool.size())];
        b.from = std::round(b.from + dice.Between(-kJitter, kJitter));
        if (!Clear(taken, b.from, b.to(), length)) continue;
        taken.push_back({b.from, b.to()});
        chosen.push_back(b);
    }
    if (chosen.empty()) {
        // Needs no check against `taken`, which is still empty here: bridges are placed first. A
        // 1000 m course gets its bridge from 300 to 340.
        chosen.push_back({std::round(length * 0.3f), 40.0f});
        taken.push_back({chosen.back().from, chosen.back().to()});
    }
    std::sort(chosen.begin(), chosen.end(),
              [](const BridgeSpan& a, const BridgeSpan& b) { return a.from < b.from; });
    json bridges = json::array();
    for (const BridgeSpan& b : chosen)
        bridges.push_back({{"from", Cm(b.from)}, {"length", Cm(b.length)}});
    return bridges;
}

json Jumps(Dice& dice, const std::vector<MapSpec>& cities, float length, std::vector<Span>& taken) {
    std::vector<JumpSpan> chosen;
    for (const MapSpec& city : cities)
        for (const JumpSpan& j : city.terrain.jumps) {
            // Keeps a jump with a chance of one in the number of cities, about one city's worth
            // overall. With four cities a draw of 0.2 gives 0.8 and stays, 0.3 gives 1.2 and is
            // passed over.
            if (dice.Unit() * static_cast<double>(cities.size()) >= 1.0) continue;
            JumpSpan moved = j;
            moved.from = std::round(j.from + dice.Between(-kJitter, kJitter));
            if (!Clear(taken, moved.from, moved.to(), length)) continue;
            taken.push_back({moved.from, moved.to()});
            chosen.push_back(moved);
        }
    std::sort(chosen.begin(), chosen.end(),
              [](const JumpSpan& a, const JumpSpan& b) { return a.from < b.from; });
    json jumps = json::array();
    for (const JumpSpan& j : chosen)
        jumps.push_back({{"from", Cm(j.from)},
                         {"rise", Cm(j.rise)},
                         {"length", Cm(j.length)},
                         {"drop", Cm(j.drop)},
                         {"landing", Cm(j.landing)}});
    return jumps;
}

json Coins(const CoinLayoutSpec& c) {
    return {{"firstAt", Cm(c.firstAt)}, {"minGap", Cm(c.minGap)},   {"maxGap", Cm(c.maxGap)},
            {"rowLength", c.rowLength}, {"spacing", Cm(c.spacing)}, {"lift", Cm(c.lift)},
            {"values", c.values},       {"weights", c.weights}};
}

json Fuel(const FuelLayoutSpec& f) {
    return {{"firstAt", Cm(f.firstAt)},
            {"every", Cm(f.every)},
            {"growth", Cm(f.growth)},
            {"growthRate", std::round(f.growthRate * 10000.0) / 10000.0},
            {"lift", Cm(f.lift)}};
}

json Tricks(const TrickPaySpec& t) {
    return {{"airSeconds", Cm(t.airSeconds)},
            {"airCoinsPerSecond", t.airCoinsPerSecond},
            {"flipCoins", t.flipCoins},
            {"milestoneEvery", Cm(t.milestoneEvery)},
            {"milestoneCoins", t.milestoneCoins}};
}

}  // namespace

// Always ten characters, the length car IDs have too: day 20000 is "Gun0020000", day -5 is
// "Gun-000005". Days beyond the digit limit share the last ID. Widening to long long first lets
// the smallest int be negated without overflow.
std::string DailyCourse::IdOf(int day) {
    const bool before1970 = day < 0;
    std::string digits = std::to_string(
        std::min(std::abs(static_cast<long long>(day)), before1970 ? 999'999LL : 9'999'999LL));
    const size_t width = before1970 ? 6 : 7;
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return std::string("Gun") + (before1970 ? "-" : "") + digits;
}

// Looks at length and prefix only; the digits are not checked.
bool DailyCourse::IsDailyId(std::string_view id) {
    return id.size() == 10 && id.substr(0, 3) == "Gun";
}

size_t DailyCourse::CityOf(int day, const std::vector<MapSpec>& cities,
                           const DailyCourseSpec& spec) {
    // Repeats the first draw of EntryFor, so both name the same city; that draw has to stay first
    // there.
    Dice dice = DiceOf(day, spec);
    return dice.Below(cities.size());
}

std::string DailyCourse::EntryFor(int day, const std::vector<MapSpec>& cities,
                                  const DailyCourseSpec& spec) {
    Dice dice = DiceOf(day, spec);
    // With no cities the index is 0 and at() throws.
    const MapSpec& look = cities.at(dice.Below(cities.size()));
    std::vector<Span> taken;
    // A braced list is evaluated from left to right, so the terrain seed is drawn before the
    // hills.
    json terrain = {{"length", Cm(spec.length)},
                    {"step", Cm(look.terrain.step)},
                    {"depth", Cm(look.terrain.depth)},
                    {"seed", static_cast<int>(dice.Next() % 1'000'000'000)},
                    {"grip", std::round(look.terrain.grip * 100.0) / 100.0},
                    {"hills", Hills(dice, cities, spec.length)}};
    // Bridges go first and fill `taken`; jumps then have to fit around them.
    terrain["bridges"] = Bridges(dice, cities, spec.length, taken);
    terrain["jumps"] = Jumps(dice, cities, spec.length, taken);
    json entry = {{"ID", IdOf(day)},
                  {"mapName", kName},
                  {"price", 0},
                  {"sprite", look.sprite},
                  {"background", look.background},
                  {"startX", Cm(look.startX)},
                  {"terrain", terrain},
                  {"coins", Coins(look.coins)},
                  {"fuel", Fuel(look.fuel)},
                  {"tricks", Tricks(look.tricks)}};
    if (!look.music.empty()) entry["music"] = look.music;
    return entry.dump();
}

MapSpec DailyCourse::For(int day, const std::vector<MapSpec>& cities, const DailyCourseSpec& spec) {
    MapSpec course = MapSpec::Read(
        platform::ContentFile::Parse(EntryFor(day, cities, spec), "the course of the day"));
    // The marks are not part of the entry, so they are set after it has been read.
    course.marks = spec.marks;
    return course;
}

int DailyCourse::MarksPaid(const std::string& mapID) {
    // One bit per mark, the lowest for the first; a course with nothing stored reads as unpaid.
    return platform::Settings::GetInt(mapID + "mk", 0);
}

void DailyCourse::SetMarksPaid(const std::string& mapID, int marks) {
    platform::Settings::SetInt(mapID + "mk", marks);
}

void DailyCourse::Forget(const std::string& mapID) {
    // "mk" holds the paid marks, so forgetting a course also lets its marks pay again.
    for (const char* suffix : {"md", "tpc", "mk"}) platform::Settings::DeleteKey(mapID + suffix);
}
