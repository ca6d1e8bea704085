#pragma once

#include <cstdint>

// The seven ball colours, by colour index. Pictures of balls anywhere in the game use these.
inline constexpr uint32_t kBallColours[7] = {
    0xE02424,  // 0 red
    0x2DB83A,  // 1 green
    0x2F6BF0,  // 2 blue
    0xF2C81C,  // 3 yellow
    0xA23CE0,  // 4 purple
    0x22C8D8,  // 5 cyan
    0xF07A1A,  // 6 orange
};
