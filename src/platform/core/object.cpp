/*
 * Gives every object a distinct id and a life token, and forwards the static scene operations to
 * the current engine's scene.
 */
#include "platform/core/object.h"

#include <atomic>

#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace platform {

namespace {
std::atomic<uint64_t> s_nextInstanceId{1};
}

Object::Object()
    : m_life(std::make_shared<detail::LifeToken>()), m_instanceId(s_nextInstanceId++) {}

// Refs share ownership of the token, so they can still read this flag after the object's memory is
// gone.
Object::~Object() {
    m_life->alive = false;
}

void Object::Destroy(Object* target, float delaySeconds) {
    // A null target is ignored before the engine is even looked up.
    if (target) Engine::Current().scene().Destroy(*target, delaySeconds);
}

GameObject& Object::Instantiate(const std::shared_ptr<const Template>& recipe, GameObject* parent) {
    return Engine::Current().scene().Instantiate(recipe, parent);
}

GameObject& Object::Instantiate(const GameObject& original, GameObject* parent) {
    return Engine::Current().scene().Instantiate(original, parent);
}

void Object::DontDestroyOnLoad(GameObject& root) {
    Engine::Current().scene().DontDestroyOnLoad(root);
}

}  // namespace platform
