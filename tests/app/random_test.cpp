#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/random.h"

namespace {

// The game's formulas were tuned on the classic generator: the same seed gives the same numbers.
TEST(GameRand, SeededSequenceIsTheClassicOne)
{
    SeedGameRand(1);
    std::vector<int> first;
    for (int i = 0; i < 5; ++i)
        first.push_back(GameRand());
    EXPECT_EQ(first, (std::vector<int>{41, 18467, 6334, 26500, 19169}));

    SeedGameRand(1);
    EXPECT_EQ(GameRand(), 41) << "seeding again starts over";
}

TEST(GameRand, StaysWithinFifteenBits)
{
    SeedGameRand(0xDEADBEEF);
    int lowest = kGameRandMax, highest = 0;
    for (int i = 0; i < 100000; ++i) {
        const int value = GameRand();
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, kGameRandMax);
}

}  // namespace
