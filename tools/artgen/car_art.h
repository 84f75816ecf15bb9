#pragma once

#include <cairo.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "car_design.h"
#include "wheel_art.h"

namespace artgen {

class AssetWriter;
class Canvas;

/// The cars as layered parts in one shared frame per car (body, glass, details, bumpers,
/// spoilers, wheels), so the game can tint and swap them, and the manifest that places them.
class CarArt {
  public:
    static constexpr int kPixelsPerMetre = 128;
    static constexpr int kFrontBumpers = 3;
    static constexpr int kRearBumpers = 3;
    /// Spoiler 0 is "none" and has no picture.
    static constexpr int kSpoilers = 4;

    explicit CarArt(const WheelArt& wheels) : m_wheels(wheels) {}

    /// Draws every car and returns the manifest (cars.json) that places each part.
    nlohmann::json Generate(AssetWriter& out, const nlohmann::json& wheelParts) const;

  private:
    using DrawFn = std::function<void(cairo_t*, const CarDesign&)>;
    /// One picture of a car: what to call it, how to draw it, where it sorts, how it is tinted.
    struct Part {
        std::string group;  // "layers", "frontBumpers", "rearBumpers" or "spoilers"
        std::string name;
        int order = 0;
        std::string tint;  // "paint", "glass" or "" (drawn in its own colours)
        DrawFn draw;
    };
    struct Drawn {
        Part part;
        std::unique_ptr<Canvas> frame;  // the part in the full car frame, for previews
    };

    std::vector<Part> Parts() const;
    nlohmann::json DrawCar(AssetWriter& out, const CarDesign& design,
                           const nlohmann::json& wheelParts) const;
    nlohmann::json WheelsManifest(const CarDesign& d, const nlohmann::json& wheelParts) const;
    void WritePreview(AssetWriter& out, const CarDesign& d, const std::vector<Drawn>& parts) const;
    void PaintWheels(Canvas& target, const CarDesign& d, int tyre, int rim, const Color& rimTint,
                     const Color& caliperTint) const;

    void DrawChassis(cairo_t* cr, const CarDesign& d) const;
    void DrawBody(cairo_t* cr, const CarDesign& d) const;
    void DrawGlass(cairo_t* cr, const CarDesign& d) const;
    void DrawDetails(cairo_t* cr, const CarDesign& d) const;
    void DrawLights(cairo_t* cr, const CarDesign& d) const;
    void DrawFrontBumper(cairo_t* cr, const CarDesign& d, int variant) const;
    void DrawRearBumper(cairo_t* cr, const CarDesign& d, int variant) const;
    void DrawSpoiler(cairo_t* cr, const CarDesign& d, int variant) const;

    const WheelArt& m_wheels;
};

}  // namespace artgen
