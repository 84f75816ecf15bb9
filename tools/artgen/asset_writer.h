#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "canvas.h"
#include "pixels.h"

namespace artgen {

/// Writes pictures and manifests under the asset dir and keeps an index of every picture, so
/// the game and the tests know what was drawn and at what size.
class AssetWriter {
  public:
    explicit AssetWriter(std::filesystem::path root);

    const std::filesystem::path& root() const { return m_root; }
    /// Saves `canvas` as `relative` (a path below the asset dir, with ".png").
    void Save(const Canvas& canvas, const std::string& relative);
    void Save(const Pixels& pixels, const std::string& relative);
    /// Saves the opaque part of `canvas` (plus `padding` pixels) and returns the rectangle kept.
    PixelRect SaveCropped(const Canvas& canvas, const std::string& relative, int padding = 2);
    void WriteJson(const std::string& relative, const nlohmann::json& document) const;
    /// Writes index.json: every picture with its pixel size.
    void WriteIndex() const;

  private:
    std::filesystem::path m_root;
    nlohmann::json m_index = nlohmann::json::array();
};

}  // namespace artgen
