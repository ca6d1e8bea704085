/*
 * Runs the application's frame loop one turn at a time against a scripted window and clock. The
 * tests push window events, or set a request on the probe mode, then run turns and compare what
 * the probe recorded with what the application reports. The probe's vectors gain one entry per
 * update, so an expected vector reads as a timeline of frames. Events pushed before a turn belong
 * to that turn, which makes the order of pushes and turns part of what is tested. Later groups add
 * a second copy's messages and the full-screen option.
 */
#include "tests/app/app_fixture.h"

#include "level/level_mode.h"
#include "particles/editor_particle_mode.h"
#include "platform/key_codes.h"

namespace {

// A clock step in seconds and the game time that a single frame must add for it.
struct StepCase {
    double step;
    float gameTimeAdvance;
};

class FrameStepTest : public AppFixture, public ::testing::WithParamInterface<StepCase> {};

// A step of 0.02 s adds 0.02 * 0.75 = 0.015. Exactly one second still counts, while 1.001 s and a
// step backwards add nothing; the frame itself is counted in all cases.
TEST_P(FrameStepTest, GameTimeRunsAtThreeQuartersOfTheCountedStep)
{
    const float before = app->GetFrameInfo().gameTime;
    clock.SetStepSeconds(GetParam().step);
    app->Frame();
    EXPECT_FLOAT_EQ(app->GetFrameInfo().gameTime - before, GetParam().gameTimeAdvance);
    EXPECT_EQ(app->GetFrameInfo().frameCounter, 1u);
}

INSTANTIATE_TEST_SUITE_P(Steps, FrameStepTest,
                         ::testing::Values(StepCase{0.02, 0.015f}, StepCase{1.0, 0.75f},
                                           StepCase{1.001, 0.0f}, StepCase{-0.5, 0.0f},
                                           StepCase{0.0, 0.0f}));

TEST_F(AppFixture, ALostDeviceFrameOnlyCountsAndAdvancesTheClock)
{
    Turns(2);
    // The test never moves this value itself; the frames do, which is why it can show whether a
    // frame did its work.
    CSmoothValue value;
    value.speed = 1.0f;
    value.SetTarget(100.0f);
    Turns(2);
    const float moved = value.value;
    ASSERT_GT(moved, 0.0f);
    const int updates = probe->updates;
    const int scenes = window.recorder().beginSceneCount();
    const float time = app->GetFrameInfo().gameTime;

    window.recorder().SimulateLoss();
    Turns(3);
    // Two, two and three turns make 7, so the lost frames are counted too.
    EXPECT_EQ(app->GetFrameInfo().frameCounter, 7u);
    // Three lost frames of 0.015 each: the clock goes on although the mode isn't updated and no
    // scene is begun.
    EXPECT_FLOAT_EQ(app->GetFrameInfo().gameTime, time + 3 * 0.015f);
    EXPECT_EQ(probe->updates, updates);
    EXPECT_EQ(window.recorder().beginSceneCount(), scenes);
    // An exact comparison on purpose: smooth values must not take even a small step while the
    // device is lost.
    EXPECT_EQ(value.value, moved);
    EXPECT_EQ(app->DeviceLost(), 1);

    window.recorder().SimulateRestore();
    Turns(1);
    EXPECT_EQ(app->DeviceLost(), 0);
    // The first turn after the restore is already a full frame again, with one update and the
    // smooth value moving on.
    EXPECT_EQ(probe->updates, updates + 1);
    EXPECT_GT(value.value, moved);
    EXPECT_EQ(window.recorder().TestCooperativeLevel(), DeviceStatus::Ok);
}

TEST_F(AppFixture, AModeSwitchLeavesTheOldModeAndEntersTheNew)
{
    // The fixture has entered the probe once before the test body starts.
    EXPECT_EQ(probe->enters, 1);
    probe->request = kModeMap;
    Turns(1);
    EXPECT_EQ(app->CurrentModeIndex(), kModeMap);
    EXPECT_EQ(probe->leaves, 1);
    EXPECT_EQ(app->CurrentMode(), app->Mode(kModeMap));
}

// Requesting the current index is a restart and not a no-op: one leave and a second enter, with
// just one update in that frame.
TEST_F(AppFixture, AModeThatRequestsItsOwnIndexIsLeftAndEnteredAgainInTheSameFrame)
{
    probe->request = kModeSplash;
    Turns(1);
    EXPECT_EQ(app->CurrentModeIndex(), kModeSplash);
    EXPECT_EQ(probe->leaves, 1);
    EXPECT_EQ(probe->enters, 2);
    EXPECT_EQ(probe->updates, 1);
}

TEST_F(AppFixture, TheStartModeOfTheCommandLineFollowsTheFirstFrame)
{
    app->RequestStartMode(kModeParticlePreview);
    Turns(1);
    EXPECT_EQ(app->CurrentModeIndex(), kModeParticlePreview);
    // A further turn shows that the mode stays and isn't switched away again.
    Turns(1);
    EXPECT_EQ(app->CurrentModeIndex(), kModeParticlePreview);
}

TEST_F(AppFixture, CopiedTextReachesOnlyTheCurrentParticlePreview)
{
    auto* preview = dynamic_cast<CEditorParticleMode*>(app->Mode(kModeParticlePreview));
    ASSERT_NE(preview, nullptr);
    // The preview exists but isn't the current mode, so this text is dropped and not kept for
    // later.
    app->OnCopyData("early.prs");
    EXPECT_EQ(preview->FileName(), "");
    probe->request = kModeParticlePreview;
    Turns(1);
    // The length 26 takes in 20 characters of path, the zero, "junk" and the literal's own
    // terminator. The file name must end at the first zero.
    app->OnCopyData(std::string("Particles\\Sparks.prs\0junk", 26));
    EXPECT_EQ(preview->FileName(), "Particles\\Sparks.prs");
}

TEST_F(AppFixture, ClosingTheWindowAsksTheModeWhichOpensTheExitDialog)
{
    probe->SetState(7);
    // The close event only makes the mode open its dialog; state 7 is kept in the exit record so
    // that it can be returned to.
    window.Push(WindowEvent::Type::Close);
    Turns(3);
    EXPECT_FALSE(app->LoopEnded()) << "the player is asked first";
    EXPECT_EQ(probe->ExitReturnRecord().state, 7);
    EXPECT_EQ(probe->State(), kStateExitDialog);
    EXPECT_NE(probe->ExitDialog(), nullptr);
}

// --- clicks ----------------------------------------------------------------------------------

TEST_F(AppFixture, OnlyTheReleaseClicksAndTheClickLastsOneFrame)
{
    // The press fills the first frame with 0, the release gives the 1 in the second, and the third
    // is back to 0.
    window.Button(1, true);
    Turns(1);
    window.Button(1, false);
    Turns(2);
    EXPECT_EQ(probe->clicks, (std::vector<int>{0, 1, 0}));
}

TEST_F(AppFixture, PressAndReleaseWithinOneFrameStillClickOnce)
{
    window.Button(1, true);
    window.Button(1, false);
    Turns(2);
    EXPECT_EQ(probe->clicks, (std::vector<int>{1, 0}));
}

// The second click is held back for the next frame, together with its own mouse position, so
// neither click is lost or merged.
TEST_F(AppFixture, TwoClicksWithinOneFrameReachTwoFrames)
{
    window.Move(10, 20);
    window.Button(1, true);
    window.Button(1, false);
    window.Move(30, 40);
    window.Button(1, true);
    window.Button(1, false);
    Turns(3);
    EXPECT_EQ(probe->clicks, (std::vector<int>{1, 1, 0}));
    // Each click is seen where its button went up.
    EXPECT_EQ(probe->mouse[0], std::make_pair(10, 20));
    EXPECT_EQ(probe->mouse[1], std::make_pair(30, 40));
}

TEST_F(AppFixture, AReleaseWithoutAPressDoesNotClick)
{
    // No press came before, so this release has nothing to complete.
    window.Button(1, false);
    Turns(2);
    // A press while the mouse is outside the window does not start a click either.
    window.Push(WindowEvent::Type::MouseLeave);
    window.Button(1, true);
    Turns(1);
    window.Button(1, false);
    Turns(1);
    EXPECT_EQ(probe->clicks, (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(AppFixture, TheRightButtonReportsOneFramePerPress)
{
    // Unlike the left button, this one reports on the press: holding it for six frames counts
    // once.
    window.Button(2, true);
    Turns(1);
    Turns(5);  // held
    window.Button(2, false);
    Turns(2);
    window.Button(2, true);
    window.Button(2, false);  // press and release in one frame
    Turns(4);
    int presses = 0;
    for (int state : probe->rightButtons)
        presses += state;
    // One for the long press and one for the press and release that fell into a single frame.
    EXPECT_EQ(presses, 2);
    // No two neighbouring frames may both report, which a sum alone wouldn't show.
    for (size_t i = 1; i < probe->rightButtons.size(); ++i)
        EXPECT_FALSE(probe->rightButtons[i] && probe->rightButtons[i - 1]) << "frame " << i;
}

// The release arrives before the frame reads the keys, yet the press must still show as 0x80 for
// one frame.
TEST_F(AppFixture, AKeyPressedAndReleasedWithinOneFrameIsSeenDownOnce)
{
    probe->watchedKey = kKeySpace;
    window.Key(kKeySpace, true);
    window.Key(kKeySpace, false);
    Turns(3);
    EXPECT_EQ(probe->keysDown, (std::vector<int>{0x80, 0, 0}));
}

TEST_F(AppFixture, AHeldKeyCarriesTheCharacterItsPressTyped)
{
    probe->watchedKey = kKeyA;
    window.Key(kKeyA, true);
    // The two bytes are the UTF-8 form of one letter; the mode gets it as the single byte E4,
    // repeated for as long as the key is held.
    window.Text(kKeyA, "\xC3\xA4");
    Turns(2);
    window.Key(kKeyA, false);
    Turns(1);
    EXPECT_EQ(probe->keyChars, (std::vector<char>{'\xE4', '\xE4', 0}));
    EXPECT_EQ(probe->keysDown, (std::vector<int>{0x80, 0x80, 0}));
}

// --- focus -----------------------------------------------------------------------------------

TEST_F(AppFixture, LosingTheFocusSleepsEveryFrameUntilItComesBack)
{
    probe->watchedKey = kKeyLeft;
    window.Key(kKeyLeft, true);
    Turns(1);
    EXPECT_EQ(clock.SleepCalls(), 0u);

    window.SetFocus(false);
    Turns(3);
    EXPECT_EQ(app->IsInactive(), 1);
    EXPECT_EQ(clock.SleepCalls(), 3u);
    // Three inactive frames of 20 ms each.
    EXPECT_EQ(clock.SleptMilliseconds(), 60u);
    // No key-up event was pushed: losing the focus alone has to clear the held key.
    EXPECT_EQ(probe->keysDown.back(), 0) << "the keyboard is released";

    window.SetFocus(true);
    Turns(2);
    EXPECT_EQ(app->IsInactive(), 0);
    EXPECT_EQ(clock.SleepCalls(), 3u);
}

// The map reads the level's geometry; the level is entered from there.
TEST_F(AppFixture, LosingTheFocusPausesALevelAndRegainingItClearsOnlyThatPause)
{
    probe->request = kModeMap;
    Turns(1);
    // The probe has been left by now, so the switch to the level is requested from the
    // application.
    app->RequestStartMode(kModeLevel);
    Turns(1);
    auto* level = dynamic_cast<CLevelMode*>(app->CurrentMode());
    ASSERT_NE(level, nullptr);
    window.SetFocus(false);
    Turns(1);
    EXPECT_EQ(level->PauseFlag(), 1);
    window.SetFocus(true);
    Turns(1);
    // This pause came from the focus loss, so regaining the focus may clear it.
    EXPECT_EQ(level->PauseFlag(), 0);

    // One more turn and the level pauses itself for its start box; that pause existed before the
    // next focus loss and has to outlive it.
    Turns(1);
    ASSERT_EQ(level->PauseFlag(), 1) << "the start box waits for the player";
    window.SetFocus(false);
    Turns(1);
    window.SetFocus(true);
    Turns(1);
    EXPECT_EQ(level->PauseFlag(), 1) << "regaining the focus keeps the start box";

    // Sets up the remaining case: not paused, but with a dialog open. Losing the focus must then
    // leave the pause flag alone.
    level->SetPauseFlag(0);
    level->SetDialogOpenFlag(1);
    window.SetFocus(false);
    Turns(1);
    EXPECT_EQ(level->PauseFlag(), 0) << "a dialog holds the scene already";
    EXPECT_EQ(app->IsInactive(), 1);
}

TEST_F(AppFixture, MouseMovesCountOnlyWhileTheWindowHasTheFocus)
{
    window.Move(100, 200);
    Turns(1);
    window.SetFocus(false);
    Turns(1);
    // Sent without the focus, so the position stays at the earlier 100, 200.
    window.Move(300, 400);
    Turns(1);
    EXPECT_EQ(app->GetFrameInfo().mouseX, 100);
    EXPECT_EQ(app->GetFrameInfo().mouseY, 200);
}

}  // namespace

#include "platform/instance_channel.h"
#include "tests/support/test_env.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

TEST_F(AppFixture, MessagesOfASecondCopyRaiseTheWindowAndReachThePreview)
{
    const std::string path = ormel_test::MakeTempDir("shell") + "/OrmeluntEventStart";
    // Claimed before the shell is built on it, so that the sender finds a listener.
    CInstanceChannel channel;
    std::string error;
    ASSERT_EQ(channel.ClaimPath(path, &error), CInstanceChannel::Claim::First) << error;
    CGameShell listening(*app, window, &channel);
    // Copied text reaches the preview only while it is the current mode, so the switch has to be
    // done before the sender starts.
    probe->request = kModeParticlePreview;
    listening.Turn();

    const int raises = window.raiseCount();
    // Each send waits for the running copy to confirm it, so the shell turns meanwhile.
    std::atomic<bool> done{false};
    // A plain bool is enough, because it is read only after the join; the same holds for the error
    // text.
    bool sent = false;
    std::thread sender([&] {
        sent = CInstanceChannel::Send(path, InstanceMessage{InstanceMessage::kRaise, {}}, &error) &&
               CInstanceChannel::Send(path, InstanceMessage{InstanceMessage::kCopyData, "Particles\\Glow.prs"}, &error);
        done = true;
    });
    // The bound keeps a send that is never confirmed from turning this into an endless loop.
    for (int i = 0; i < 2000 && !done; ++i) {
        listening.Turn();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    sender.join();
    ASSERT_TRUE(sent) << error;
    // Handles whatever the last turn in the loop may have left waiting.
    listening.Turn();
    EXPECT_EQ(window.raiseCount(), raises + 1);
    auto* preview = dynamic_cast<CEditorParticleMode*>(app->CurrentMode());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->FileName(), "Particles\\Glow.prs");
}

}  // namespace

#include "profile/profile_manager.h"

namespace {

// The command line chose windowed; the player's own option takes over once it changes.
TEST_F(AppFixture, TheFullScreenOptionTakesEffectAtTheNextFrame)
{
    CPlayerInfo* player = GetPlayerInfo();
    // The player record isn't owned by the fixture, so the value found here is put back at the
    // end.
    const int32_t saved = player->fullScreen;
    Turns(2);
    EXPECT_EQ(app->DisplayMode(), 0);
    EXPECT_FALSE(window.IsFullscreen());

    // The option counts only once it changes, and this forces a change whatever was saved: a saved
    // 0 goes to 1, a saved 1 goes to 0 and then back to 1.
    player->fullScreen = saved ? 0 : 1;
    Turns(1);
    player->fullScreen = 1;
    const int resets = window.recorder().resetCount();
    const int updates = probe->updates;
    Turns(1);
    EXPECT_EQ(app->DisplayMode(), 1);
    EXPECT_TRUE(window.IsFullscreen());
    // Going to full screen resets the device, and the same frame must still update the mode once.
    EXPECT_GT(window.recorder().resetCount(), resets);
    EXPECT_EQ(probe->updates, updates + 1);

    player->fullScreen = 0;
    Turns(1);
    EXPECT_EQ(app->DisplayMode(), 0);
    EXPECT_FALSE(window.IsFullscreen());
    player->fullScreen = saved;
}

}  // namespace
