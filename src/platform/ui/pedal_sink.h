#pragma once

#include <string>

namespace platform {

/// Where hold-to-press pedal controls report. The input package's virtual axes implement it
/// and install themselves with UISystem::SetPedalSink; until then PedalState keeps the values.
class PedalSink {
public:
    virtual ~PedalSink() = default;
    /// A pedal bound to `axis` went down; it holds the axis at `value` ("Horizontal": gas -1,
    /// brake +1) until released.
    virtual void PedalPressed(const std::string& axis, float value) = 0;
    /// That pedal came up (or its control went away while held).
    virtual void PedalReleased(const std::string& axis, float value) = 0;
};

}  // namespace platform
