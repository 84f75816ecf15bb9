#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace artgen {

class AssetWriter;

/// Roadside props that stand along a city's course (palms and orange trees in Adana, poplars
/// and steppe shrubs in Ankara, cypresses, street lamps and tulips in İstanbul). Each picture
/// stands on its bottom edge; the manifest gives its height in metres and how often it appears.
class DecorArt {
  public:
    static constexpr double kPixelsPerMetre = 96;

    /// Writes the props of the city `id`; returns its "decor" list for maps.json.
    nlohmann::json Generate(AssetWriter& out, const std::string& id) const;

  private:
    struct Prop {
        std::string name;
        double width, height;  // metres
        int weight;            // relative frequency along the course
        std::function<void(cairo_t*, double w, double h)> draw;
    };
    std::vector<Prop> Props(const std::string& id) const;
};

}  // namespace artgen
