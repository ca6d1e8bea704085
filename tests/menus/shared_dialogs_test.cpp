// The dialogs every mode shares, in the real game loop over a scene with two chains: the exit
// question over whatever is open, the ESC menu, options, credits and the leave question, played
// with scripted clicks on their buttons and checked on the player record, on data.usr and on
// the screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/base_mode.h"
#include "chain/cool_chain/cool_chain.h"
#include "engine/object_manager.h"
#include "level/gameplay.h"
#include "menus/framework/menu_button_id.h"
#include "menus/help/help_menu1.h"
#include "platform/key_codes.h"
#include "profile/player_info.h"
#include "profile/profile_manager.h"
#include "tests/support/dialog_buttons.h"
#include "tests/support/dialog_scene_mode.h"
#include "tests/support/harness.h"
#include "tests/support/main_menu_steps.h"
#include "tests/support/test_env.h"

namespace {

// What CANCEL of the exit dialog must give back untouched.
struct ModeSnapshot {
    int state, saved, secondSaved, pause, dialogOpen;
    // The dialogs are compared by address, so one that was closed and built again would show up as
    // a change even if it looked the same.
    const CMenuFromFile *esc, *options, *credits, *leave;
    // The sizes of the stored chains reveal whether asking the question alone has already saved
    // something into the player's record.
    size_t stored0, stored1;
    bool operator==(const ModeSnapshot&) const = default;
};

class SharedDialogsTest : public ::testing::Test {
protected:
    // The player record is reached through a global getter and outlives a test, so it is reset
    // before the game starts; coins or stored chains of an earlier test would otherwise leak in.
    void SetUp() override
    {
        *GetPlayerInfo() = CPlayerInfo();
        ASSERT_TRUE(h.Start({"--windowed", "--mode", "2"})) << h.Error();
        scene = InstallDialogScene(h);
        CProfileManager* profiles = GetProfileManager();
        // Reading the record back and the saves on leaving need a player file. One that is already
        // there is kept.
        if (!profiles->HasPlayerFile()) {
            profiles->SetCurrentPlayerName(u"Dialogs");
            ASSERT_TRUE(profiles->CreateProfileStorage());
        }
        h.RunFrames(30);
        ASSERT_EQ(h.ModeIndex(), kModeLevel);
        ASSERT_NE(scene->Chain(0), nullptr);
        ASSERT_NE(scene->Chain(1), nullptr);
    }

    // SaveBalls() isn't const, hence the cast. The balls go into a local vector that starts empty,
    // so its size is the number of balls in the chain now and the player's stored chains aren't
    // touched.
    static size_t Balls(const CCoolChain* chain)
    {
        std::vector<BallDesc> balls;
        const_cast<CCoolChain*>(chain)->SaveBalls(balls);
        return balls.size();
    }

    // The dialog the player sees on top in the current state.
    CMenuFromFile* Top() const
    {
        // Both options states lead to the same dialog. Play and help have no case and give a null
        // pointer; help has its own menu type and is clicked directly in its test.
        switch (scene->State()) {
        case kStateExitDialog: return scene->ExitDialog();
        case kStatePauseMenu: return scene->EscMenu();
        case kStateOptions:
        case kStateOptionsKept: return scene->OptionsDialog();
        case kStateCredits: return scene->CreditsDialog();
        case kStateLeaveDialog: return scene->LeaveDialog();
        default: return nullptr;
        }
    }

    // "ESC" presses the key; any other step clicks that button of the dialog on top.
    void Do(const std::string& step)
    {
        // The key stays down for three frames before it is let go, so the loop sees it pressed
        // while it runs.
        if (step == "ESC") {
            h.KeyDown(kKeyEscape);
            h.RunFrames(3);
            h.KeyUp(kKeyEscape);
        } else {
            // A failed ASSERT ends this step but not the test that called it, so the button and
            // state in the message help to find the step that went wrong.
            ASSERT_TRUE(ClickButton(h, Top(), step)) << step << " in state " << scene->State();
        }
        h.RunFrames(30);  // faded in
    }

