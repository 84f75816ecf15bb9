/*
 * Turns a handling level into tyre friction through a newly made material, so one already in use
 * is not altered.
 */
#include "customisation/handling_group.h"

#include "customisation/next_level.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics_material2d.h"
#include "vehicle/wheel2d.h"

namespace Tavrino::CarSystem2D {

const Handling* HandlingGroup::Next() const {
    return NextLevel(*this);
}

void HandlingGroup::ApplyUpgrade(const Element& item) {
    auto material = platform::PhysicsMaterial2D::Make(ID + " grip", item->value, 0.0f);
    // Entries without a live wheel or collider are skipped.
    for (const auto& wheel : wheels)
        if (wheel && wheel->collider) wheel->collider->SetSharedMaterial(material);
}

}  // namespace Tavrino::CarSystem2D
