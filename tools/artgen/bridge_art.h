#pragma once

#include <cairo.h>

#include <string>

#include <nlohmann/json.hpp>

#include "color.h"

namespace artgen {

class AssetWriter;

/// A city's bridge in pieces that repeat along its span: a length of deck with its railing
/// (the road runs along its surface line), a pillar under each joint, and the view down into
/// the gap between the banks (the far bank, and water or a dry ravine floor). Adana crosses its
/// river on sandstone arches, Ankara a steppe ravine on a concrete girder with steel rails,
/// İstanbul dark water on steel with white balusters.
class BridgeArt {
  public:
    static constexpr double kPixelsPerMetre = 96;

    /// Writes the pieces of the city `id`; returns its "bridge" entry for maps.json.
    nlohmann::json Generate(AssetWriter& out, const std::string& id) const;

  private:
    struct Style {
        Color stone;  // deck, beam and pillars
        Color railing;
        Color wall;      // the far bank seen through the gap
        Color water;     // alpha 0: a dry ravine
        bool arches;     // stone arches between the pillars, else a straight girder
        bool balusters;  // a row of balusters, else two rails between posts
        bool parapet;    // a solid stone parapet instead of a railing
    };
    static Style StyleOf(const std::string& id);
    static void DrawDeck(cairo_t* cr, const Style& s, double w, double h, double surface);
    static void DrawPillar(cairo_t* cr, const Style& s, double w, double h);
    static void DrawGap(cairo_t* cr, const Style& s, double w, double h, double waterTop);
};

}  // namespace artgen
