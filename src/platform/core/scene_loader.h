#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/async_operation.h"

namespace platform {

class Engine;
class Scene;

/// Scenes by build index. A scene is a recipe that creates its objects; loading one replaces
/// everything that is not kept across loads, at the end of the frame that asked for it.
class SceneLoader {
  public:
    using Recipe = std::function<void(Scene&)>;

    explicit SceneLoader(Engine& engine) : m_engine(engine) {}
    void Register(int buildIndex, std::string name, Recipe recipe);
    bool IsRegistered(int buildIndex) const { return m_scenes.count(buildIndex) != 0; }

    /// Queues the load; throws std::out_of_range for an index that is not registered.
    std::shared_ptr<AsyncOperation> LoadAsync(int buildIndex);
    /// Loads at once (start-up, tools); not from inside a frame.
    void LoadNow(int buildIndex);
    /// Phase 10 of the frame: carries out a queued load.
    void ProcessPending();

    int activeIndex() const { return m_activeIndex; }
    const std::string& activeName() const;

  private:
    struct Entry {
        std::string name;
        Recipe recipe;
    };
    const Entry& Lookup(int buildIndex) const;

    Engine& m_engine;
    std::map<int, Entry> m_scenes;
    int m_activeIndex = -1;
    int m_pendingIndex = -1;
    std::shared_ptr<AsyncOperation> m_pending;
};

/// Static view of the running engine's scenes, as game code calls it.
class SceneManager {
  public:
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static int GetActiveSceneIndex();
    static std::string GetActiveSceneName();
};

}  // namespace platform
