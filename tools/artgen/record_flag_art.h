#pragma once

#include <cairo.h>

namespace artgen {

class AssetWriter;

/// The flag that stands on a course where the player's best run ended: a pole with a red
/// pennant that says "REKOR".
class RecordFlagArt {
  public:
    void Generate(AssetWriter& out) const;

  private:
    void Draw(cairo_t* cr, double w, double h) const;
};

}  // namespace artgen
