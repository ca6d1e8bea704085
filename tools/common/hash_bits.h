#pragma once

#include <cstdint>

// A well-mixed 32-bit hash of a 32-bit number: the generators' noise and scatter, the same on
// every machine and build.
inline std::uint32_t HashBits(std::uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}
