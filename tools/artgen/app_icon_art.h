#pragma once

namespace artgen {

class AssetWriter;

/// The icon a phone shows on its home screen for the web page: a red car cresting a hill under a
/// dusk sky with a gold coin, on the game's navy. Written as app/icon_<size>.png at the sizes
/// browsers ask for, plus a full-bleed maskable one whose picture keeps to the middle 80 %.
class AppIconArt {
  public:
    void Generate(AssetWriter& out) const;
};

}  // namespace artgen
