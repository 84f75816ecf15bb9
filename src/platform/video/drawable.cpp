/*
 * Registers a drawable with the renderer while it is enabled; disabling copes with an engine or
 * renderer that is already gone.
 */
#include "platform/video/drawable.h"

#include "platform/core/engine.h"
#include "platform/video/renderer.h"

namespace platform {

void Drawable::OnEnable() {
    Engine::Current().Module<Renderer>().Register(*this);
}

void Drawable::OnDisable() {
    if (Engine* engine = Engine::CurrentOrNull())
        if (Renderer* renderer = engine->FindModule<Renderer>()) renderer->Unregister(*this);
}

}  // namespace platform
