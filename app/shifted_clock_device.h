#pragma once

#include <cstdint>

#include "platform/device/desktop_device.h"

/// The desktop with its clock moved on by whole days at the sim's say, so a headless player
/// can come back tomorrow without waiting for it.
class ShiftedClockDevice : public platform::DesktopDevice {
  public:
    using platform::DesktopDevice::DesktopDevice;

    int64_t LocalTimeMilliseconds() override {
        return platform::DesktopDevice::LocalTimeMilliseconds() + m_shift;
    }
    void SkipDays(int days) { m_shift += static_cast<int64_t>(days) * 86'400'000; }

  private:
    int64_t m_shift = 0;
};
