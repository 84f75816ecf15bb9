/*
 * Opens an SDL2 window with a renderer and runs the platform's side of the frame loop on it.
 * NextFrameSeconds takes the frame's start time, PumpEvents turns SDL events into focus, pause and
 * fullscreen changes and hands the events on to the listeners, and Present shows the picture and
 * waits out the rest of the frame when vsync doesn't. NextFrameSeconds has to run before Present
 * in a frame, because the wait is measured from the counter it stores.
 */
#include "platform/video/window_backend.h"

#include <SDL.h>

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include "platform/core/engine.h"

namespace platform {

namespace {
constexpr double kMaxFrameSeconds = 0.1;
constexpr double kTargetFrameSeconds = 1.0 / 60.0;
}  // namespace

std::unique_ptr<WindowBackend> WindowBackend::Open(const std::string& title, int width, int height,
                                                   std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
#ifdef __EMSCRIPTEN__
    // The page's canvas fills the viewport; SDL scales it by the device pixel ratio for sharp text.
    double cssWidth = 0, cssHeight = 0;
    // A measured size replaces the requested one; when the canvas can't be measured or has no
    // area, the caller's width and height stand.
    if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) ==
            EMSCRIPTEN_RESULT_SUCCESS &&
        cssWidth > 0 && cssHeight > 0) {
        width = static_cast<int>(cssWidth);
        height = static_cast<int>(cssHeight);
    }
#endif
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                         height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        // The error text is copied before the clean-up, since later SDL calls may replace it; what
        // was opened is then undone in reverse order.
        error = SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Taken before the software fallback, which would make the pointer non-null too: only the
    // first renderer is asked for vsync.
    bool vsync = renderer != nullptr;
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        error = SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_Quit();
        return nullptr;
    }
    SDL_ShowCursor(SDL_ENABLE);
    // The constructor is private, so std::make_unique can't reach it.
    return std::unique_ptr<WindowBackend>(new WindowBackend(window, renderer, vsync));
}

WindowBackend::WindowBackend(SDL_Window* window, SDL_Renderer* renderer, bool vsync)
    : m_window(window),
      m_renderer(renderer),
      m_vsync(vsync),
      m_lastCounter(SDL_GetPerformanceCounter()) {}

WindowBackend::~WindowBackend() {
    SDL_DestroyRenderer(m_renderer);
    SDL_DestroyWindow(m_window);
    SDL_Quit();
}

double WindowBackend::NextFrameSeconds() {
    uint64_t now = SDL_GetPerformanceCounter();
    double seconds = static_cast<double>(now - m_lastCounter) /
                     static_cast<double>(SDL_GetPerformanceFrequency());
    m_lastCounter = now;
    m_frameStartCounter = now;
    // The counter has already moved on by the full time, so a stall of 0.25 s counts as 0.1 s and
    // the other 0.15 s is dropped, not caught up later.
    return std::min(seconds, kMaxFrameSeconds);
}

bool WindowBackend::PumpEvents(Engine& engine) {
    bool keepRunning = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                // The loop goes on after a quit, so events queued behind it still reach the
                // listeners.
                keepRunning = false;
                break;
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) ToggleFullscreen();
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    engine.scene().BroadcastFocus(true);
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    engine.scene().BroadcastFocus(false);
                break;
            default:
                break;
        }
        if (std::optional<bool> paused = ApplicationPauseOf(event))
            engine.SetApplicationPaused(*paused);
        for (auto& listener : m_listeners) listener(event);
    }
    return keepRunning;
}

std::optional<bool> WindowBackend::ApplicationPauseOf(const SDL_Event& event) {
    // In the browser SDL reports a hidden tab or a locked phone as a hidden window.
    if (event.type == SDL_APP_WILLENTERBACKGROUND) return true;
    if (event.type == SDL_APP_DIDENTERFOREGROUND) return false;
    // SDL_Event is a union: its window part has meaning only for this type, so the check has to
    // stay before the switch.
    if (event.type != SDL_WINDOWEVENT) return std::nullopt;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
            return true;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            return false;
        default:
            return std::nullopt;
    }
}

void WindowBackend::Present() {
    SDL_RenderPresent(m_renderer);
#ifdef __EMSCRIPTEN__
    return;  // the browser's animation frames set the pace; a delay here would only block the page
#endif
    if (m_vsync) return;
    // Without vsync (software renderer, virtual displays) pace the loop to about 60 frames a
    // second.
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - m_frameStartCounter) /
                   static_cast<double>(SDL_GetPerformanceFrequency());
    // With 5 ms spent, 11.67 ms remain and the cast cuts them to a delay of 11 ms. The test also
    // keeps a negative rest away from the unsigned cast.
    if (spent < kTargetFrameSeconds)
        SDL_Delay(static_cast<uint32_t>((kTargetFrameSeconds - spent) * 1000.0));
}

void WindowBackend::ToggleFullscreen() {
    bool full = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace platform
