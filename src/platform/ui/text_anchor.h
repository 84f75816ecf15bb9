#pragma once

namespace platform {

/// Where content sits in its box: text in its rectangle, children in a layout group.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// 0 left, 0.5 centre, 1 right.
constexpr float HorizontalFraction(TextAnchor a) {
    return static_cast<int>(a) % 3 * 0.5f;
}
/// 0 bottom, 0.5 middle, 1 top.
constexpr float VerticalFraction(TextAnchor a) {
    return 1.0f - static_cast<int>(a) / 3 * 0.5f;
}

}  // namespace platform
