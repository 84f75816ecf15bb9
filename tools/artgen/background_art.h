#pragma once

#include <cairo.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "color.h"

namespace artgen {

class AssetWriter;
class Canvas;

/// Sky and ground colours of a city; its silhouettes are drawn by its own layer functions.
struct CityTheme {
    std::string id;
    std::string name;        // as the map list shows it
    std::vector<Color> sky;  // top to horizon
    double sunX = 0.6, sunY = 0.5, sunRadius = 60;
    Color sun;
    bool moonAndStars = false;
    Color cloud;
    int clouds = 5;
    Color grassTop, grass, soil, soilDeep;
};

/// Parallax backgrounds that show each city by silhouette and colour, its ground band, its map
/// card, and the garage behind the main menu. Layers tile horizontally without a seam.
class BackgroundArt {
  public:
    static constexpr int kLayerWidth = 2048;
    static constexpr int kLayerHeight = 768;
    static constexpr int kSkyWidth = 1024;
    /// The garage behind the menu: wide enough for a 32:9 window and the modification view.
    static constexpr int kGarageWidth = 3456;
    static constexpr int kGarageHeight = 1080;

    /// Writes the pictures; returns maps.json (layers, parallax factors, ground colours).
    nlohmann::json Generate(AssetWriter& out) const;

  private:
    using LayerFn = std::function<void(cairo_t*)>;
    struct City {
        CityTheme theme;
        LayerFn far;
        LayerFn near;
    };
    std::vector<City> Cities() const;

    std::unique_ptr<Canvas> DrawSky(const CityTheme& t) const;
    std::unique_ptr<Canvas> DrawLayer(const LayerFn& draw) const;
    std::unique_ptr<Canvas> DrawGround(const CityTheme& t) const;
    /// A run's backdrop as the player sees it, for review.
    std::unique_ptr<Canvas> DrawScene(const Canvas& sky, const Canvas& far, const Canvas& near,
                                      const Canvas& ground) const;
    /// Paints `pic` scaled at (x, y), repeated along x across `width`.
    void PaintBand(cairo_t* cr, const Canvas& pic, double scale, double x, double y,
                   double width) const;
    std::unique_ptr<Canvas> DrawCard(const Canvas& sky, const Canvas& far, const Canvas& near,
                                     const Canvas& ground) const;
    void DrawGarage(cairo_t* cr, double w, double h) const;
    /// The room beyond the stage on both sides, between x = 0 and `stageLeft` and from
    /// `stageRight` to the edge: a workbench and a closed door, a lift post and oil drums.
    void DrawGarageSides(cairo_t* cr, double stageLeft, double stageRight, double floorY) const;
};

}  // namespace artgen
