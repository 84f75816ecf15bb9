#pragma once

#include <string>
#include <vector>

#include "platform/core/vector2.h"

namespace platform {
class ContentNode;
}

/// The character of a band's hills.
enum class HillShape {
    /// Smooth sine hills with a ripple.
    Rolling,
    /// Pointed crests between round hollows: ramps that throw a fast car into the air.
    Crests,
};

/// A band of hills that starts at `from` metres: waves whose size grows towards the next band,
/// on ground that rises (`slope` > 0: a climb) or falls (a downhill run) along the band.
struct HillBand {
    float from = 0.0f;
    float amplitude = 1.0f;    // metres
    float wavelength = 50.0f;  // metres
    HillShape shape = HillShape::Rolling;
    float slope = 0.0f;  // metres of rise per metre along the band
};

/// A bridge over a gap in the ground: the deck runs level with the road from `from` for
/// `length` metres, and the hills flatten out on both sides so the car meets it straight.
struct BridgeSpan {
    float from = 0.0f;
    float length = 30.0f;  // metres
    float to() const { return from + length; }
};

/// A jump: the road curves up `rise` metres over `length` to a lip, then falls away over
/// `landing` metres to `drop` metres below where the ramp began, and goes on from there. A car
/// that comes fast flies off the lip and comes down on the landing; a slow one rolls over the
/// top and down it.
struct JumpSpan {
    float from = 0.0f;
    float rise = 3.0f;      // metres
    float length = 16.0f;   // metres of ramp up to the lip
    float drop = 0.0f;      // metres the road lies lower after the jump than before it
    float landing = 40.0f;  // metres from the lip down to the road
    float lip() const { return from + length; }
    float to() const { return from + length + landing; }
};

/// How a course's ground is shaped: a seeded sum of hills, steeper further along.
struct TerrainSpec {
    float length = 1000.0f;  // metres of course after the start
    float step = 2.0f;       // metres between terrain points
    float depth = 30.0f;     // how far the ground body reaches below the lowest point
    unsigned seed = 1;
    /// The ground's friction against the stock 1 (snow and ice below it); bridges keep theirs.
    float grip = 1.0f;
    std::vector<HillBand> hills;
    std::vector<BridgeSpan> bridges;  // left to right, apart from each other
    std::vector<JumpSpan> jumps;      // left to right, apart from each other and the bridges
};

/// How coins are laid out: a row of a few coins every 30-60 m, hovering above the ground.
struct CoinLayoutSpec {
    float firstAt = 40.0f;
    float minGap = 30.0f;
    float maxGap = 60.0f;
    int rowLength = 3;
    float spacing = 1.6f;  // metres between coins of a row
    float lift = 1.3f;     // metres above the ground
    std::vector<int> values = {5, 25, 100};
    std::vector<int> weights = {85, 13, 2};  // how often each value's row appears
};

/// Fuel cans every `every` metres, hovering `lift` above the ground; each gap is `growthRate`
/// (a share) and `growth` metres longer than the one before, so a tank has to go further the
/// deeper a run gets. Growing by a share, the gaps stretch as upgrades stretch a tank's reach:
/// every step up takes a car past a few more cans, whatever car it is.
struct FuelLayoutSpec {
    float firstAt = 180.0f;
    float every = 220.0f;
    float growth = 0.0f;
    float growthRate = 0.0f;
    float lift = 1.0f;
};

/// What a run pays on top of the coins on the ground: a landing after long enough in the air
/// (per second airborne), each full flip, and every `milestoneEvery` metres driven.
struct TrickPaySpec {
    float airSeconds = 1.0f;  // the shortest time in the air that pays
    int airCoinsPerSecond = 8;
    int flipCoins = 50;
    float milestoneEvery = 500.0f;  // metres
    int milestoneCoins = 25;
};

/// A distance on a course that pays its prize the first time a run passes it that day (the
/// course of the day's marks; authored courses have none).
struct DistanceMark {
    float metres = 500.0f;
    int prize = 100;
};

/// One authored map: identity, price, pictures, and the rules its course is built from.
struct MapSpec {
    std::string ID;
    std::string mapName;
    int price = 0;
    std::string sprite;      // map card picture, relative to the asset dir
    std::string background;  // background picture set, relative to the asset dir
    TerrainSpec terrain;
    CoinLayoutSpec coins;
    FuelLayoutSpec fuel;
    TrickPaySpec tricks;
    float startX = 5.0f;
    /// The run's music: an .ogg under sounds/ (letters, digits and '_'); empty for the drive's.
    std::string music;
    /// Not read from maps.json: the course of the day sets them.
    std::vector<DistanceMark> marks;

    /// Reads one entry of maps.json; throws platform::ContentError naming the bad field.
    static MapSpec Read(const platform::ContentNode& node);
    /// Every course of maps.json's root, in its order; no two share an ID (it keys a map's
    /// stored purchase, best distance and play count). Throws platform::ContentError.
    static std::vector<MapSpec> ReadAll(const platform::ContentNode& root);
    /// The same from content/maps.json.
    static std::vector<MapSpec> LoadAll();
};
