#pragma once

#include <cairo.h>

#include <string>

#include <nlohmann/json.hpp>

#include "color.h"

namespace artgen {

class AssetWriter;

/// Buttons, panels, the popup frame, pedals, gauges and bars: one shape language (rounded, ink
/// edge, soft gradient, glossy top, a darker lip under pressable things).
class UiArt {
  public:
    /// Writes the pictures; returns ui.json (the buttons' nine-slice borders under "boxes",
    /// needle pivots and sweeps).
    nlohmann::json Generate(AssetWriter& out) const;

  private:
    void DrawButton(cairo_t* cr, double w, double h, const Color& base, bool pressed) const;
    void DrawPedal(cairo_t* cr, double w, double h, const Color& accent, bool pressed) const;
    void DrawDial(cairo_t* cr, double size, double zeroRotation, double sweep, int marks,
                  const std::string& label, bool fuel) const;
    void DrawNeedle(cairo_t* cr, double w, double h) const;
};

}  // namespace artgen
