#include "gameplay/map_layout.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kRunUp = 30.0f;      // flat ground behind the start
constexpr float kFlatStart = 25.0f;  // the first metres stay gentle so a run starts calmly
// Level ground beyond the finish, wide enough that the game-over screen's view never reaches
// the bank at its end.
constexpr float kRunOut = 140.0f;
// The gate stands on level road: the hills are gone this far either side of the line.
constexpr float kFinishApron = 10.0f;
constexpr float kJumpClear = 6.0f;       // metres before a jump's ramp a moved fuel can waits
constexpr float kJumpRecovery = 400.0f;  // metres over which the road climbs back a jump's drop
constexpr float kJumpFlight = 45.0f;     // metres past a landing the fastest car may still fly
constexpr float kCanSearch = 20.0f;      // metres either side a fuel can looks for a hill top
// Both ends of the ground rise into a bank far steeper than any car can climb, topped by a
// shelf, so reversing off the start or driving on past the finish never leaves the world.
constexpr float kBankHeight = 14.0f;
constexpr float kBankWidth = 3.0f;
constexpr float kBankShelf = 12.0f;
constexpr float kSlopeEase = 40.0f;       // metres over which one band's slope turns into the next
constexpr float kBridgeApproach = 30.0f;  // metres over which the hills flatten before a bridge
constexpr float kGapBank = 3.5f;          // metres a gap's bank takes to drop to its bed
constexpr float kGapStep = 0.5f;  // the drawn gap's point spacing, fine enough for its banks

float SmoothStep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// A portable uniform draw in [0, 1): mt19937's output is fixed by the standard, the library's
// distributions are not, and a map must look the same on every build.
float Unit(std::mt19937& rng) {
    return static_cast<float>(rng() >> 8) / 16777216.0f;
}

}  // namespace

MapLayout::MapLayout(const MapSpec& spec)
    : m_terrain(spec.terrain), m_finishX(spec.startX + spec.terrain.length) {
    std::mt19937 rng(spec.terrain.seed);
    for (size_t i = 0; i < m_terrain.hills.size() * 2; ++i) m_phases.push_back(Unit(rng) * kTwoPi);
    LayGround(spec.terrain);
    LayDrawnGround();
    m_start = {spec.startX, GroundHeight(spec.startX)};
    m_finish = {m_finishX, GroundHeight(m_finishX)};
    LayCoins(spec.coins, spec.terrain.seed * 7919u + 17u);
    LayFuel(spec.fuel);
}

float MapLayout::BandHeight(size_t band, float x) const {
    // A main wave and a ripple of half its length and a fifth of its size: the steepest slope is
    // 1.4 x amplitude x 2 pi / wavelength.
    const HillBand& hill = m_terrain.hills[band];
    if (hill.shape == HillShape::Crests) {
        // 1 - |sin| peaks in a point and bottoms out round; its steepest slope, at the crest,
        // is 2 pi x amplitude / wavelength.
        const float u = kTwoPi * 0.5f * x / hill.wavelength + m_phases[band * 2];
        return hill.amplitude * (1.0f - 2.0f * std::fabs(std::sin(u)));
    }
    float main = std::sin(kTwoPi * x / hill.wavelength + m_phases[band * 2]);
    float ripple = std::sin(kTwoPi * x / (hill.wavelength * 0.5f) + m_phases[band * 2 + 1]);
    return hill.amplitude * (main + 0.2f * ripple);
}

float MapLayout::TrendHeight(float x) const {
    // Each band's slope takes over from the one before along a smoothstep over its first
    // kSlopeEase metres, so a climb starts and ends without a kink; the integral of the ramp
    // 3u^2 - 2u^3 over [0, u] is u^3 - u^4 / 2.
    float height = 0.0f, before = 0.0f;
    const auto& hills = m_terrain.hills;
    for (size_t i = 0; i < hills.size() && hills[i].from < x; ++i) {
        const float end = i + 1 < hills.size() ? std::min(hills[i + 1].from, x) : x;
        const float length = end - hills[i].from;
        const float band = i + 1 < hills.size() ? hills[i + 1].from - hills[i].from : kSlopeEase;
        const float ease = std::min(kSlopeEase, band);
        const float eased = std::min(length, ease);
        const float u = ease > 0.0f ? eased / ease : 1.0f;
        const float ramp = ease * (u * u * u - 0.5f * u * u * u * u);
        height +=
            before * eased + (hills[i].slope - before) * ramp + hills[i].slope * (length - eased);
        before = hills[i].slope;
    }
    return height;
}

