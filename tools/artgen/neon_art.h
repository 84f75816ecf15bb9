#pragma once

#include <cairo.h>

namespace artgen {

class AssetWriter;

/// The underglow under a car: a soft white pool of light, brightest along the middle, that the
/// game tints with the chosen neon colour.
class NeonArt {
  public:
    static constexpr int kWidth = 512;
    static constexpr int kHeight = 128;

    void Generate(AssetWriter& out) const;

  private:
    void Draw(cairo_t* cr) const;
};

}  // namespace artgen
