/*
 * Checks vector length and rotation, and that random values stay within their range.
 */
#include "engine/random.h"
#include "engine/vector2.h"

#include <gtest/gtest.h>

namespace {

TEST(Vector2, NormalizedAndRotated)
{
    CVector2 unit = CVector2(3.0f, 4.0f).Normalized();
    EXPECT_FLOAT_EQ(unit.x, 0.6f);
    EXPECT_FLOAT_EQ(unit.y, 0.8f);
    // A zero vector has no direction and must come back as zero, not as a division by zero.
    EXPECT_EQ(CVector2().Normalized(), CVector2());
    // A positive quarter turn takes (0, 1) to (1, 0).
    CVector2 turned = CVector2(0.0f, 1.0f).Rotated(1.5707963f);
    EXPECT_NEAR(turned.x, 1.0f, 1e-6f);
    EXPECT_NEAR(turned.y, 0.0f, 1e-6f);
}

TEST(Vector2, RandomInRangeStaysBetweenTheEndsEitherWayRound)
{
    SeedGameRand(12345);
    for (int i = 0; i < 2000; ++i) {
        float a = RandomInRange({2.0f, 5.0f});
        float b = RandomInRange({5.0f, 2.0f});
        EXPECT_TRUE(a >= 2.0f && a <= 5.0f) << a;
        EXPECT_TRUE(b >= 2.0f && b <= 5.0f) << b;
    }
    EXPECT_EQ(RandomInRange({3.0f, 3.0f}), 3.0f);
}

}  // namespace
