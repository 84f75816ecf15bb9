/*
 * Leaves the neon screen by handing its own object to ModifyUI::BackToHub.
 */
#include "screens/garage/neon_ui.h"

#include "screens/garage/modify_ui.h"

namespace Tavrino::CarSystem2D {

void NeonUI::Close() { ModifyUI::BackToHub(gameObject()); }

}  // namespace Tavrino::CarSystem2D
