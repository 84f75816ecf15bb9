#pragma once

#include <nlohmann/json.hpp>

namespace artgen {

class AssetWriter;

/// The flat UI pictures painted from distance fields: the slate and cyan buttons, panels,
/// pills, bars, discs, the clock and the video icon.
class FlatUiArt {
  public:
    /// Writes the pictures; returns each box's nine-slice border and how far its face sits
    /// above its middle (the shadow under it), keyed by file.
    nlohmann::json Generate(AssetWriter& out) const;
};

}  // namespace artgen
