#include <gtest/gtest.h>

#include "platform/clock.h"

namespace {

// Frames that take `work` seconds each, held to 50 a second: how long each waits.
struct PacerCase {
    double work;
    uint64_t sleptPerFrame;  // milliseconds, after the first frame
};

class FramePacerTest : public ::testing::TestWithParam<PacerCase> {};

TEST_P(FramePacerTest, WaitsOutTheRestOfEachFrame)
{
    CFixedStepClock clock(0.0);  // time moves only as the frame's work and the waits say
    CFramePacer pacer(clock, 50);
    pacer.Wait();
    const uint64_t before = clock.SleptMilliseconds();
    for (int i = 0; i < 10; ++i) {
        clock.Advance(GetParam().work);
        pacer.Wait();
    }
    EXPECT_EQ(clock.SleptMilliseconds() - before, 10 * GetParam().sleptPerFrame);
}

INSTANTIATE_TEST_SUITE_P(Work, FramePacerTest,
                         ::testing::Values(PacerCase{0.0, 20}, PacerCase{0.005, 15}, PacerCase{0.020, 0},
                                           PacerCase{0.025, 0}, PacerCase{2.0, 0}));

TEST(FramePacer, ALateFrameIsMadeUpByTheNextOnesButAStallIsNot)
{
    CFixedStepClock clock(0.0);
    CFramePacer pacer(clock, 50);
    pacer.Wait();
    clock.Advance(0.030);  // 10 ms late
    pacer.Wait();
    clock.Advance(0.0);
    pacer.Wait();
    EXPECT_EQ(clock.SleptMilliseconds(), 10u) << "the second frame's 20 ms less the 10 ms owed";

    clock.Advance(0.5);  // a stall: no burst of unpaced frames afterwards
    pacer.Wait();
    const uint64_t before = clock.SleptMilliseconds();
    pacer.Wait();
    EXPECT_EQ(clock.SleptMilliseconds() - before, 20u);
}

TEST(FramePacer, AnUnknownRateIsSixty)
{
    CFixedStepClock clock(0.0);
    EXPECT_EQ(CFramePacer(clock, 0).FramesPerSecond(), 60);
    EXPECT_EQ(CFramePacer(clock, 144).FramesPerSecond(), 144);
}

}  // namespace
