#pragma once

#include <cstdint>

// The game's formulas expect a generator with 15-bit output (0..32767), like the classic
// linear congruential one. One generator for the whole game, seeded once at start-up.
constexpr int kGameRandMax = 32767;

void SeedGameRand(uint32_t seed);
int GameRand();
