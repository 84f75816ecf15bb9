#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace artgen {

class AssetWriter;

/// The game's icons, 128 px square. Control icons are white glyphs with an ink edge and a drop
/// shadow, so they read on every button colour; item icons (coin, diamond, fuel, lock, stars)
/// are drawn in their own colours.
class IconArt {
  public:
    static constexpr int kSize = 128;

    void Generate(AssetWriter& out) const;

  private:
    /// Adds a glyph's outline to the path, in a 100 x 100 box.
    using Glyph = std::function<void(cairo_t*)>;
    struct Icon {
        std::string name;
        Glyph glyph;    // white glyph icons
        Glyph painted;  // icons that paint themselves in colour
    };
    std::vector<Icon> Icons() const;
    void PaintGlyph(cairo_t* cr, const Glyph& glyph) const;
};

}  // namespace artgen
