#pragma once

#include <cairo.h>

#include <string>

#include <nlohmann/json.hpp>

#include "color.h"

namespace artgen {

class AssetWriter;

/// A coin look: metal colour and the value stamped on it.
struct CoinStyle {
    std::string id;
    int value = 5;
    Color metal;
};

/// What the car drives through: a coin for every value the courses pay (read from the maps
/// content), the fuel can, the finish gate and flag. The coin and can drawings are shared with
/// the icons.
class PickupArt {
  public:
    /// `mapsFile`: the content's maps.json, whose coin values get a face each.
    explicit PickupArt(const std::string& mapsFile);

    /// Writes the pictures; returns their files and suggested world sizes (pickups.json).
    nlohmann::json Generate(AssetWriter& out) const;

    /// A coin of radius `r` centred on (cx, cy); `label` is stamped on its face (may be empty).
    static void DrawCoin(cairo_t* cr, double cx, double cy, double r, const Color& metal,
                         const std::string& label);
    /// A jerry can filling the box (x, y, w, h).
    static void DrawFuelCan(cairo_t* cr, double x, double y, double w, double h);

  private:
    void DrawFinishGate(cairo_t* cr, double w, double h) const;
    void DrawFinishFlag(cairo_t* cr, double w, double h) const;

    nlohmann::json m_maps;
};

}  // namespace artgen
