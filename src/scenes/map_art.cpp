/*
 * Finds a city in the art manifest by the folder of its pictures and turns its entry into a
 * MapArt. ForBackground loads the manifest and searches it in order, and Read converts just the
 * first match, so the details of other cities are not checked.
 */
#include "scenes/map_art.h"

#include "platform/content/assets.h"
#include "platform/content/content_node.h"

namespace {

bool Below(const std::string& file, const std::string& dir) {
    // The slash must follow directly, so "backgrounds/adana" does not match
    // "backgrounds/adana2/sky.png"; the size test keeps that index inside the string.
    return file.size() > dir.size() && file.compare(0, dir.size(), dir) == 0 &&
           file[dir.size()] == '/';
}

MapArtProp Piece(const platform::ContentNode& node) {
    return {node["file"].String(), node["size"].Vec2(), 1};
}

MapArtBridge ReadBridge(const platform::ContentNode& node) {
    MapArtBridge bridge{Piece(node["deck"]), Piece(node["pillar"]), Piece(node["gap"]), 1.0f};
    // The road cannot lie below the deck picture, so the deck's height is the upper limit.
    bridge.surface = node["surface"].Float(0.0f, bridge.deck.size.y);
    return bridge;
}

MapArt Read(const platform::ContentNode& city) {
    MapArt art;
    art.id = city["id"].String();
    auto layers = city["layers"];
    layers.ExpectArray();
    // Manifest order is kept: MapBuilder's backdrop sets each later moving layer lower.
    for (size_t i = 0; i < layers.size(); ++i)
        art.layers.push_back({layers[i]["file"].String(), layers[i]["parallax"].Float(0.0f, 1.0f),
                              layers[i]["order"].Int()});
    auto ground = city["ground"];
    art.groundTop = ground["fill"].Colour();
    art.groundBottom = ground["deep"].Colour();
    art.grassTop = ground["top"].Colour();
    art.grassBottom = ground["grass"].Colour();
    if (auto decor = city.Optional("decor")) {
        decor->ExpectArray(true);
        for (size_t i = 0; i < decor->size(); ++i) {
            auto prop = (*decor)[i];
            art.props.push_back(
                {prop["file"].String(), prop["size"].Vec2(), prop["weight"].Int(1, 100)});
        }
    }
    // Without a bridge entry the deck's file stays empty and IsDrawn returns false.
    if (auto bridge = city.Optional("bridge")) art.bridge = ReadBridge(*bridge);
    return art;
}

}  // namespace

MapArt MapArt::ForBackground(const std::string& background) {
    return ForBackground(background, platform::Assets::AssetPath("maps.json"));
}

MapArt MapArt::ForBackground(const std::string& background, const std::string& manifestFile) {
    auto root = platform::ContentFile::Load(manifestFile);
    auto cities = root["maps"];
    cities.ExpectArray();
    for (size_t i = 0; i < cities.size(); ++i) {
        auto layers = cities[i]["layers"];
        if (layers.size() > 0 && Below(layers[size_t{0}]["file"].String(), background))
            return Read(cities[i]);
    }
    // Fail throws, so no return follows.
    cities.Fail("has no city whose pictures are under " + background);
}