    // Asks for the close as the window would. The frames afterwards let the mode put up its
    // question and fade it in.
    void CloseWindow()
    {
        h.CloseWindow();
        h.RunFrames(30);
    }

    // The values must follow the member order of ModeSnapshot, since they are assigned by
    // position.
    ModeSnapshot Take() const
    {
        const CPlayerInfo& p = *GetPlayerInfo();
        return {scene->State(),         scene->SavedState(),     scene->SecondSavedState(),
                scene->PauseFlag(),     scene->DialogOpenFlag(), scene->EscMenu(),
                scene->OptionsDialog(), scene->CreditsDialog(),  scene->LeaveDialog(),
                p.savedChains[0].size(), p.savedChains[1].size()};
    }

    // The record data.usr holds for the current player.
    CPlayerInfo Stored()
    {
        // A separate manager reads the file again, so a test sees what was written and not what
        // the game holds in memory. The record is returned by value and stays usable after the
        // reader is gone.
        CProfileManager reader;
        EXPECT_TRUE(reader.LoadCurrentPlayer());
        return reader.Player();
    }

    GameHarness h;
    DialogSceneMode* scene = nullptr;
};

// --- the exit dialog over every state ---------------------------------------------------------

struct Route {
    const char* name;
    std::vector<std::string> steps;
    int state;
};

// Each route is a test of its own with a fresh game, so the steps of one can't influence the next.
class ExitOverStateTest : public SharedDialogsTest, public ::testing::WithParamInterface<Route> {};

TEST_P(ExitOverStateTest, CancelGivesBackExactlyWhatTheCloseInterrupted)
{
    for (const std::string& step : GetParam().steps)
        Do(step);
    ASSERT_EQ(scene->State(), GetParam().state);
    const ModeSnapshot before = Take();

    CloseWindow();
    ASSERT_EQ(scene->State(), kStateExitDialog);
    CMenuFromFile* exit = scene->ExitDialog();
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->layer, 32) << "on top of every other dialog";
    // The pause base is changed while the question is up. CANCEL has to restore the default, which
    // is checked further down.
    EXPECT_EQ(h.App().GetObjectManager()->GetPauseBase(), 21);
    CloseWindow();  // a second close while the question is up
    EXPECT_EQ(scene->ExitDialog(), exit) << "no second dialog";
    // The second close must not overwrite the remembered state with that of the question itself,
    // or CANCEL would lead back to the question.
    EXPECT_EQ(scene->ExitReturnRecord().state, GetParam().state);

    ASSERT_TRUE(ClickButton(h, exit, "CANCEL"));
    h.RunFrames(30);
    // Covers states, flags, dialog addresses and stored chains in one comparison, so a half
    // restored mode fails here.
    EXPECT_EQ(Take(), before);
    EXPECT_EQ(scene->LastState(), GetParam().state) << "not entered again";
    EXPECT_EQ(scene->ExitDialog(), nullptr);
    EXPECT_EQ(h.App().GetObjectManager()->GetPauseBase(), CObjectManager::kDefaultPauseBase);
    // Over plain play there is no dialog to check, and Top() gives null.
    if (CMenuFromFile* top = Top()) {
        EXPECT_TRUE(top->IsOpen()) << "the interrupted dialog is still there";
    }
    EXPECT_FALSE(h.LoopEnded());
}

// The fifth route returns from the credits with OK1 and so reaches the options in a state of their
// own, kStateOptionsKept, which has to survive the question like the others. The route's name
// becomes part of the test's name.
INSTANTIATE_TEST_SUITE_P(
    States, ExitOverStateTest,
    ::testing::Values(Route{"Play", {}, DialogSceneMode::kPlay}, Route{"EscMenu", {"ESC"}, kStatePauseMenu},
                      Route{"Options", {"ESC", "OPTION"}, kStateOptions},
                      Route{"Credits", {"ESC", "OPTION", "CREDITS"}, kStateCredits},
                      Route{"OptionsAgain", {"ESC", "OPTION", "CREDITS", "OK1"}, kStateOptionsKept},
                      Route{"Leave", {"ESC", "LEAVE"}, kStateLeaveDialog}),
    [](const ::testing::TestParamInfo<Route>& info) { return std::string(info.param.name); });

