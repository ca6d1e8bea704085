#pragma once

// The game's 2D vector of floats, and a random float between two ends.

#include <utility>

struct CVector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr CVector2() = default;
    constexpr CVector2(float x_, float y_) : x(x_), y(y_) {}

    float Length() const;
    // The unit vector of the same direction; (0, 0) stays (0, 0).
    CVector2 Normalized() const;
    // Turned by angle (radians) the way the screen's y-down axes turn: (x cos a + y sin a, -x sin a + y cos a).
    CVector2 Rotated(float angle) const;
    constexpr float Dot(const CVector2& o) const { return x * o.x + y * o.y; }

    constexpr CVector2 operator+(const CVector2& o) const { return {x + o.x, y + o.y}; }
    constexpr CVector2 operator-(const CVector2& o) const { return {x - o.x, y - o.y}; }
    constexpr CVector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr CVector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr CVector2 operator-() const { return {-x, -y}; }
    CVector2& operator+=(const CVector2& o) { x += o.x; y += o.y; return *this; }
    CVector2& operator-=(const CVector2& o) { x -= o.x; y -= o.y; return *this; }
    CVector2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const CVector2& o) const = default;
};

constexpr CVector2 operator*(float s, const CVector2& v) { return v * s; }

// t = GameRand() / 32767, result (1 - t) a + t b: a for t = 0, b for t = 1; a may exceed b.
float RandomInRange(const std::pair<float, float>& range);
inline float RandomInRange(float a, float b) { return RandomInRange(std::make_pair(a, b)); }
