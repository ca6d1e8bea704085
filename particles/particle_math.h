#pragma once

#include <cmath>

#include "engine/random.h"
#include "particles/particle.h"

// Small maths shared by emitters, affectors and the simulation.

struct ParticleVec2 {
    float x = 0.0f, y = 0.0f;
};

// Unit vector; a zero vector stays zero.
inline ParticleVec2 Normalized(ParticleVec2 v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    if (!(length > 0.0f))
        return {0.0f, 0.0f};
    return {v.x / length, v.y / length};
}

// (dx, dy) turned by angle radians: counter-clockwise on screen (y downward) for a positive angle.
inline ParticleVec2 Turned(ParticleVec2 v, float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    return {v.x * c + v.y * s, -v.x * s + v.y * c};
}

constexpr float kTwoPi = 6.2831855f;

inline float DegreesToRadians(float degrees) { return degrees * kTwoPi / 360.0f; }

// A uniform draw from the game's generator: 0..1, both ends possible.
inline float UniformDraw() { return static_cast<float>(GameRand()) / 32767.0f; }

inline float Lerp(float lo, float hi, float t) { return lo * (1.0f - t) + hi * t; }

inline float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// Each product and the sum clamped channel by channel.
inline ParticleColor LerpColorClamped(const ParticleColor& lo, const ParticleColor& hi, float t)
{
    auto channel = [t](float a, float b) { return Clamp01(Clamp01(a * (1.0f - t)) + Clamp01(b * t)); };
    return {channel(lo.r, hi.r), channel(lo.g, hi.g), channel(lo.b, hi.b), channel(lo.a, hi.a)};
}

// Truncation toward zero that no file value can turn into undefined behaviour: NaN gives 0 and
// the result stays within +-limit.
inline int SafeTruncate(float v, int limit = 1 << 24)
{
    if (std::isnan(v))
        return 0;
    if (v >= static_cast<float>(limit))
        return limit;
    if (v <= -static_cast<float>(limit))
        return -limit;
    return static_cast<int>(v);
}
