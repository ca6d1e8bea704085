#pragma once

#include <cstdint>

// A key of the frame's key state is down (no key state: none is).
inline bool LevelKeyDown(const uint8_t* keys, uint8_t code)
{
    return keys && (keys[code] & 0x80) != 0;
}
