#include <gtest/gtest.h>

#include <csignal>

#include "app/application.h"
#include "platform/quit_signals.h"
#include "profile/profile_manager.h"
#include "tests/support/harness.h"
#include "tests/support/main_menu_steps.h"

namespace {

// A quit signal in the main menu saves what the exit dialog's "EXIT" saves (the loaded
// player's record) and ends the loop; on the loading screen it ends the loop unsaved.
class QuitSignalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(h.Start({"--windowed", "--mode", "0"})) << h.Error();
        CProfileManager* profiles = GetProfileManager();
        if (!profiles->HasPlayerFile()) {
            profiles->SetCurrentPlayerName(u"Signal");
            ASSERT_TRUE(profiles->CreateProfileStorage());
        }
        profiles->Player().coins = 0;
        ASSERT_TRUE(profiles->SaveProfile());
        InstallQuitSignals();
    }
    void TearDown() override { RestoreQuitSignals(); }

    // Raises SIGTERM with 77 coins in the live record; the coins the file then holds.
    int CoinsSavedOnSignal()
    {
        GetProfileManager()->Player().coins = 77;
        std::raise(SIGTERM);
        h.RunFrames(2);
        EXPECT_TRUE(h.LoopEnded());
        CProfileManager reader;
        EXPECT_TRUE(reader.LoadCurrentPlayer());
        return reader.Player().coins;
    }

    GameHarness h;
};

TEST_F(QuitSignalTest, InTheMenuTheRecordIsSavedAsOnExit)
{
    ASSERT_TRUE(h.RunUntil([](GameHarness& g) { return g.ModeIndex() == kModeMenu; }));
    ASSERT_TRUE(PassLoadingScreen(h));
    EXPECT_EQ(CoinsSavedOnSignal(), 77);
}

TEST_F(QuitSignalTest, OnTheLoadingScreenNothingIsSaved)
{
    ASSERT_TRUE(h.RunUntil([](GameHarness& g) { return g.ModeIndex() == kModeMenu; }));
    EXPECT_EQ(CoinsSavedOnSignal(), 0);
}

}  // namespace
