#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/pedal_sink.h"

namespace platform {

/// The pedals held right now, per axis: the axis reads the value of the pedal pressed last
/// among those still held (both pedals down: the later one wins), 0 when none is held.
class PedalState : public PedalSink {
public:
    void PedalPressed(const std::string& axis, float value) override;
    void PedalReleased(const std::string& axis, float value) override;
    float AxisValue(const std::string& axis) const;
    bool IsHeld(const std::string& axis) const;

private:
    std::vector<std::pair<std::string, float>> m_held;  // in press order
};

}  // namespace platform
