#pragma once

#include <algorithm>
#include <cstdint>

namespace artgen {

/// A straight (not premultiplied) RGBA colour, each component 0..1.
struct Color {
    double r = 0, g = 0, b = 0, a = 1;

    /// From 0xRRGGBB.
    static constexpr Color Hex(std::uint32_t rgb, double alpha = 1) {
        return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0,
                alpha};
    }
    static constexpr Color Grey(double v, double alpha = 1) { return {v, v, v, alpha}; }

    /// Linear blend towards `other`; t = 0 keeps this colour, t = 1 gives `other`.
    constexpr Color Mix(const Color& other, double t) const {
        return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t,
                a + (other.a - a) * t};
    }
    constexpr Color Lighter(double t) const { return Mix({1, 1, 1, a}, t); }
    constexpr Color Darker(double t) const { return Mix({0, 0, 0, a}, t); }
    constexpr Color WithAlpha(double alpha) const { return {r, g, b, alpha}; }
};

namespace palette {
// One palette for every screen, so buttons, icons and pickups read as one game.
inline constexpr Color kInk = Color::Hex(0x1d2233);  // outlines
inline constexpr Color kWhite = Color::Hex(0xffffff);
inline constexpr Color kGreen = Color::Hex(0x4cc94a);
inline constexpr Color kBlue = Color::Hex(0x3b8df0);
inline constexpr Color kOrange = Color::Hex(0xff9a22);
inline constexpr Color kRed = Color::Hex(0xeb4b4b);
inline constexpr Color kPurple = Color::Hex(0x9a5cf0);
inline constexpr Color kGrey = Color::Hex(0x9aa3b5);
inline constexpr Color kGold = Color::Hex(0xffc93c);
inline constexpr Color kSilver = Color::Hex(0xd5dbe6);
inline constexpr Color kBronze = Color::Hex(0xd98a4a);
inline constexpr Color kCream = Color::Hex(0xfff6e4);
inline constexpr Color kNavy = Color::Hex(0x26304d);
inline constexpr Color kCyan = Color::Hex(0x45d6f0);
}  // namespace palette

}  // namespace artgen
