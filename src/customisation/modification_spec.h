#pragma once

#include <optional>
#include <string>
#include <vector>

#include "customisation/air_control_group.h"
#include "customisation/engine_group.h"
#include "customisation/handling_group.h"
#include "platform/core/color.h"

namespace platform {
class ContentNode;
}

/// A group's stored identity and default element.
struct GroupKeys {
    std::string ID;
    int _default = 0;
};

/// A paint or film palette.
struct PaletteSpec : GroupKeys {
    int pricePerColor = 0;
    std::vector<platform::Color> colors;
};

/// Prices of pictures that come from the art manifest, in its order.
struct PricedSpec : GroupKeys {
    std::vector<int> prices;
};

struct HornSpec : PricedSpec {
    std::vector<std::string> sounds;  // files under sounds/
};

struct GlassFilmSpec : PaletteSpec {
    std::vector<float> alphaLevels;
    std::vector<int> levelPrices;
};

/// The underglow choices; an entry without a colour is "no light".
struct NeonSpec : GroupKeys {
    struct Light {
        int price = 0;
        std::optional<platform::Color> color;
    };
    std::vector<Light> lights;
};

struct SuspensionGroupSpec : GroupKeys {
    int settingPrice = 0;
};

template <class Level>
struct LevelsSpec : GroupKeys {
    std::vector<Level> levels;
};

/// One car's modification groups, from content/modifications.json.
struct ModificationSpec {
    PaletteSpec bodyPaint, caliperPaint, rimPaint;
    PricedSpec rims, tyres, frontBumpers, rearBumpers, spoilers;
    HornSpec horns;
    GlassFilmSpec glassFilm;
    NeonSpec neon;
    SuspensionGroupSpec suspension;
    LevelsSpec<Tavrino::CarSystem2D::Engine> engine;
    LevelsSpec<Tavrino::CarSystem2D::Handling> handling;
    LevelsSpec<Tavrino::CarSystem2D::AirControl> airControl;

    /// Reads one car's entry; throws platform::ContentError naming the field.
    static ModificationSpec Read(const platform::ContentNode& node);
    /// Every group ID of this car, for the uniqueness check across cars.
    std::vector<const GroupKeys*> Groups() const;
};
