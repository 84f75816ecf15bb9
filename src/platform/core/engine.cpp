/*
 * Drives the game one frame at a time: RunFrame advances the clock, then passes control in a fixed
 * order to the task queue, backend, modules, scene, delayed calls, routines and scene loader.
 * AdvanceClock feeds scaled time into m_fixedAccumulator, and RunFixedSteps spends it in equal
 * steps. A per-thread pointer tells game code which engine it runs in; construction, frames and
 * pause changes set it.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/engine_assert.h"
#include "platform/core/headless_backend.h"
#include "platform/device/browser_device.h"
#include "platform/device/desktop_device.h"
#include "platform/store/settings_store.h"

namespace platform {

namespace {
thread_local Engine* s_current = nullptr;

// Makes `engine` current for a scope and restores the previous one however the scope ends.
class CurrentEngineScope {
  public:
    explicit CurrentEngineScope(Engine* engine) : m_outer(s_current) { s_current = engine; }
    ~CurrentEngineScope() { s_current = m_outer; }
    CurrentEngineScope(const CurrentEngineScope&) = delete;
    CurrentEngineScope& operator=(const CurrentEngineScope&) = delete;

  private:
    Engine* m_outer;
};
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

// Engines on one thread nest: each remembers the previous current one and restores it on
// destruction, so they must be destroyed in reverse order of creation.
Engine::Engine(EngineOptions options, std::unique_ptr<Backend> backend)
    : m_options(std::move(options)),
      m_previous(s_current),
      m_backend(backend ? std::move(backend) : std::make_unique<HeadlessBackend>()),
      m_random(m_options.seed),
      m_mainQueue(std::make_shared<TaskQueue>()),
      m_routines(*this),
      m_sceneLoader(*this) {
    // Set before the device and scene are made, so their construction can already reach
    // Engine::Current().
    s_current = this;
    m_store = m_options.dataDir.empty() ? SettingsStore::InMemory()
                                        : SettingsStore::Open(m_options.dataDir / "settings.db");
#ifdef __EMSCRIPTEN__
    m_device = std::make_unique<BrowserDevice>(*this);
#else
    m_device = std::make_unique<DesktopDevice>(*this);
#endif
    m_scene = std::make_unique<Scene>(*this);
}

Engine::~Engine() {
    s_current = this;  // OnDestroy of the last objects may still reach the engine
    // Objects go first, while the modules, store and device that their OnDestroy may use still
    // exist.
    m_scene->DestroyAll();
    m_routines.Clear();
    m_scene.reset();
    // Modules go in reverse order of creation: later ones may use earlier ones.
    while (!m_modules.empty()) m_modules.pop_back();
    m_store.reset();
    m_device.reset();
    s_current = m_previous;
}

Engine& Engine::Current() {
    if (!s_current) throw std::logic_error("no engine is running");
    return *s_current;
}

Engine* Engine::CurrentOrNull() {
    return s_current;
}

void Engine::SetStore(std::unique_ptr<SettingsStore> store) {
    if (store) m_store = std::move(store);
}

void Engine::SetDevice(std::unique_ptr<DeviceService> device) {
    if (device) m_device = std::move(device);
}

void Engine::ForEachModule(const std::function<void(EngineModule&)>& visit) {
    // Indexed, not iterated: a visit may create a module, and the push_back could invalidate
    // iterators. The new module is then visited in the same pass.
    for (size_t i = 0; i < m_modules.size(); ++i) visit(*m_modules[i].second);
}

// A 0.016 s frame at time scale 0.5 adds 0.008 s of game time and fixed-step time but 0.016 s of
// unscaled time; at scale 0 only the unscaled clock moves.
void Engine::AdvanceClock() {
    double real = std::max(0.0, m_backend->NextFrameSeconds());
    m_time.frameCount += 1;
    m_time.unscaledDeltaTime = static_cast<float>(real);
    m_time.unscaledTime += real;
    m_time.deltaTime = static_cast<float>(real * m_time.timeScale);
    m_time.time += m_time.deltaTime;
    m_fixedAccumulator += m_time.deltaTime;
}

// With a 0.02 s step, a 0.05 s frame runs two steps and carries 0.01 s into the next frame.
void Engine::RunFixedSteps() {
    const double step = m_time.fixedDeltaTime;
    int steps = 0;
    // A small tolerance keeps 1/60 s frames from drifting a step late on float rounding.
    while (m_fixedAccumulator + 1e-9 >= step && steps < kMaxFixedStepsPerFrame) {
        m_fixedAccumulator -= step;
        ++steps;
        FixedStep();
        m_scene->RunPendingStarts();
    }
    // After a long stall the backlog is dropped, so the game slows down instead of falling ever
    // further behind: a 1 s frame runs 8 steps of 0.02 s, and the 0.84 s left is cut to 0.02 s.
    if (steps == kMaxFixedStepsPerFrame) m_fixedAccumulator = std::min(m_fixedAccumulator, step);
}

void Engine::FixedStep() {
    m_time.inFixedStep = true;
    m_scene->FixedUpdate();
    ForEachModule([](EngineModule& m) { m.OnFixedStep(); });
    m_time.inFixedStep = false;
}

bool Engine::RunFrame() {
    PLATFORM_ASSERT(!m_inFrame, "RunFrame called from inside a frame of the same engine");
    CurrentEngineScope current(this);
    m_inFrame = true;
    // Clears the flag even if an exception leaves the frame; otherwise the next RunFrame would
    // fail the assertion above.
    struct FrameEnd {
        bool& inFrame;
        ~FrameEnd() { inFrame = false; }
    } frameEnd{m_inFrame};
    AdvanceClock();
    m_mainQueue->Drain();
    // A quit request does not cut the frame short: the remaining phases run and the result is
    // false at the end.
    if (!m_backend->PumpEvents(*this)) m_quit = true;
    ForEachModule([](EngineModule& m) { m.OnFrameStart(); });
    m_scene->RunPendingStarts();
    RunFixedSteps();
    m_scene->RunPendingStarts();
    m_scene->Update();
    m_delayedCalls.RunDue(m_time.time);
    m_routines.ResumeDue(false);
    m_scene->LateUpdate();
    ForEachModule([](EngineModule& m) { m.OnDraw(); });
    m_backend->Present();
    m_routines.ResumeDue(true);
    // Destroys and scene loads come last, when no earlier phase of the frame is still working with
    // the objects they remove.
    m_scene->FlushDestroys(m_time.time);
    m_sceneLoader.ProcessPending();
    return !m_quit;
}

void Engine::SetApplicationPaused(bool paused) {
    if (paused == m_applicationPaused) return;
    m_applicationPaused = paused;
    // The change may arrive between frames, when another engine or none is current, so this one
    // becomes current for the handlers.
    Engine* outer = s_current;
    s_current = this;
    ForEachModule([paused](EngineModule& m) { m.OnApplicationPause(paused); });
    m_scene->BroadcastPause(paused);
    s_current = outer;
}

void Engine::Run(int64_t maxFrames) {
    for (int64_t frame = 0; maxFrames < 0 || frame < maxFrames; ++frame)
        if (!RunFrame()) break;
}

}  // namespace platform