float MapLayout::HillHeight(float x) const {
    // Each band's hills cross-fade into the next band's over the band's length, so the course
    // gets steeper gradually (blending heights, not wavelengths, keeps every slope bounded).
    const auto& hills = m_terrain.hills;
    size_t band = 0;
    while (band + 1 < hills.size() && hills[band + 1].from <= x) ++band;
    if (band + 1 == hills.size()) return BandHeight(band, x);
    float t = (x - hills[band].from) / (hills[band + 1].from - hills[band].from);
    return BandHeight(band, x) * (1.0f - t) + BandHeight(band + 1, x) * t;
}

float MapLayout::FeatureFade(float x) const {
    auto flatFrom = [x](float from, float to) {
        return SmoothStep(std::max(from - x, x - to) / kBridgeApproach);
    };
    float fade = flatFrom(m_finishX - kFinishApron, 1e9f);
    for (const BridgeSpan& bridge : m_terrain.bridges)
        fade = std::min(fade, flatFrom(bridge.from, bridge.to()));
    for (const JumpSpan& jump : m_terrain.jumps)
        fade = std::min(fade, flatFrom(jump.from, jump.to()));
    return fade;
}

float MapLayout::JumpHeight(float x) const {
    float height = 0.0f;
    for (const JumpSpan& jump : m_terrain.jumps) {
        if (x <= jump.from) break;
        if (x >= jump.to()) {
            // Past the landing the road climbs back up what the jump dropped, gently, so a
            // course of many jumps stays at the height its city's skyline is drawn for.
            height -= jump.drop * (1.0f - SmoothStep((x - jump.to()) / kJumpRecovery));
            continue;
        }
        // Up a curve that steepens to the lip (slope 2 x rise / length there), then down an S
        // whose steepest slope, half way, is 1.5 x (rise + drop) / landing.
        if (x < jump.lip()) {
            const float u = (x - jump.from) / jump.length;
            return height + jump.rise * u * u;
        }
        const float fall = SmoothStep((x - jump.lip()) / jump.landing);
        return height + jump.rise - (jump.rise + jump.drop) * fall;
    }
    return height;
}

float MapLayout::RoadTrend(float x) const {
    if (x <= m_finishX) return TrendHeight(x);
    // Past the finish the last slope eases out over kSlopeEase metres: the integral of
    // s x (1 - u) over [0, u] is s x (u - u^2 / 2).
    const float slope = TrendHeight(m_finishX) - TrendHeight(m_finishX - 1.0f);
    const float u = std::min((x - m_finishX) / kSlopeEase, 1.0f);
    return TrendHeight(m_finishX) + slope * kSlopeEase * (u - 0.5f * u * u);
}

float MapLayout::GroundHeight(float x) const {
    // The run-up lies flat on x < 0; the hills ease in after it. Over a bridge only the course's
    // gentle trend is left, so the deck is all but straight.
    float course = x;
    float ease = std::clamp(course / kFlatStart, 0.0f, 1.0f);
    return HillHeight(x) * ease * ease * FeatureFade(x) + RoadTrend(x) + JumpHeight(x);
}

float MapLayout::DrawnHeight(float x) const {
    for (const BridgeSpan& bridge : m_terrain.bridges) {
        const float fromBank = std::min(x - bridge.from, bridge.to() - x);
        if (fromBank <= 0.0f) continue;
        // Steep banks down to a bed with a slight swell, so the gap does not read as a box.
        const float bed = kGapDepth * (1.0f - 0.08f * std::sin(kTwoPi * fromBank / bridge.length));
        return GroundHeight(x) - bed * SmoothStep(fromBank / kGapBank);
    }
    return GroundHeight(x);
}

