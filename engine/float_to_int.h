#pragma once

#include <cmath>
#include <cstdint>

// A float truncated toward zero into 32 bits, as a plain cast does for the values that fit; the
// cast is undefined for the rest, which can come from files: those end at the nearest limit and
// NaN gives 0.
inline std::int32_t TruncateToInt32(float value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483648.0f)
        return INT32_MAX;
    if (value <= -2147483648.0f)
        return INT32_MIN;
    return static_cast<std::int32_t>(value);
}
