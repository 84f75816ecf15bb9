#pragma once

namespace platform {
class TextureCache;
}

/// Pictures of our own house ads (content/ads.json names them) and the ad overlay's close
/// icon, drawn in code the way UiArt draws the UI: a PNG of the same name replaces one.
class HouseAdArt {
  public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;

    static void RegisterAll(platform::TextureCache& cache);
};
