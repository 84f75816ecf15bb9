/*
 * Keeps scene recipes by build index and swaps the running scene for another. LoadAsync records
 * just the latest request, ProcessPending carries it out, and LoadNow does the replacement.
 * SceneManager forwards to the current engine's loader.
 */
#include "platform/core/scene_loader.h"

#include <stdexcept>

#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace platform {

// Registering an index again replaces its entry.
void SceneLoader::Register(int buildIndex, std::string name, Recipe recipe) {
    m_scenes[buildIndex] = Entry{std::move(name), std::move(recipe)};
}

const SceneLoader::Entry& SceneLoader::Lookup(int buildIndex) const {
    auto it = m_scenes.find(buildIndex);
    if (it == m_scenes.end())
        throw std::out_of_range("no scene with build index " + std::to_string(buildIndex));
    return it->second;
}

std::shared_ptr<AsyncOperation> SceneLoader::LoadAsync(int buildIndex) {
    // Checked first, so a bad index throws before it disturbs a load already queued.
    Lookup(buildIndex);
    if (m_pending) m_pending->Complete();  // superseded: the newer request wins
    m_pending = std::make_shared<AsyncOperation>();
    m_pendingIndex = buildIndex;
    return m_pending;
}

void SceneLoader::LoadNow(int buildIndex) {
    const Entry& entry = Lookup(buildIndex);
    Scene& scene = m_engine.scene();
    scene.UnloadForSceneLoad();
    // Modules are told after the old objects are gone and before new ones exist.
    m_engine.ForEachModule([](EngineModule& m) { m.OnSceneUnloaded(); });
    m_activeIndex = buildIndex;
    scene.Build([&] { entry.recipe(scene); });
}

void SceneLoader::ProcessPending() {
    if (!m_pending) return;
    // Taken out before loading, so a LoadAsync made by the new scene queues a fresh request.
    auto op = std::move(m_pending);
    m_pending.reset();
    LoadNow(m_pendingIndex);
    op->Complete();
}

// Returns a reference, hence the static empty string when no scene is active.
const std::string& SceneLoader::activeName() const {
    static const std::string none;
    auto it = m_scenes.find(m_activeIndex);
    return it == m_scenes.end() ? none : it->second.name;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    return Engine::Current().sceneLoader().LoadAsync(buildIndex);
}
int SceneManager::GetActiveSceneIndex() {
    return Engine::Current().sceneLoader().activeIndex();
}
std::string SceneManager::GetActiveSceneName() {
    return Engine::Current().sceneLoader().activeName();
}

}  // namespace platform
