#pragma once

#include <string>
#include <vector>

#include "customisation/modify_item_group.h"

namespace platform {
class SpriteRenderer;
}

namespace Tavrino::CarSystem2D {

/// Tinted glass: the elements are film colours, bought per colour and opacity level. Each
/// colour remembers its own level (ID + colour + "l"); a purchase is stored under ID + colour
/// + level, never under the per-element keys of other groups.
class GlassFilmGroup : public ModifyItemGroup<platform::Color> {
  public:
    using ModifyItemGroup::ApplyUpgrade;

    /// Film opacity by level.
    std::vector<float> alphaLevels = {0.2f, 0.35f, 0.5f, 0.65f};
    /// Coins per level, the same for every colour.
    std::vector<int> levelPrices;
    platform::Ref<platform::SpriteRenderer> glassRenderer;

    /// The colour at the level stored for it. Throws std::out_of_range for a stored level
    /// outside `alphaLevels`, leaving the glass as it was.
    void ApplyUpgrade(const platform::Color& color) override;
    /// A preview of colour and level; stores nothing. Throws std::out_of_range.
    void ApplyUpgrade(int colorIndex, int alphaLevel);

    /// The default colour at level 0 is bought without a stored key.
    bool IsPurchased(int colorIndex, int level) const;
    void SetPurchased(int colorIndex, int level, bool isPurchased);

    /// The selected colour with its level's opacity as alpha.
    platform::Color Current() const;
    /// The level stored for the selected colour (0 while none is); writing clamps to the
    /// levels and stores it for the colour selected now, so write CurrentIndex first.
    int CurrentAlphaLevel() const;
    void SetCurrentAlphaLevel(int level);

  private:
    std::string LevelKey(int colorIndex) const { return ID + std::to_string(colorIndex) + "l"; }
    std::string PairKey(int colorIndex, int level) const {
        return ID + std::to_string(colorIndex) + std::to_string(level);
    }
    int StoredLevel(int colorIndex) const;
    platform::Color Film(const platform::Color& color, int level) const;
    void Show(const platform::Color& film);
};

}  // namespace Tavrino::CarSystem2D
