#pragma once

#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/vector2.h"

/// A background layer of a city: its picture and how much of the camera's travel it follows.
struct MapArtLayer {
    std::string file;
    float parallax = 0.0f;
    int order = 0;
};

/// A roadside prop of a city and how often it stands along the course.
struct MapArtProp {
    std::string file;
    platform::Vector2 size{1.0f, 1.0f};  // metres
    int weight = 1;
};

/// A city's bridge, built of pieces that repeat along the span: a deck length with its
/// railing, a pillar under each joint, and the view down into the gap (far bank, water or rock).
struct MapArtBridge {
    MapArtProp deck, pillar, gap;
    float surface = 1.0f;  // metres from the deck picture's top edge down to the road
    bool IsDrawn() const { return !deck.file.empty(); }
};

/// How a city's course looks, as the art manifest (assets/maps.json) describes it: its sky and
/// silhouette layers, the colours of its ground and grass, and its roadside props.
struct MapArt {
    std::string id;
    std::vector<MapArtLayer> layers;  // back to front
    platform::Color groundTop, groundBottom, grassTop, grassBottom;
    std::vector<MapArtProp> props;
    MapArtBridge bridge;

    /// The city whose pictures live under `background` ("backgrounds/adana"); throws
    /// platform::ContentError naming the manifest when it has no such city.
    static MapArt ForBackground(const std::string& background);
    /// The same from a manifest file of your choosing.
    static MapArt ForBackground(const std::string& background, const std::string& manifestFile);
};
