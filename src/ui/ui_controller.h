#pragma once

#include <concepts>
#include <functional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/ui/canvas_group.h"

class BargainUI;

/// The one way screens come into view and leave it. Every fade of the game waits in one
/// first-in-first-out queue, so exactly one runs at a time, in request order: hiding one
/// screen and showing another always fades the first out completely before the second
/// starts. A fade's completion runs on the frame after the opacity reached its target, while
/// the fade still heads the queue.
class UIController : public platform::Component {
  public:
    using Callback = std::function<void()>;
    using Screen = platform::Ref<platform::GameObject>;

    static platform::Ref<UIController> instance;

    /// Opacity change per second of a fade.
    float alphaSpeed = 4.0f;
    /// The screens other code fades by name; ScreenTable (screens/) names, builds and wires
    /// each of them once.
    Screen gpdr, share, carUpgrade, mission, menu, settings, pause, gameplay, quit, maps, gameover,
        loading, rateUs, modify, daily, dailyCourse;
    platform::Ref<BargainUI> bargainUI;
    /// Serial numbers of the fades waiting or running, oldest first.
    std::vector<int> queue;

    void ShowUI(const Screen& screen) { ShowUI(screen, Callback{}, false); }
    void ShowUI(const Screen& screen, bool unscaledTime) {
        ShowUI(screen, Callback{}, unscaledTime);
    }
    /// Opacity 0 and input off at once; then, in turn, fades in, reports the screen, switches
    /// input on and runs `callback`.
    void ShowUI(const Screen& screen, Callback callback, bool unscaledTime);
    void HideUI(const Screen& screen) { HideUI(screen, Callback{}, false); }
    void HideUI(const Screen& screen, bool unscaledTime) {
        HideUI(screen, Callback{}, unscaledTime);
    }
    /// Opacity 1 and input off at once; then, in turn, activates the screen, fades it out,
    /// deactivates it and runs `callback`.
    void HideUI(const Screen& screen, Callback callback, bool unscaledTime);

    // A callback without the time flag would turn into the flag (a lambda converts to bool).
    template <class F>
    requires(!std::same_as<std::decay_t<F>, bool>) void ShowUI(const Screen&, F&&) = delete;
    template <class F>
    requires(!std::same_as<std::decay_t<F>, bool>) void HideUI(const Screen&, F&&) = delete;

    /// The fade routine behind ShowUI and HideUI. A group destroyed before or during its fade
    /// leaves the queue without its completion, so later fades are not held up.
    platform::Routine SetAlphaIE(platform::Ref<platform::CanvasGroup> group, float alpha,
                                 Callback callback, bool unscaledTime);

    void Awake() override { instance = this; }
    void OnDisable() override;

  private:
    static platform::CanvasGroup& GroupOf(platform::GameObject& screen);
    void Finish(int serial);
};