// A close in the gap between a click that sets a state and that state's first frame: CANCEL
// enters it then, so its dialog is built and nothing waits for a dialog that is not there.
TEST_F(SharedDialogsTest, ACloseBeforeAStatesFirstFrameEntersItAfterCancel)
{
    Do("ESC");
    // Do() would run 30 frames and so build the options. Clicking directly stops in the gap where
    // the state is set but has no dialog yet.
    ASSERT_TRUE(ClickButton(h, scene->EscMenu(), "OPTION"));
    ASSERT_EQ(scene->State(), kStateOptions);
    ASSERT_EQ(scene->OptionsDialog(), nullptr) << "built on the next frame";
    CloseWindow();
    // The frames spent under the question must not enter the waiting state behind its back.
    EXPECT_EQ(scene->OptionsDialog(), nullptr);
    ASSERT_TRUE(ClickButton(h, scene->ExitDialog(), "CANCEL"));
    // Few frames are enough, because the state is entered as soon as the question is gone.
    h.RunFrames(2);
    EXPECT_EQ(scene->State(), kStateOptions);
    ASSERT_NE(scene->OptionsDialog(), nullptr);
    EXPECT_TRUE(scene->OptionsDialog()->IsOpen());
}

// --- what EXIT and the leave dialog keep -------------------------------------------------------

TEST_F(SharedDialogsTest, LeaveCancelLeaveKeepsOneSnapshotOfTheChains)
{
    Do("ESC");
    const size_t balls0 = Balls(scene->Chain(0)), balls1 = Balls(scene->Chain(1));
    // Without balls the comparisons below would hold even if nothing had been saved.
    ASSERT_GT(balls0, 0u);
    Do("LEAVE");
    EXPECT_EQ(GetPlayerInfo()->savedChains[0].size(), balls0);
    Do("CANCEL");
    EXPECT_EQ(scene->State(), kStatePauseMenu);
    Do("LEAVE");
    // If the second LEAVE added to the first snapshot, 20 balls would turn into 40 here.
    EXPECT_EQ(GetPlayerInfo()->savedChains[0].size(), balls0) << "stored once, not appended";
    EXPECT_EQ(GetPlayerInfo()->savedChains[1].size(), balls1);
    EXPECT_EQ(Stored().savedChains[0].size(), balls0) << "saved as the dialog opened";
}

// Two places can store the chains on this way, the leave dialog as it opens and EXIT of the
// question. The file must still hold them a single time.
TEST_F(SharedDialogsTest, LeaveThenCloseThenExitStoresTheChainsOnceInDataUsr)
{
    Do("ESC");
    const size_t balls0 = Balls(scene->Chain(0)), balls1 = Balls(scene->Chain(1));
    Do("LEAVE");
    CloseWindow();
    ASSERT_TRUE(ClickButton(h, scene->ExitDialog(), "EXIT"));
    EXPECT_TRUE(h.LoopEnded());
    const CPlayerInfo stored = Stored();
    EXPECT_EQ(stored.savedChains[0].size(), balls0);
    EXPECT_EQ(stored.savedChains[1].size(), balls1);
}

TEST_F(SharedDialogsTest, LeavesExitGoesToTheMainMenu)
{
    Do("ESC");
    Do("LEAVE");
    ASSERT_TRUE(ClickButton(h, scene->LeaveDialog(), "EXIT"));
    // Leaving changes to the menu mode, while EXIT of the close question in the test before ends
    // the whole loop.
    EXPECT_EQ(h.ModeIndex(), kModeMenu);
}

