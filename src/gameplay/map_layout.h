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

    /// Ground points from left to right, x from a short run-up before the start to past the finish.
    const std::vector<platform::Vector2>& ground() const { return m_ground; }
    const std::vector<Coin>& coins() const { return m_coins; }
    const std::vector<platform::Vector2>& fuelCans() const { return m_fuel; }
    platform::Vector2 start() const { return m_start; }
    /// The finish line's foot on the ground.
    platform::Vector2 finish() const { return m_finish; }
    float GroundHeight(float x) const;

private:
    float BandHeight(size_t band, float x) const;
    float HillHeight(float x) const;
    /// The height the bands' slopes have built up by `x`.
    float TrendHeight(float x) const;
    void LayGround(const TerrainSpec& terrain);
    void LayCoins(const CoinLayoutSpec& coins, unsigned seed);
    void LayFuel(const FuelLayoutSpec& fuel);

    TerrainSpec m_terrain;
    std::vector<float> m_phases;
    std::vector<platform::Vector2> m_ground;
    std::vector<Coin> m_coins;
    std::vector<platform::Vector2> m_fuel;
    platform::Vector2 m_start;
    platform::Vector2 m_finish;
};