void MapLayout::LayDrawnGround() {
    m_drawnGround.clear();
    auto add = [this](platform::Vector2 point) {
        if (m_drawnGround.empty() || point.x > m_drawnGround.back().x)
            m_drawnGround.push_back(point);
    };
    auto bridge = m_terrain.bridges.begin();
    for (const platform::Vector2& point : m_ground) {
        if (bridge != m_terrain.bridges.end() && point.x > bridge->from) {
            for (float x = bridge->from; x < bridge->to(); x += kGapStep) add({x, DrawnHeight(x)});
            add({bridge->to(), GroundHeight(bridge->to())});
            ++bridge;
        }
        add(point);
    }
}

void MapLayout::LayGround(const TerrainSpec& terrain) {
    float startX = -kRunUp;
    float endX = terrain.length + kRunOut;
    m_ground.clear();
    m_ground.push_back({startX - kBankWidth - kBankShelf, kBankHeight});
    m_ground.push_back({startX - kBankWidth, kBankHeight});
    m_ground.push_back({startX, 0.0f});
    int count = static_cast<int>(std::ceil((endX - startX) / terrain.step));
    for (int i = 1; i <= count; ++i) {
        float x = startX + static_cast<float>(i) * terrain.step;
        m_ground.push_back({x, GroundHeight(x)});
    }
    const platform::Vector2 last = m_ground.back();
    m_ground.push_back({last.x + kBankWidth, last.y + kBankHeight});
    m_ground.push_back({last.x + kBankWidth + kBankShelf, last.y + kBankHeight});
}

void MapLayout::LayCoins(const CoinLayoutSpec& coins, unsigned seed) {
    std::mt19937 rng(seed);
    const int totalWeight = std::accumulate(coins.weights.begin(), coins.weights.end(), 0);
    float x = m_start.x + coins.firstAt;
    const float lastX = m_finish.x - 10.0f;
    while (x < lastX) {
        int amount = coins.values.front();
        if (totalWeight > 0) {
            int pick = static_cast<int>(Unit(rng) * static_cast<float>(totalWeight));
            for (size_t i = 0; i < coins.values.size(); ++i) {
                if (pick < coins.weights[i]) {
                    amount = coins.values[i];
                    break;
                }
                pick -= coins.weights[i];
            }
        }
        for (int i = 0; i < coins.rowLength && x < lastX; ++i) {
            float cx = x + static_cast<float>(i) * coins.spacing;
            m_coins.push_back({{cx, GroundHeight(cx) + coins.lift}, amount});
        }
        x += coins.minGap + Unit(rng) * (coins.maxGap - coins.minGap);
    }
}

void MapLayout::LayFuel(const FuelLayoutSpec& fuel) {
    float gap = fuel.every;
    for (float x = m_start.x + fuel.firstAt; x < m_finish.x - 20.0f;
         x += gap, gap = gap * (1.0f + fuel.growthRate) + fuel.growth) {
        const float at = WhereEveryCarPasses(x);
        m_fuel.push_back({at, GroundHeight(at) + fuel.lift});
    }
}

float MapLayout::WhereEveryCarPasses(float x) const {
    // A car in the air flies over whatever hangs above a jump, and a fast one lands well past
    // its landing: there the can waits just before the ramp, where every car is on the road.
    for (const JumpSpan& jump : m_terrain.jumps)
        if (x > jump.from - kJumpClear && x < jump.to() + kJumpFlight)
            return jump.from - kJumpClear;
    // A fast car leaps from one hill top over the hollow beyond it, but it touches the top as it
    // takes off: the can moves to the highest ground nearby.
    float best = x;
    for (float probe = x - kCanSearch; probe <= x + kCanSearch; probe += 1.0f)
        if (GroundHeight(probe) > GroundHeight(best)) best = probe;
    return best;
}