// EXIT's saves by won flag and lives: a won level moves on clean, a run without lives starts anew.
struct ExitCase {
    const char* name;
    int won, bossHit, lives;
    int keyIndex;  // into the level list; -1 the last key, -2 a key outside the list
};

class ExitSavesTest : public SharedDialogsTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitSavesTest, ExitSavesWhatTheRunNeeds)
{
    const ExitCase& c = GetParam();
    const std::vector<CLevelKey>& list = CGamePlay::Instance()->levelList;
    // The won cases compare with the key after index 0, so the list needs a second entry.
    ASSERT_GE(list.size(), 2u);
    CPlayerInfo& player = *GetPlayerInfo();
    // Both negative indexes start from the last key; for -2 its world is then replaced, which
    // makes a key that can't be found in the list.
    CLevelKey key = c.keyIndex >= 0 ? list[c.keyIndex] : list.back();
    if (c.keyIndex == -2)
        key.world = 99;
    player.levelKey = key;
    player.lives = c.lives;
    player.bossHit = c.bossHit;
    // A value other than zero, so that a run starting anew, which loses its coins, can be told
    // from one that goes on.
    player.coins = 40;
    scene->SetLevelWon(c.won);
    const size_t balls0 = Balls(scene->Chain(0));

    CloseWindow();
    ASSERT_TRUE(ClickButton(h, scene->ExitDialog(), "EXIT"));
    EXPECT_TRUE(h.LoopEnded());
    const CPlayerInfo stored = Stored();
    // The last level has no successor, and a key outside the list has no place to move on from. In
    // both cases the key is stored as it was.
    const bool movesOn = c.won && c.keyIndex >= 0;
    const CLevelKey expected = movesOn ? list[c.keyIndex + 1] : key;
    EXPECT_EQ(stored.levelKey.world, expected.world);
    EXPECT_EQ(stored.levelKey.level, expected.level);
    // Read from the live record, since a freshly loaded one couldn't show it.
    EXPECT_EQ(player.newMapStep, movesOn ? 1 : 0) << "the map's step (not stored)";
    // Winning at the last key completes the game. A won key outside the list does not, although it
    // was made from the last one.
    EXPECT_EQ(stored.gameCompleted, c.won && c.keyIndex == -1 ? 1 : 0);
    EXPECT_EQ(stored.bossHit, c.won ? 0 : c.bossHit);
    // The chains are worth keeping for a run that goes on: a won level is over, and a run without
    // lives begins again. Three lives and no win keep the balls as counted before the close.
    EXPECT_EQ(stored.savedChains[0].size(), c.won || c.lives < 1 ? 0u : balls0);
    // A run that ended with 0 lives is stored with 5 lives and no coins; any other keeps its 3
    // lives and 40 coins.
    EXPECT_EQ(stored.lives, c.lives < 1 ? 5 : c.lives);
    EXPECT_EQ(stored.coins, c.lives < 1 ? 0 : 40);
}

