#pragma once

#include <filesystem>
#include <string>

namespace artgen {

/// A review sheet: every PNG below a folder, scaled into a grid of labelled cells over a
/// checkerboard (so transparency shows). For people looking at the art, not for the game.
class ContactSheet {
  public:
    ContactSheet(int cellSize, int columns) : m_cellSize(cellSize), m_columns(columns) {}

    /// Tiles the pictures whose path below `root` starts with `prefix`; returns how many.
    int Write(const std::filesystem::path& root, const std::string& prefix,
              const std::filesystem::path& target) const;

  private:
    int m_cellSize;
    int m_columns;
};

}  // namespace artgen
