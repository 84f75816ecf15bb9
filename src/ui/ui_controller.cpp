/*
 * Turns requests to show or hide a screen into fade routines that take turns. ShowUI and HideUI
 * set the starting opacity and block input at once, then start SetAlphaIE, which draws a serial,
 * waits until it heads the shared queue, moves the opacity to its target and runs the completion.
 * Finish takes the serial out again, which lets the next fade begin.
 */
#include "ui/ui_controller.h"

#include <algorithm>

#include "platform/core/contain.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "services/analytics.h"

platform::Ref<UIController> UIController::instance;

platform::CanvasGroup& UIController::GroupOf(platform::GameObject& screen) {
    if (auto* group = screen.GetComponent<platform::CanvasGroup>()) return *group;
    return screen.AddComponent<platform::CanvasGroup>();
}

void UIController::ShowUI(const Screen& screen, Callback callback, bool unscaledTime) {
    platform::GameObject* target = screen.get();
    if (!target) {
        platform::Log::Warning("ShowUI: the screen is missing");
        return;
    }
    platform::CanvasGroup& group = GroupOf(*target);
    group.alpha = 0.0f;
    group.acceptsInput = false;
    // The completion runs after this call has returned, so it captures a Ref it can test again,
    // not the plain reference.
    platform::Ref<platform::CanvasGroup> ref(group);
    auto completion = [ref, callback = std::move(callback)] {
        if (platform::CanvasGroup* g = ref.get()) {
            Analytics::LogScreen(g->gameObject().name());
            g->acceptsInput = true;
        }
        if (callback) callback();
    };
    StartCoroutine(SetAlphaIE(ref, 1.0f, std::move(completion), unscaledTime));
}

void UIController::HideUI(const Screen& screen, Callback callback, bool unscaledTime) {
    platform::GameObject* target = screen.get();
    if (!target) {
        platform::Log::Warning("HideUI: the screen is missing");
        return;
    }
    platform::CanvasGroup& group = GroupOf(*target);
    group.alpha = 1.0f;
    group.acceptsInput = false;
    platform::Ref<platform::CanvasGroup> ref(group);
    auto completion = [ref, callback = std::move(callback)] {
        if (platform::CanvasGroup* g = ref.get()) g->gameObject().SetActive(false);
        if (callback) callback();
    };
    StartCoroutine(SetAlphaIE(ref, 0.0f, std::move(completion), unscaledTime));
}

platform::Routine UIController::SetAlphaIE(platform::Ref<platform::CanvasGroup> group, float alpha,
                                           Callback callback, bool unscaledTime) {
    // One past the newest serial, so the numbers in the queue differ and rise: behind 3 and 4 the
    // next fade gets 5. An empty queue starts again at 0.
    const int serial = queue.empty() ? 0 : queue.back() + 1;
    queue.push_back(serial);
    // An emptied queue has to enter the loop too, so that the search inside can end the routine;
    // testing empty() first also keeps front() off an empty vector.
    while (queue.empty() || queue.front() != serial) {
        // Cleared from under us (the controller was switched off): this fade is void.
        if (std::find(queue.begin(), queue.end(), serial) == queue.end()) co_return;
        co_await platform::NextFrame{};
    }
    if (platform::CanvasGroup* g = group.get()) g->gameObject().SetActive(true);
    for (;;) {
        platform::CanvasGroup* g = group.get();
        if (!g) break;
        // The exact comparison relies on MoveTowards ending on the target itself, not beside it.
        if (g->alpha == alpha) {
            platform::Contain(this, "fade completion", [&] {
                if (callback) callback();
            });
            break;
        }
        // At the default speed of 4 a full fade takes 0.25 s. Scaled time stands still while the
        // game speed is 0, and such a fade would hold up the queue, so screens faded during a
        // pause need unscaledTime.
        const float step = alphaSpeed * (unscaledTime ? platform::Time::unscaledDeltaTime()
                                                      : platform::Time::deltaTime());
        g->alpha = platform::Mathf::MoveTowards(g->alpha, alpha, step);
        co_await platform::NextFrame{};
    }
    Finish(serial);
}

void UIController::Finish(int serial) {
    auto found = std::find(queue.begin(), queue.end(), serial);
    // The serial may be gone already, for instance when the completion switched this controller
    // off and OnDisable cleared the queue; erasing end() would be undefined.
    if (found != queue.end()) queue.erase(found);
}

void UIController::OnDisable() {
    // Deactivation stops the fade routines; serials left behind would block every later fade.
    queue.clear();
}
