/*
 * Plays the real game loop through the harness, from command line to pixels, where the other tests
 * drive the application through a fixture. Frames run on a fixed clock, so times and per-frame
 * records can be compared exactly or nearly so. Tests that need to see input put a probe in the
 * map's place before the first frame, since the command line switches there right after it.
 */
#include <gtest/gtest.h>

#include "app/application.h"
#include "platform/clock.h"
#include "platform/key_codes.h"
#include "platform/screenshot.h"
#include "tests/app/app_fixture.h"
#include "tests/support/dialog_buttons.h"
#include "tests/support/harness.h"
#include "tests/support/test_env.h"

namespace {

// The real game loop in the offscreen OpenGL window.
class HarnessTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(h.Start({"--windowed", "--mode", "1"})) << h.Error(); }

    // A probe as the world map, which the command line switches to after the first frame.
    ProbeMode* InstallProbeAsMap()
    {
        // The application takes over ownership; the raw pointer returned stays usable only while
        // the mode is installed.
        auto mode = std::make_unique<ProbeMode>(h.App().GetObjectManager());
        ProbeMode* probe = mode.get();
        h.App().InstallMode(kModeMap, std::move(mode));
        return probe;
    }

    GameHarness h;
};

TEST_F(HarnessTest, TheGameStartsInTheSplashAndRunsOnTheFixedClock)
{
    EXPECT_EQ(h.ModeIndex(), kModeSplash);
    h.RunFrames(10);
    // The command line's map, after the splash's first frame.
    EXPECT_EQ(h.ModeIndex(), kModeMap);
    EXPECT_EQ(h.FrameNumber(), 10u);
    // Ten frames of 1/60 s at three quarters make 0.125; the tolerance covers float rounding.
    EXPECT_NEAR(h.Frame().gameTime, 10 * 0.75 / 60.0, 1e-4);
}

TEST(HarnessSplashTest, TheSplashHandsOverToTheMainMenu)
{
    // Uses a harness of its own, since the fixture's command line names a mode and would lead to
    // the map.
    GameHarness h;
    ASSERT_TRUE(h.Start({"--windowed"})) << h.Error();
    EXPECT_TRUE(h.RunUntil([](GameHarness& g) { return g.ModeIndex() == kModeMenu; }, 60 * 60));
}

TEST_F(HarnessTest, AScriptedClickReachesTheModeInExactlyOneFrame)
{
    ProbeMode* probe = InstallProbeAsMap();
    h.RunFrames(2);
    ASSERT_EQ(h.App().CurrentMode(), probe);
    h.Click(400, 300);
    h.RunFrames(3);
    // The splash took the first of the two frames, so the probe has one entry before the click and
    // three from there on.
    EXPECT_EQ(probe->clicks, (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(probe->mouse.back(), std::make_pair(400, 300));
}

TEST_F(HarnessTest, LosingTheFocusMakesEveryFrameSleep)
{
    h.RunFrames(2);
    h.SetFocus(false);
    h.RunFrames(4);
    EXPECT_EQ(h.App().IsInactive(), 1);
    EXPECT_EQ(h.Clock().SleepCalls(), 4u);
    h.SetFocus(true);
    h.RunFrames(2);
    EXPECT_EQ(h.App().IsInactive(), 0);
    EXPECT_EQ(h.Clock().SleepCalls(), 4u);
}

TEST_F(HarnessTest, TheArrowKeysTintTheEmptyScreenAndTheFrameCanBeSaved)
{
    InstallProbeAsMap();  // an empty scene but for the cursor in the top-left corner
    h.RunFrames(2);
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(h.ReadPixels(pixels));
    ASSERT_EQ(pixels.size(), 800u * 600u);
    // Index 479999, the last pixel, far from the cursor. The mask below drops the top byte and
    // compares colour alone.
    const size_t corner = 599 * 800 + 799;
    EXPECT_EQ(pixels[corner] & 0xFFFFFF, 0x000000u);

    // Neither key is released, so both are still down when the pixels are read.
    h.KeyDown(kKeyLeft);
    h.KeyDown(kKeyRight);
    h.RunFrames(2);
    ASSERT_TRUE(h.ReadPixels(pixels));
    EXPECT_EQ(pixels[corner] & 0xFFFFFF, 0x00FFFFu) << "left and right together clear in cyan";

    const std::string file = ormel_test::MakeTempDir("shot") + "/frame.png";
    ASSERT_TRUE(h.Screenshot(file));
    std::vector<uint32_t> saved;
    int width = 0, height = 0;
    ASSERT_TRUE(LoadPng(file, saved, width, height));
    ASSERT_EQ(width * height, 800 * 600);
    EXPECT_EQ(saved[corner], 0xFF00FFFFu) << "saved opaque, as the player saw it";
}

TEST_F(HarnessTest, ClosingTheWindowAsksAndExitEndsTheLoop)
{
    ProbeMode* probe = InstallProbeAsMap();
    // The probe must be the current mode before the close, as the exit dialog opens there.
    h.RunFrames(3);
    h.CloseWindow();
    h.RunFrames(30);
    EXPECT_FALSE(h.LoopEnded());
    ASSERT_TRUE(ClickButton(h, probe->ExitDialog(), "EXIT"));
    EXPECT_TRUE(h.LoopEnded());
}

}  // namespace
