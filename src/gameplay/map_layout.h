#pragma once

#include <vector>

#include "gameplay/map_spec.h"
#include "platform/core/vector2.h"

/// Where things go on a course, worked out once from its MapSpec: the ground line, the start,
/// the finish, the coins and the fuel cans. Deterministic for a given spec.
class MapLayout {
  public:
    struct Coin {
        platform::Vector2 position;
        int amount = 0;
    };

    explicit MapLayout(const MapSpec& spec);

    /// How far a bridge's gap drops below its deck, in metres.
    static constexpr float kGapDepth = 7.0f;

    /// Ground points from left to right, x from a short run-up before the start to past the
    /// finish: the solid road, which runs along a bridge's deck over its gap.
    const std::vector<platform::Vector2>& ground() const { return m_ground; }
    /// The same line as it is drawn: under each bridge it drops into the gap the deck spans.
    const std::vector<platform::Vector2>& drawnGround() const { return m_drawnGround; }
    const std::vector<BridgeSpan>& bridges() const { return m_terrain.bridges; }
    const std::vector<JumpSpan>& jumps() const { return m_terrain.jumps; }
    const std::vector<Coin>& coins() const { return m_coins; }
    const std::vector<platform::Vector2>& fuelCans() const { return m_fuel; }
    platform::Vector2 start() const { return m_start; }
    /// The finish line's foot on the ground.
    platform::Vector2 finish() const { return m_finish; }
    float GroundHeight(float x) const;
    /// The drawn ground's height: GroundHeight, except down in a bridge's gap.
    float DrawnHeight(float x) const;

  private:
    float BandHeight(size_t band, float x) const;
    float HillHeight(float x) const;
    /// The height the bands' slopes have built up by `x`.
    float TrendHeight(float x) const;
    /// 0 on a bridge, a jump or at the finish, easing up to 1 over their approaches: how much of
    /// the hills the road keeps.
    float FeatureFade(float x) const;
    /// The jumps' ramps and landings at `x`.
    float JumpHeight(float x) const;
    /// The trend's height, levelling out past the finish so the run-out lies flat.
    float RoadTrend(float x) const;
    void LayDrawnGround();
    void LayGround(const TerrainSpec& terrain);
    void LayCoins(const CoinLayoutSpec& coins, unsigned seed);
    void LayFuel(const FuelLayoutSpec& fuel);
    /// Near `x`, a place no car flies over: where fuel cans go.
    float WhereEveryCarPasses(float x) const;

    TerrainSpec m_terrain;
    std::vector<float> m_phases;
    std::vector<platform::Vector2> m_ground;
    std::vector<platform::Vector2> m_drawnGround;
    std::vector<Coin> m_coins;
    std::vector<platform::Vector2> m_fuel;
    float m_finishX = 0.0f;
    platform::Vector2 m_start;
    platform::Vector2 m_finish;
};
