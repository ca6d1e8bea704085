// The loading screen's arithmetic: the flask bars by counter, the counter over sound lists of
// several lengths, and the start prompt's pulse.
#include <gtest/gtest.h>

#include <vector>

#include "menus/main_menu/loading_steps.h"

namespace {

using namespace loading_steps;

TEST(LoadingSteps, FlaskBarsGrowFromTheLeftEdgeAndCrossFade)
{
    struct Row {
        int counter;
        float x, width, emptyAlpha, fullAlpha;
    };
    const Row rows[] = {
        {1, 262.5f, 5.0f, 1.0f - 1.0f / 55.0f, 1.0f / 55.0f},
        {28, 330.0f, 140.0f, 1.0f - 28.0f / 55.0f, 28.0f / 55.0f},
        {55, 397.5f, 275.0f, 0.0f, 1.0f},
        {56, 400.0f, 280.0f, 0.0f, 1.0f},  // beyond 55 the alphas stay within 0..1
    };
    for (const Row& row : rows) {
        const FlaskBars bars = FlaskBarsAt(row.counter);
        EXPECT_FLOAT_EQ(bars.x, row.x) << row.counter;
        EXPECT_FLOAT_EQ(bars.width, row.width) << row.counter;
        EXPECT_FLOAT_EQ(bars.x - bars.width / 2.0f, 260.0f) << "left edge at " << row.counter;
        EXPECT_FLOAT_EQ(bars.emptyAlpha, row.emptyAlpha) << row.counter;
        EXPECT_FLOAT_EQ(bars.fullAlpha, row.fullAlpha) << row.counter;
    }
}

// The sound steps of a list of n entries, one LoadNext a frame from counter 36: what the
// counter shows after each frame until the scene step.
std::vector<int> SoundSteps(int entries)
{
    std::vector<int> counters;
    int c = kPictures;
    for (int loaded = 1; c < kSceneStep; ++loaded) {
        c = CounterAfterSound(loaded <= entries ? loaded : -1);
        counters.push_back(c);
    }
    return counters;
}

TEST(LoadingSteps, SoundListsOfAnyLengthEndInTheSceneStep)
{
    struct Row {
        int entries;
        int highest;  // the last counter before the scene step
    };
    for (const Row row : {Row{0, -1}, Row{50, 45}, Row{100, 54}, Row{150, 54}}) {
        const std::vector<int> steps = SoundSteps(row.entries);
        ASSERT_EQ(steps.size(), static_cast<size_t>(row.entries) + 1) << "one frame an entry and one for the end";
        EXPECT_EQ(steps.back(), kSceneStep) << row.entries;
        if (row.entries > 0) {
            EXPECT_EQ(steps[steps.size() - 2], row.highest) << row.entries;
        }
        for (size_t i = 1; i < steps.size(); ++i)
            EXPECT_GE(steps[i], steps[i - 1]) << "the bar never shrinks";
    }
    EXPECT_EQ(CounterAfterSound(1), 36);
    EXPECT_EQ(CounterAfterSound(6), 37);
}

TEST(LoadingSteps, ThePromptPulsesInFourQuartersOfTwoThirdsOfASecond)
{
    struct Row {
        float time, alpha;
    };
    // t = time x 1.5: the fraction of t picks the quarter.
    const Row rows[] = {{0.0f, 0.0f},        {0.1f, 0.6f},        {1.0f / 6.0f, 1.0f}, {0.3f, 1.0f},
                        {0.4f, 0.6f},        {0.55f, 0.0f},       {2.0f / 3.0f, 0.0f}, {2.0f / 3.0f + 0.1f, 0.6f},
                        {10.0f + 0.3f, 1.0f}};
    for (const Row& row : rows)
        EXPECT_NEAR(PromptPulse(row.time), row.alpha, 1e-3f) << row.time;
}

}  // namespace
