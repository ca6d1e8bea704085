/*
 * Steps one shared 32-bit state and returns its bits 16 to 30.
 */
#include "engine/random.h"

namespace {
uint32_t g_state = 1;
}

void SeedGameRand(uint32_t seed)
{
    g_state = seed;
}

int GameRand()
{
    g_state = g_state * 214013u + 2531011u;
    return static_cast<int>((g_state >> 16) & 0x7FFF);
}
