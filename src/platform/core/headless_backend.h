#pragma once

#include "platform/core/backend.h"

namespace platform {

/// No window, no input devices, a fixed frame time: deterministic runs for tests and tools.
class HeadlessBackend : public Backend {
  public:
    explicit HeadlessBackend(double frameSeconds = 1.0 / 60.0) : m_frameSeconds(frameSeconds) {}
    bool IsHeadless() const override { return true; }
    double NextFrameSeconds() override { return m_frameSeconds; }
    bool PumpEvents(Engine&) override { return true; }

  private:
    double m_frameSeconds;
};

}  // namespace platform
