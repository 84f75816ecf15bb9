#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "platform/core/backend.h"
#include "platform/core/delayed_calls.h"
#include "platform/core/engine_module.h"
#include "platform/core/random_source.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/scene.h"
#include "platform/core/scene_loader.h"
#include "platform/core/task_queue.h"
#include "platform/core/time.h"

namespace platform {

class SettingsStore;
class DeviceService;

struct EngineOptions {
    /// Where settings.db and the analytics log live; empty keeps the store in memory.
    std::filesystem::path dataDir;
    /// Temporary files (the shared screenshot).
    std::filesystem::path cacheDir;
    uint64_t seed = 20261222;
};

/// The running game: scene, clock, routines, delayed calls, main-thread queue, random source,
/// settings store and the platform modules, driven one frame at a time by a backend.
///
/// Frame order: 1 posted tasks, events, input modules; 2 fixed steps (FixedUpdate, physics);
/// 3 Update; 4 delayed calls; 5 routines; 6 LateUpdate; 7 drawing; 8 end-of-frame routines;
/// 9 destroys; 10 a queued scene load.
class Engine {
  public:
    explicit Engine(EngineOptions options = {}, std::unique_ptr<Backend> backend = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine that game code on this thread runs in (the one running a frame, else the last
    /// one made here); throws std::logic_error if none. Worker threads have none.
    static Engine& Current();
    static Engine* CurrentOrNull();

    const EngineOptions& options() const { return m_options; }
    Scene& scene() { return *m_scene; }
    SceneLoader& sceneLoader() { return m_sceneLoader; }
    TimeState& time() { return m_time; }
    RoutineScheduler& routines() { return m_routines; }
    DelayedCalls& delayedCalls() { return m_delayedCalls; }
    /// Shared so worker threads can post even while the engine shuts down.
    const std::shared_ptr<TaskQueue>& mainQueue() const { return m_mainQueue; }
    RandomSource& random() { return m_random; }
    Backend& backend() { return *m_backend; }
    SettingsStore& store() { return *m_store; }
    /// Swaps the settings store (tests, a store moved aside at run time).
    void SetStore(std::unique_ptr<SettingsStore> store);
    DeviceService& device() { return *m_device; }
    /// Swaps the device (tests record links, shares and quits).
    void SetDevice(std::unique_ptr<DeviceService> device);

    /// The module of type M, made on first use with M(Engine&).
    template <class M>
    M& Module() {
        if (M* existing = FindModule<M>()) return *existing;
        auto made = std::make_unique<M>(*this);
        M& ref = *made;
        m_modules.push_back({std::type_index(typeid(M)), std::move(made)});
        return ref;
    }
    template <class M>
    M* FindModule() const {
        for (auto& [type, module] : m_modules)
            if (type == std::type_index(typeid(M))) return static_cast<M*>(module.get());
        return nullptr;
    }
    void ForEachModule(const std::function<void(EngineModule&)>& visit);

    /// Runs one frame; false once the game has been asked to quit. Not from inside a frame.
    bool RunFrame();
    /// One fixed step as the frame runs it: FixedUpdate, then the modules' fixed step (physics).
    void FixedStep();
    /// Runs frames until quit, or `maxFrames` of them when it is not negative.
    void Run(int64_t maxFrames = -1);
    /// The game went out of sight (hidden tab, minimised window, locked phone) or came back:
    /// modules, then enabled components, hear of each change once.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return m_applicationPaused; }

    void Quit() { m_quit = true; }
    bool quitRequested() const { return m_quit; }

  private:
    void AdvanceClock();
    void RunFixedSteps();

    EngineOptions m_options;
    Engine* m_previous;
    std::unique_ptr<Backend> m_backend;
    TimeState m_time;
    double m_fixedAccumulator = 0.0;
    RandomSource m_random;
    std::shared_ptr<TaskQueue> m_mainQueue;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<DeviceService> m_device;
    std::vector<std::pair<std::type_index, std::unique_ptr<EngineModule>>> m_modules;
    DelayedCalls m_delayedCalls;
    RoutineScheduler m_routines;
    SceneLoader m_sceneLoader;
    std::unique_ptr<Scene> m_scene;
    bool m_quit = false;
    bool m_inFrame = false;
    bool m_applicationPaused = false;
};

}  // namespace platform
