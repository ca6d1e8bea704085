#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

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

// Four floats in one register: the channels of a colour (r, g, b, a), four texture
// coordinates, or one value of four particles. Lane by lane the arithmetic is the scalar one, so
// the results are the same.
using Float4 = float __attribute__((vector_size(16)));
using Int4 = int32_t __attribute__((vector_size(16)));
using Bits4 = uint32_t __attribute__((vector_size(16)));
static_assert(sizeof(ParticleColor) == sizeof(Float4));

// Sine and cosine for the per-particle work, four at a time, inlined where the library's are
// calls: the argument is reduced by quarter turns (pi/2 split in three parts) and each half is
// a short polynomial on [-pi/4, pi/4]; the results agree with the library's to about one unit
// in the last place. Arguments beyond a few thousand radians, infinities and NaN go to the
// library.
struct SinCos4 {
    Float4 sin, cos;
};
[[gnu::always_inline]] inline SinCos4 FastSinCos4(Float4 x)
{
    const Bits4 signBit = Bits4{} + 0x80000000u;
    const Int4 inRange = (Float4)((Bits4)x & ~signBit) < 8192.0f;
    const Float4 v = inRange ? x : Float4{};
    // The nearest whole number of quarter turns (ties to even, as nearbyint in the default
    // rounding mode, sign of zero kept): adding and taking away 1.5 * 2^23 rounds.
    const Float4 turns = v * 0.63661977f;
    const Float4 rounded = (turns + 12582912.0f) - 12582912.0f;
    const Float4 j = (Float4)(((Bits4)rounded & ~signBit) | ((Bits4)turns & signBit));
    const Float4 r = ((v - j * 1.5703125f) - j * 4.8375129699707031e-4f) - j * 7.5497899548918821e-8f;
    const Float4 z = r * r;
    const Float4 s = ((-1.9515295891e-4f * z + 8.3321608736e-3f) * z - 1.6666654611e-1f) * z * r + r;
    const Float4 c = ((2.443315711809948e-5f * z - 1.388731625493765e-3f) * z + 4.166664568298827e-2f) * z * z -
                     0.5f * z + 1.0f;
    // The quarter turn picks and signs the halves without a branch (turns are random here).
    const Bits4 q = (Bits4)__builtin_convertvector(j, Int4);
    const Int4 odd = (q & 1u) != 0u;
    const Float4 a = odd ? c : s;
    const Float4 b = odd ? s : c;
    SinCos4 out{(Float4)((Bits4)a ^ ((q & 2u) << 30)), (Float4)((Bits4)b ^ (((q + 1u) & 2u) << 30))};
    if ((inRange[0] & inRange[1] & inRange[2] & inRange[3]) == 0) {
        for (int lane = 0; lane < 4; ++lane) {
            if (inRange[lane] == 0) {
                out.sin[lane] = std::sin(x[lane]);
                out.cos[lane] = std::cos(x[lane]);
            }
        }
    }
    return out;
}

struct SinCos {
    float sin, cos;
};
[[gnu::always_inline]] inline SinCos FastSinCos(float x)
{
    const SinCos4 both = FastSinCos4(Float4{x, x, x, x});
    return {both.sin[0], both.cos[0]};
}

inline float DegreesToRadians(float degrees) { return degrees * kTwoPi / 360.0f; }

// A uniform draw from the game's generator: 0..1, both ends possible.
inline float UniformDraw() { return static_cast<float>(GameRand()) / 32767.0f; }

inline float Lerp(float lo, float hi, float t) { return lo * (1.0f - t) + hi * t; }

// Below 0 gives 0, above 1 gives 1, anything else (NaN too) stays. Two selects, no branch.
[[gnu::always_inline]] inline float Clamp01(float v)
{
    v = v < 0.0f ? 0.0f : v;
    return v > 1.0f ? 1.0f : v;
}

[[gnu::always_inline]] inline Float4 Load4(const ParticleColor& c)
{
    Float4 v;
    std::memcpy(&v, &c, sizeof v);
    return v;
}

[[gnu::always_inline]] inline ParticleColor Store4(Float4 v)
{
    return {v[0], v[1], v[2], v[3]};
}

// a > b ? a : b and a < b ? a : b on each lane: b whenever either is NaN. SSE has exactly these.
[[gnu::always_inline]] inline Float4 Max4(Float4 a, Float4 b)
{
#if defined(__SSE__)
    return _mm_max_ps(a, b);
#else
    return a > b ? a : b;
#endif
}

[[gnu::always_inline]] inline Float4 Min4(Float4 a, Float4 b)
{
#if defined(__SSE__)
    return _mm_min_ps(a, b);
#else
    return a < b ? a : b;
#endif
}

// Clamp01 on each lane (NaN stays).
[[gnu::always_inline]] inline Float4 Clamp01(Float4 v)
{
    const Float4 zero = {0.0f, 0.0f, 0.0f, 0.0f};
    const Float4 one = {1.0f, 1.0f, 1.0f, 1.0f};
    return Min4(one, Max4(zero, v));
}

// Each product and the sum clamped channel by channel, all four channels at once. Inlined: it
// runs for every particle.
[[gnu::always_inline]] inline ParticleColor LerpColorClamped(const ParticleColor& lo, const ParticleColor& hi, float t)
{
    const float u = 1.0f - t;
    return Store4(Clamp01(Clamp01(Load4(lo) * u) + Clamp01(Load4(hi) * t)));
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
