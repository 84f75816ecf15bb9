/*
 * Measures the wall time between Draw calls and shows the mean as a label on a dark box. Draw
 * calls Measure even while hidden, so the figures are current when the overlay is switched on.
 * Measure fills a ring of frame times and rewrites m_label only now and then; between rewrites the
 * unchanged text is found in FontLibrary's cache.
 */
#include "platform/video/frame_time_overlay.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "platform/core/engine.h"
#include "platform/video/font_library.h"
#include "platform/video/renderer.h"
#include "platform/video/window_backend.h"

namespace platform {

namespace {

constexpr int kPassOrder = 1 << 30;  // over every canvas
constexpr auto kRewriteEvery = std::chrono::milliseconds(250);

// Turkish writes a decimal comma.
std::string Label(double ms) {
    char text[64];
    // For 16.7 ms this gives 59.88, shown as "16,7 ms · 60 FPS"; the check avoids dividing by
    // zero.
    const double fps = ms > 0.0 ? 1000.0 / ms : 0.0;
    std::snprintf(text, sizeof text, "%.1f ms \xc2\xb7 %.0f FPS", ms, fps);
    std::string label = text;
    std::replace(label.begin(), label.end(), '.', ',');
    return label;
}

}  // namespace

FrameTimeOverlay::FrameTimeOverlay(Engine& engine) : m_engine(engine) {
    engine.Module<Renderer>().AddPass(*this, kPassOrder);
    auto* window = dynamic_cast<WindowBackend*>(&engine.backend());
    if (!window) return;
    // The listener may be called after this object is gone. The destructor drops m_alive, so the
    // expiry test has to come before anything reaches through `this`.
    std::weak_ptr<bool> alive = m_alive;
    window->AddEventListener([this, alive](const SDL_Event& e) {
        if (alive.expired()) return;
        // Key repeats are ignored, or holding F3 would make the overlay flicker.
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F3 && !e.key.repeat) Toggle();
    });
}

FrameTimeOverlay::~FrameTimeOverlay() {
    m_alive.reset();
    if (Renderer* renderer = m_engine.FindModule<Renderer>()) renderer->RemovePass(*this);
}

double FrameTimeOverlay::averageMs() const {
    // Until the ring is full only the slots already written count; the others would pull the mean
    // towards zero.
    const size_t n = std::min(m_count, kWindow);
    return n == 0 ? 0.0
                  : std::accumulate(m_frameMs.begin(),
                                    m_frameMs.begin() + static_cast<std::ptrdiff_t>(n), 0.0) /
                        n;
}

void FrameTimeOverlay::Measure() {
    const Clock::time_point now = Clock::now();
    // The first call has no earlier frame to measure from. Later gaps go round the ring, the 61st
    // replacing the 1st.
    if (m_last != Clock::time_point{})
        m_frameMs[m_count++ % kWindow] =
            std::chrono::duration<double, std::milli>(now - m_last).count();
    m_last = now;
    if (m_count > 0 && now - m_written >= kRewriteEvery) {
        m_label = Label(averageMs());
        m_written = now;
    }
}

void FrameTimeOverlay::Draw(Renderer& renderer) {
    Measure();
    if (!visible || m_label.empty()) return;
    const int pixels = std::max(12, static_cast<int>(std::lround(renderer.screenSize().y / 40.0f)));
    auto text = m_engine.Module<FontLibrary>().Render(m_label, FontStyle::Bold, pixels,
                                                      Color::white(), 0.0f, 0.0f, 1.0f);
    // At the left edge, half way down: clear of the pause button, the pedals and the gauges.
    const float w = static_cast<float>(text->width()), h = static_cast<float>(text->height()),
                pad = pixels * 0.4f;
    // Centres the padded box and rounds to a whole pixel: with screen height 1080, text 32 and pad
    // 10.8 the top is 513.2, so 513.
    const float top = std::round(renderer.screenSize().y * 0.5f - h * 0.5f - pad);
    const Color shade = Color(0, 0, 0, 0.6f), white = Color::white();
    const Color shades[4] = {shade, shade, shade, shade}, whites[4] = {white, white, white, white};
    const Vector2 box[4] = {
        {0, top}, {w + 2 * pad, top}, {w + 2 * pad, top + h + 2 * pad}, {0, top + h + 2 * pad}};
    // Drawn before the text, which has to lie on top of it.
    renderer.DrawQuad(nullptr, box, Rect{0, 0, 1, 1}, shades);
    const Vector2 at[4] = {
        {pad, top + pad}, {pad + w, top + pad}, {pad + w, top + pad + h}, {pad, top + pad + h}};
    renderer.DrawQuad(text.get(), at, Rect{0, 0, 1, 1}, whites);
}

}  // namespace platform
