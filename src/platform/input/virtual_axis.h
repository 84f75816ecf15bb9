#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

/// A named axis fed by hold-to-press sources (pedal controls, keys, gamepad triggers). Its raw
/// value is -1, 0 or +1: the direction of the most recent press still held. Its smoothed value
/// moves towards the raw one at `sensitivity` units per second and, when the raw value points
/// the other way, drops to 0 first (a reversal never coasts through the old direction).
class VirtualAxis {
  public:
    explicit VirtualAxis(std::string name) : m_name(std::move(name)) {}

    const std::string& name() const { return m_name; }
    float raw() const;
    float value() const { return m_value; }

    /// Source `source` holds the axis towards `direction` (its sign counts; 0 releases).
    void Press(uint64_t source, float direction);
    void Release(uint64_t source);
    void ReleaseAll();
    bool IsHeld(uint64_t source) const;

    /// Moves the smoothed value on by `seconds`.
    void Update(float seconds);

    /// Units per second of the smoothed value.
    float sensitivity = 3.0f;

  private:
    struct HeldPress {
        uint64_t source;
        float direction;
    };
    std::string m_name;
    std::vector<HeldPress> m_presses;  // oldest first
    float m_value = 0.0f;
};

}  // namespace platform
