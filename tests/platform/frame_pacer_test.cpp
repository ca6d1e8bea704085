#include <gtest/gtest.h>

#include <cmath>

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

// A watching pacer (vsync claimed): frames that take `work` seconds each at 60 a second.
struct WatchCase {
    double work;
    bool pacesAfterOneRun;
};

class WatchingPacerTest : public ::testing::TestWithParam<WatchCase> {};

TEST_P(WatchingPacerTest, PacesOnlyWhenFramesOutrunTheDisplay)
{
    CFixedStepClock clock(0.0);
    CFramePacer pacer(clock, 60, CFramePacer::Start::Watching);
    for (int i = 0; i <= CFramePacer::kWatchedFrames; ++i) {
        EXPECT_FALSE(pacer.Pacing());
        clock.Advance(GetParam().work);
        pacer.Wait();
    }
    EXPECT_EQ(pacer.Pacing(), GetParam().pacesAfterOneRun);
    EXPECT_EQ(clock.SleepCalls(), 0u) << "watching never waits";
    if (!GetParam().pacesAfterOneRun)
        return;
    clock.Advance(GetParam().work);
    pacer.Wait();
    EXPECT_EQ(clock.SleptMilliseconds(), 16u - static_cast<uint64_t>(std::llround(GetParam().work * 1000)));
}

// Frames of 13 ms (77 a second) are no vsync; frames of 16 ms may be one that runs a little fast.
INSTANTIATE_TEST_SUITE_P(Work, WatchingPacerTest,
                         ::testing::Values(WatchCase{0.0, true}, WatchCase{0.004, true}, WatchCase{0.011, true},
                                           WatchCase{0.013, true}, WatchCase{0.015, true}, WatchCase{0.016, false},
                                           WatchCase{0.0167, false}, WatchCase{0.05, false}));

// 60 a second is no whole number of milliseconds: waits of 16 and 17 ms hold the rate exactly
// rather than drifting to the 62.5 that waits of 16 ms alone would make.
TEST(FramePacer, HoldsSixtyASecondWithWholeMillisecondWaits)
{
    CFixedStepClock clock(0.0);
    CFramePacer pacer(clock, 60);
    pacer.Wait();
    const uint64_t start = clock.Counter();
    for (int i = 0; i < 600; ++i) {
        clock.Advance(0.003);
        pacer.Wait();
    }
    const double seconds = static_cast<double>(clock.Counter() - start) / CFixedStepClock::kFrequency;
    EXPECT_NEAR(seconds, 10.0, 1.0 / 60.0);
    EXPECT_EQ(clock.SleepCalls(), 600u) << "every frame waits, none spins";
}

TEST(FramePacer, AnUnknownRateIsSixty)
{
    CFixedStepClock clock(0.0);
    EXPECT_EQ(CFramePacer(clock, 0).FramesPerSecond(), 60);
    EXPECT_EQ(CFramePacer(clock, 144).FramesPerSecond(), 144);
}

}  // namespace
