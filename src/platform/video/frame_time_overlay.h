#pragma once

#include <array>
#include <chrono>
#include <memory>
#include <string>

#include "platform/core/engine_module.h"
#include "platform/video/draw_pass.h"

namespace platform {

class Engine;
class Texture;

/// The frame time and frames per second in the top-left corner, over everything else: shown
/// from the start with `--fps`, switched on and off with F3 in a window. Measured in wall time
/// between drawn frames, averaged over the last second's frames and written out four times a
/// second, so the label itself stays cheap.
class FrameTimeOverlay : public EngineModule, public DrawPass {
  public:
    explicit FrameTimeOverlay(Engine& engine);
    ~FrameTimeOverlay() override;
    FrameTimeOverlay(const FrameTimeOverlay&) = delete;
    FrameTimeOverlay& operator=(const FrameTimeOverlay&) = delete;

    bool visible = false;
    void Toggle() { visible = !visible; }

    void Draw(Renderer& renderer) override;
    /// The label as last written ("16,7 ms · 60 FPS"); empty before the first measured frames.
    const std::string& label() const { return m_label; }
    /// Mean wall milliseconds of the frames behind the label.
    double averageMs() const;

  private:
    using Clock = std::chrono::steady_clock;
    static constexpr size_t kWindow = 60;
    void Measure();

    Engine& m_engine;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    Clock::time_point m_last{};
    Clock::time_point m_written{};
    std::array<double, kWindow> m_frameMs{};
    size_t m_count = 0;
    std::string m_label;
};

}  // namespace platform
