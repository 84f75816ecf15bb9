#pragma once

#include <string_view>

namespace platform {
class GameObject;
}
struct ModificationSpec;

namespace Tavrino::CarSystem2D {

struct CarLook;
class ModifyManager;

/// One part of a car that the player can change: its name (its entry in a car's part of
/// modifications.json), and how its group is made from that content and the car's look and
/// kept in the car's ModifyManager.
struct ModificationPart {
    std::string_view name;
    void (*build)(platform::GameObject& car, const ModificationSpec& spec, const CarLook& look,
                  ModifyManager& into) = nullptr;
};

/// Every part, once. A new part is its group class, its content in ModificationSpec and one
/// entry here (and, for the garage, one entry in the modification area's screens).
class ModificationParts {
  public:
    /// Adds the ModifyManager and every part's group to `car`, dressed in the stored choices.
    static ModifyManager& Build(platform::GameObject& car, const ModificationSpec& spec,
                                const CarLook& look);
};

}  // namespace Tavrino::CarSystem2D
