/*
 * Holds the object operations that need the scene: creation, activation and attaching components
 * are handed over to it.
 */
#include "platform/core/game_object.h"

#include <stdexcept>

#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace platform {

// A child joins its parent's scene; only a root needs a current engine, and Engine::Current throws
// if there is none.
GameObject& GameObject::Create(std::string name, GameObject* parent) {
    Scene& scene = parent ? parent->scene() : Engine::Current().scene();
    return scene.CreateObject(std::move(name), parent);
}

GameObject::GameObject(Scene& scene, std::string name) : m_scene(&scene), m_name(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31)
        throw std::out_of_range("layer " + std::to_string(layer) + " is outside 0..31");
    m_layer = layer;
}

// Changes only this object's own flag, then lets the scene respond to the change.
void GameObject::SetActive(bool value) {
    if (m_activeSelf == value) return;
    m_activeSelf = value;
    m_scene->OnHierarchyChanged(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    m_scene->Attach(*this, std::move(component));
}

}  // namespace platform
