/*
 * Registers a canvas with the UI system while it is enabled, and on disable tolerates an engine or
 * UI module that is already gone.
 */
#include "platform/ui/canvas.h"

#include "platform/core/engine.h"
#include "platform/ui/ui_system.h"

namespace platform {

void Canvas::OnEnable() {
    Engine::Current().Module<UISystem>().RegisterCanvas(*this);
}

void Canvas::OnDisable() {
    if (Engine* engine = Engine::CurrentOrNull())
        if (UISystem* ui = engine->FindModule<UISystem>()) ui->UnregisterCanvas(*this);
}

}  // namespace platform
