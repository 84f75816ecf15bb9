/*
 * Works on pairs of floats held by value, with no state beyond the two fields. The binary
 * operators return new vectors, while the compound assignments change their own object and return
 * it for chaining. Whatever needs a square root or trigonometry runs at run time; the rest is
 * constexpr.
 */
#pragma once

#include <cmath>

namespace platform {

/// A 2D vector in world units (metres) or canvas units, depending on where it is used.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }

    float magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // A vector no longer than 1e-6, zero included, comes back as zero rather than being divided by
    // a tiny length, so a unit result is not guaranteed. (3, 4) has length 5 and gives (0.6, 0.8).
    Vector2 normalized() const {
        float m = magnitude();
        return m > 1e-6f ? Vector2{x / m, y / m} : Vector2{};
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) {
        return Vector2{a.x - b.x, a.y - b.y}.magnitude();
    }
    // `t` is not clamped: from (0, 0) to (2, 0), 1.5 gives (3, 0).
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    /// Rotates counter-clockwise by `degrees`.
    Vector2 Rotated(float degrees) const {
        // The factor is pi/180. Turning (1, 0) by 90 degrees gives (0, 1) up to float rounding.
        float r = degrees * 0.017453292519943295f;
        float c = std::cos(r), s = std::sin(r);
        return {x * c - y * s, x * s + y * c};
    }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Compares exactly, so equal positions reached by different arithmetic may differ.
    constexpr bool operator==(const Vector2&) const = default;
};

constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

/// Component-wise product (scales).
constexpr Vector2 Scale(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

}  // namespace platform
