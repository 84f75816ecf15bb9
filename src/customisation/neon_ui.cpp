/*
 * Closing hands this screen's own object to ModifyUI::BackToHub.
 */
#include "customisation/neon_ui.h"

#include "customisation/modify_ui.h"

namespace Tavrino::CarSystem2D {

void NeonUI::Close() { ModifyUI::BackToHub(gameObject()); }

}  // namespace Tavrino::CarSystem2D