// Four won cases vary the key and the boss hit, two unfinished ones the lives. WonByABossHit makes
// sure that a set bossHit is cleared by the win.
INSTANTIATE_TEST_SUITE_P(Cases, ExitSavesTest,
                         ::testing::Values(ExitCase{"WonFlaskLevel", 1, 0, 3, 0}, ExitCase{"WonByABossHit", 1, 1, 3, 0},
                                           ExitCase{"WonTheLastLevel", 1, 0, 3, -1},
                                           ExitCase{"WonOutsideTheList", 1, 0, 3, -2},
                                           ExitCase{"PlayingWithLives", 0, 0, 3, 0},
                                           ExitCase{"PlayingWithoutLives", 0, 0, 0, 0}),
                         [](const ::testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

// --- the ESC menu, options and credits ---------------------------------------------------------

TEST_F(SharedDialogsTest, ContinueGoesBackToWhereTheMenuWasOpened)
{
    Do("ESC");
    ASSERT_EQ(scene->State(), kStatePauseMenu);
    EXPECT_EQ(scene->DialogOpenFlag(), 1);
    Do("CONTINUE");
    EXPECT_EQ(scene->State(), DialogSceneMode::kPlay);
    // Both flags must be cleared along with the state, or the scene would go on as if a dialog
    // were open.
    EXPECT_EQ(scene->DialogOpenFlag(), 0);
    EXPECT_EQ(scene->PauseFlag(), 0);
    EXPECT_EQ(scene->EscMenu(), nullptr);
}

TEST_F(SharedDialogsTest, TheEscMenuIgnoresItsButtonsWhileADialogFromItIsUp)
{
    Do("ESC");
    CMenuFromFile* esc = scene->EscMenu();
    Do("OPTION");
    ASSERT_EQ(scene->State(), kStateOptions);
    EXPECT_EQ(scene->SavedState(), kStatePauseMenu);
    // Disabled buttons would make the next click prove nothing. With them live, the refusal has to
    // come from the mode, which sees that it isn't in the ESC menu's state.
    esc->EnableItems();  // live again, as if nothing had disabled them
    ASSERT_TRUE(ClickButton(h, esc, "HELP"));
    EXPECT_EQ(scene->State(), kStateOptions);
}

TEST_F(SharedDialogsTest, HelpsContinueGoesBackToTheEscMenu)
{
    Do("ESC");
    Do("HELP");
    ASSERT_EQ(scene->State(), kStateHelp);
    CHelpMenu1* help = scene->HelpMenu();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->layer, 28);
    // A click on the toggle is the menu's own business.
    ClickItem(h, *help->toggleButton.Get());
    h.RunFrames(2);
    EXPECT_EQ(help->pageFlag, 1);
    EXPECT_EQ(scene->State(), kStateHelp);
    // Unlike the toggle, this button is handled by the mode, which drops the help menu and returns
    // to the state it came from.
    ClickItem(h, *help->continueButton.Get());
    EXPECT_EQ(scene->State(), kStatePauseMenu);
    EXPECT_EQ(scene->HelpMenu(), nullptr);
    h.RunFrames(30);
    // Opening help made the ESC menu's buttons unusable; a click that leads back to play shows
    // that they were enabled again and not just drawn.
    ASSERT_TRUE(ClickButton(h, scene->EscMenu(), "CONTINUE")) << "its buttons work again";
    EXPECT_EQ(scene->State(), DialogSceneMode::kPlay);
}

TEST_F(SharedDialogsTest, TheOptionsControlsWriteThePlayersSettings)
{
    Do("ESC");
    Do("OPTION");
    CMenuFromFile* options = scene->OptionsDialog();
    ASSERT_NE(options, nullptr);
    CPlayerInfo& player = *GetPlayerInfo();
    const int fullScreen = player.fullScreen, soundOff = player.soundOff;
    // The controls are found by their caption keys. Entries whose item is gone or has no caption
    // are passed over.
    for (const MenuItemEntry& entry : options->namedItems) {
        CItemMenu* item = entry.item.Get();
        if (!item || item->CaptionKey() == "")
            continue;
        if (item->CaptionKey() == "Vollbild" || item->CaptionKey() == "Ton aus")
            ClickItem(h, *item);
        if (item->CaptionKey() == "Musik") {
            h.MoveMouse(static_cast<int>(item->posX - 60), static_cast<int>(item->posY));
            h.RunFrames(2);
            ClickItem(h, *item);  // pressed at the left part, released at the centre
        }
    }
    // The settings are 0 or 1, so a toggle gives 1 minus the old value whatever the test started
    // with.
    EXPECT_EQ(player.fullScreen, 1 - fullScreen);
    EXPECT_EQ(player.soundOff, 1 - soundOff);
    // The slider was pressed left of its centre, so the volume has to be below the full 1.0.
    EXPECT_LT(player.musicVolume, 1.0f);
    Do("OK1");
    EXPECT_EQ(scene->State(), kStatePauseMenu);
    // A dialog that is fading out may still exist for a while, so either a null pointer or a
    // closed dialog is accepted.
    const CMenuFromFile* closing = scene->OptionsDialog();
    EXPECT_TRUE(closing == nullptr || !closing->IsOpen()) << "closed, gone once faded";
}

TEST_F(SharedDialogsTest, CreditsOkReturnsToTheOptionsStillOpen)
{
    Do("ESC");
    Do("OPTION");
    CMenuFromFile* options = scene->OptionsDialog();
    Do("CREDITS");
    ASSERT_EQ(scene->State(), kStateCredits);
    CMenuFromFile* credits = scene->CreditsDialog();
    ASSERT_NE(credits, nullptr);
    // The options stay open below the credits, so the credits need the higher layer to be drawn
    // over them.
    EXPECT_GT(credits->layer, options->layer);
    Do("OK1");
    // The state differs from kStateOptions, whose entry builds the dialog. In this one the
    // existing dialog is taken up again, as the equal pointer shows.
    EXPECT_EQ(scene->State(), kStateOptionsKept);
    EXPECT_EQ(scene->OptionsDialog(), options) << "not built again";
    EXPECT_TRUE(options->IsOpen());
    EXPECT_TRUE(scene->CreditsDialog() == nullptr || !scene->CreditsDialog()->IsOpen());
    Do("OK1");
    EXPECT_EQ(scene->State(), kStatePauseMenu);
}

// Two clicks for one dialog in one frame: the first that closes it ends its handling.
MessageRecord ClickFrom(CItemMenu* item)
{
    // The message is filled in by hand because clicks made through the harness take frames of
    // their own, and the test needs two in the same call.
    MessageRecord r;
    r.ownerId = 1;
    r.hasEvent = 1;
    r.senderId = kButtonFromFile;
    r.eventCode = 3;
    r.sender = item;
    return r;
}

TEST_F(SharedDialogsTest, TwoClicksInOneFrameActOnlyUntilTheDialogCloses)
{
    Do("ESC");
    Do("OPTION");
    CMenuFromFile* options = scene->OptionsDialog();
    MessageRecord ok = ClickFrom(DialogButton(*options, "OK1"));
    MessageRecord credits = ClickFrom(DialogButton(*options, "CREDITS"));
    // OK1 comes first and closes the dialog, so the handler must stop there. Going on to CREDITS
    // would open the credits over a dialog that is closing.
    scene->HandleOptionsDialog({&ok, &credits});
    EXPECT_EQ(scene->State(), kStatePauseMenu) << "the credits click is not acted on";

    CloseWindow();
    CMenuFromFile* exit = scene->ExitDialog();
    MessageRecord cancel = ClickFrom(DialogButton(*exit, "CANCEL"));
    MessageRecord quit = ClickFrom(DialogButton(*exit, "EXIT"));
    // CANCEL is handled first and returns to the ESC menu; the EXIT behind it must not end the
    // game any more.
    scene->HandleExitDialog({&cancel, &quit});
    EXPECT_EQ(scene->State(), kStatePauseMenu);
    EXPECT_FALSE(h.App().LoopEnded());
}

// --- on the screen ------------------------------------------------------------------------------

class SharedDialogsScreenTest : public SharedDialogsTest {
protected:
    uint32_t PixelAt(int x, int y)
    {
        std::vector<uint32_t> argb;
        EXPECT_TRUE(h.ReadPixels(argb));
        // Pixels lie row by row, 800 to a row. If the read failed, the failure is already recorded
        // and 0 is returned instead of indexing an empty vector.
        return argb.empty() ? 0 : argb[y * 800 + x];
    }
    void Shot(const char* name)
    {
        h.Screenshot(ormel_test::ScreenshotPath(name, "."));
    }
    // Adds up the differences of the three colour bytes and ignores the alpha byte, so the result
    // lies between 0 and 765. The casts to int matter: 0x10 - 0x14 must be -4 for abs and would
    // wrap around as an unsigned number.
    static int Distance(uint32_t a, uint32_t b)
    {
        int d = 0;
        for (int shift = 0; shift < 24; shift += 8)
            d += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
        return d;
    }
};

TEST_F(SharedDialogsScreenTest, TheEscMenuShowsOverTheFrozenScene)
{
    // Inside the panel's second groove, left of its button.
    const int x = 220 + 12, y = 100 + 200;
    const uint32_t before = PixelAt(x, y);
    Do("ESC");
    Shot("dialog_esc_menu.png");
    const uint32_t shown = PixelAt(x, y);
    EXPECT_GT(Distance(before, shown), 30);
    // The lowest byte is blue and the one from bit 16 is red, so a navy panel has more of the
    // first.
    EXPECT_GT(shown & 0xFF, (shown >> 16) & 0xFF) << "the navy panel";
}

TEST_F(SharedDialogsScreenTest, TheExitQuestionShowsOverTheOptionsAndCancelGivesThemBack)
{
    Do("ESC");
    Do("OPTION");
    h.RunFrames(90);  // the panel's own fade-in, frozen under the question
    // The question's panel near its left edge, over the options panel and away from the hover
    // effect at the centre.
    const int x = 240, y = 230;
    // Taken after the panel's fade-in is over, since a pixel that is still fading couldn't be
    // compared with the one after CANCEL.
    const uint32_t options = PixelAt(x, y);
    CloseWindow();
    Shot("dialog_exit_over_options.png");
    EXPECT_GT(Distance(options, PixelAt(x, y)), 30);
    ASSERT_TRUE(ClickButton(h, scene->ExitDialog(), "CANCEL"));
    // The pointer was left on CANCEL, above the options. It moves to a corner so that no hover
    // effect colours the picture compared below.
    h.MoveMouse(20, 20);
    h.RunFrames(60);
    Shot("dialog_options_after_cancel.png");
    // The limit of 12 over three channels allows slight differences in drawing and still lies well
    // under the 30 that mark the question's panel.
    EXPECT_LT(Distance(options, PixelAt(x, y)), 12);
}

// --- the main menu -----------------------------------------------------------------------------

class MainMenuCloseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(h.Start({"--windowed", "--mode", "0"})) << h.Error();
        // The menu mode is already current while its loading screen is up, so the tests start on
        // that screen.
        ASSERT_TRUE(h.RunUntil([](GameHarness& g) { return g.ModeIndex() == kModeMenu; }));
    }
    GameHarness h;
};

