#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/backend.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace platform {

/// A resizable SDL2 window (1280x720 by default, F11 fullscreen) with vsync and real frame
/// time capped at 0.1 s. Platform modules listen to its events; game code never sees them.
/// The Renderer module clears and draws each frame; Present shows the result.
class WindowBackend : public Backend {
  public:
    using EventListener = std::function<void(const SDL_Event&)>;

    /// Opens the window; null with `error` set when no display or video driver is available.
    static std::unique_ptr<WindowBackend> Open(const std::string& title, int width, int height,
                                               std::string& error);
    ~WindowBackend() override;

    bool IsHeadless() const override { return false; }
    double NextFrameSeconds() override;
    bool PumpEvents(Engine& engine) override;
    void Present() override;

    /// Whether an SDL event takes the game out of sight (true) or brings it back (false); empty
    /// for every other event. Focus alone changes nothing: a visible window still plays.
    static std::optional<bool> ApplicationPauseOf(const SDL_Event& event);

    void AddEventListener(EventListener listener) { m_listeners.push_back(std::move(listener)); }
    SDL_Window* window() const { return m_window; }
    SDL_Renderer* renderer() const { return m_renderer; }

  private:
    WindowBackend(SDL_Window* window, SDL_Renderer* renderer, bool vsync);
    void ToggleFullscreen();

    SDL_Window* m_window;
    SDL_Renderer* m_renderer;
    bool m_vsync;
    uint64_t m_lastCounter = 0;
    uint64_t m_frameStartCounter = 0;
    std::vector<EventListener> m_listeners;
};

}  // namespace platform
