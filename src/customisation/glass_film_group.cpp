/*
 * Tints the car's glass with a film colour whose alpha comes from an opacity level. Both
 * ApplyUpgrade overloads build the colour in Film and pass it to Show; one reads the level from
 * the settings store, the other is given it. Film and the list lookups throw before Show runs, so
 * a bad index leaves the glass unchanged.
 */
#include "customisation/glass_film_group.h"

#include <algorithm>

#include "platform/video/sprite_renderer.h"

namespace Tavrino::CarSystem2D {

using platform::Color;
using platform::Settings;

int GlassFilmGroup::StoredLevel(int colorIndex) const {
    return Settings::GetInt(LevelKey(colorIndex), 0);
}

Color GlassFilmGroup::Film(const Color& color, int level) const {
    if (level < 0) throw std::out_of_range(ID + ": no film level " + std::to_string(level));
    return Color(color.r, color.g, color.b, alphaLevels.at(static_cast<size_t>(level)));
}

void GlassFilmGroup::Show(const Color& film) {
    if (glassRenderer) glassRenderer->color = film;
}

void GlassFilmGroup::ApplyUpgrade(const Color& color) {
    // FindIndex compares alpha as well and returns 0 when nothing matches, so a colour that is not
    // exactly an element is shown at the first colour's stored level.
    const int colorIndex = FindIndex(color);
    const int level = StoredLevel(colorIndex);
    if (level < 0 || level >= static_cast<int>(alphaLevels.size()))
        throw std::out_of_range("stored film level '" + LevelKey(colorIndex) + "' is " +
                                std::to_string(level) + ", outside the " +
                                std::to_string(alphaLevels.size()) + " levels");
    Show(Film(color, level));
}

void GlassFilmGroup::ApplyUpgrade(int colorIndex, int alphaLevel) {
    if (colorIndex < 0)
        throw std::out_of_range(ID + ": no film colour " + std::to_string(colorIndex));
    Show(Film(elements.at(static_cast<size_t>(colorIndex)), alphaLevel));
}

// With levelPrices {0, 100}, level 0 counts as bought for every colour, while level 1 needs a
// stored 1. A level beyond the price list also depends on the stored key.
bool GlassFilmGroup::IsPurchased(int colorIndex, int level) const {
    if (level == 0 && colorIndex == _default) return true;
    // A level priced 0 is simply there to choose: nothing to buy, no purchase to report.
    if (level >= 0 && static_cast<size_t>(level) < levelPrices.size() &&
        levelPrices[static_cast<size_t>(level)] <= 0)
        return true;
    return Settings::GetInt(PairKey(colorIndex, level), 0) == 1;
}

void GlassFilmGroup::SetPurchased(int colorIndex, int level, bool isPurchased) {
    Settings::SetInt(PairKey(colorIndex, level), isPurchased ? 1 : 0);
}

Color GlassFilmGroup::Current() const {
    return Film(elements.at(static_cast<size_t>(CurrentIndex())), CurrentAlphaLevel());
}

int GlassFilmGroup::CurrentAlphaLevel() const {
    return StoredLevel(CurrentIndex());
}

void GlassFilmGroup::SetCurrentAlphaLevel(int level) {
    // Four levels give a top of 3, so 7 is stored as 3 and -1 as 0. The max keeps the clamp's
    // bounds in order when there are no levels.
    const int top = std::max(0, static_cast<int>(alphaLevels.size()) - 1);
    Settings::SetInt(LevelKey(CurrentIndex()), std::clamp(level, 0, top));
}

}  // namespace Tavrino::CarSystem2D
