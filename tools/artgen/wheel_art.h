#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace artgen {

class AssetWriter;

/// A tyre look. `inner` is the radius of the opening for the rim, as a fraction of the tyre's.
struct TyreStyle {
    std::string id;
    double inner = 0.66;
    int treadBlocks = 28;
    double lugDepth = 0;  // blocks that stand proud of the tread, fraction of the radius
    bool whitewall = false;
};

/// Tyres, rims and the brake caliper, shared by every car: each is drawn once, centred on the
/// wheel's axle, and each car scales it to its own wheel radius.
class WheelArt {
  public:
    /// Radius of the opening of the reference tyre, as a fraction of the tyre radius. A rim
    /// picture at scale 1 fills exactly that opening.
    static constexpr double kRimFraction = 0.66;
    static constexpr int kTyrePixels = 256;

    static const std::vector<TyreStyle>& Tyres();
    static const std::vector<std::string>& RimIds();

    /// Writes every wheel picture; returns file names and the rim scale of each tyre.
    nlohmann::json Generate(AssetWriter& out) const;

    /// Draws centred on the origin of `cr`, in its units.
    void DrawTyre(cairo_t* cr, const TyreStyle& style, double radius) const;
    void DrawRim(cairo_t* cr, int variant, double radius) const;
    void DrawCaliper(cairo_t* cr, double radius) const;

  private:
    void DrawSpokes(cairo_t* cr, int variant, double radius) const;
};

}  // namespace artgen