TEST_F(MainMenuCloseTest, ACloseOnTheLoadingScreenEndsAtOnce)
{
    h.CloseWindow();
    // One frame must be enough: on the loading screen the close isn't followed by a question.
    h.RunFrames(1);
    EXPECT_TRUE(h.LoopEnded());
}

TEST_F(MainMenuCloseTest, OnceLoadedACloseAsksOnTopOfTheMenu)
{
    ASSERT_TRUE(PassLoadingScreen(h));
    // Moves the pointer to the lower left, away from the middle of the menu, before the question
    // opens.
    h.MoveMouse(20, 580);
    h.CloseWindow();
    h.RunFrames(30);
    EXPECT_FALSE(h.LoopEnded());
    CMenuFromFile* exit = h.App().CurrentMode()->ExitDialog();
    ASSERT_NE(exit, nullptr);
    // The main menu gives the question another layer than the level scene, where it is 32.
    EXPECT_EQ(exit->layer, 19);
    ASSERT_TRUE(ClickButton(h, exit, "CANCEL"));
    h.RunFrames(30);
    EXPECT_EQ(h.App().CurrentMode()->ExitDialog(), nullptr);
    EXPECT_EQ(h.ModeIndex(), kModeMenu) << "the click on CANCEL does not play on";
    // A second close after CANCEL must ask again, so the first answer may not leave the mode
    // believing that a question is still open.
    h.CloseWindow();
    h.RunFrames(30);
    ASSERT_TRUE(ClickButton(h, h.App().CurrentMode()->ExitDialog(), "EXIT"));
    EXPECT_TRUE(h.LoopEnded());
}

}  // namespace
