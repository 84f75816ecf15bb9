#pragma once

namespace artgen {

class AssetWriter;

/// Pictures of our own house ads (content/ads.json names them) and the ad overlay's close
/// icon, painted in the flat UI's manner.
class HouseAdArt {
  public:
    void Generate(AssetWriter& out) const;
};

}  // namespace artgen
