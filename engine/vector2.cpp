/*
 * Length, direction and rotation of the float vector, plus a random float made by blending both
 * ends of a range with one GameRand draw.
 */
#include "engine/vector2.h"

#include "engine/random.h"

#include <cmath>

float CVector2::Length() const
{
    return std::sqrt(x * x + y * y);
}

CVector2 CVector2::Normalized() const
{
    float length = Length();
    // Dividing by a zero length would give NaN components.
    if (length == 0.0f)
        return CVector2();
    return CVector2(x / length, y / length);
}

CVector2 CVector2::Rotated(float angle) const
{
    float c = std::cos(angle);
    float s = std::sin(angle);
    return CVector2(x * c + y * s, -x * s + y * c);
}

float RandomInRange(const std::pair<float, float>& range)
{
    float t = static_cast<float>(GameRand() / static_cast<double>(kGameRandMax));
    return (1.0f - t) * range.first + t * range.second;
}
