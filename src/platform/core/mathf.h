#pragma once

#include <algorithm>
#include <climits>
#include <cmath>

namespace platform {

/// Small numeric helpers shared by game code.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;

    static constexpr float Clamp(float v, float lo, float hi) {
        return v < lo ? lo : (v > hi ? hi : v);
    }
    static constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    /// a + b held to the int range: stored balances and counters may already sit at a limit.
    static constexpr int AddSaturated(int a, int b) {
        const long long sum = static_cast<long long>(a) + b;
        return sum > INT_MAX ? INT_MAX : (sum < INT_MIN ? INT_MIN : static_cast<int>(sum));
    }
    /// a - b held to the int range.
    static constexpr int SubtractSaturated(int a, int b) {
        const long long difference = static_cast<long long>(a) - b;
        return difference > INT_MAX
                   ? INT_MAX
                   : (difference < INT_MIN ? INT_MIN : static_cast<int>(difference));
    }
    /// Linear interpolation with `t` clamped to 0..1.
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static constexpr float InverseLerp(float a, float b, float v) {
        return a == b ? 0.0f : Clamp01((v - a) / (b - a));
    }
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::abs(target - current) <= maxDelta) return target;
        return current + (target > current ? maxDelta : -maxDelta);
    }
    static constexpr float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    static bool Approximately(float a, float b) {
        return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f);
    }
};

}  // namespace platform
