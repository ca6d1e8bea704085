// The main menu in the running game: its start state by the player file, the loading screen and
// its prompt, the return from the map, and the flow of its buttons and questions, played with
// clicks on the dialogs' buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "app/application.h"
#include "engine/cursor.h"
#include "engine/font.h"
#include "engine/texture_manager.h"
#include "menus/main_menu/loading_steps.h"
#include "level/scene/background.h"
#include "menus/main_menu/menu_mode.h"
#include "profile/player_info.h"
#include "profile/profile_manager.h"
#include "sound/sound_manager.h"
#include "tests/support/dialog_buttons.h"
#include "tests/support/harness.h"
#include "tests/support/main_menu_steps.h"

namespace {

// Plays the main menu inside a running game and checks the mode's state, its dialogs and the
// player's data. A test that needs a player saves one before StartMenu, because the player file
// decides the first state, and passes the loading screen before it uses the menu's buttons. The
// flow tests then click buttons by name, or put the mode straight into a state with Enter, and
// compare the next state, the saved state and the progress. The profile manager and the player
// file outlive a single test, so the fixture clears the players around each one.
bool Exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// Compares the whole caption, not a part of it, and passes over entries whose item is no longer
// there.
bool HasCaption(const CMenuFromFile& dialog, const std::string& text)
{
    for (const MenuItemEntry& entry : dialog.namedItems)
        if (entry.item.Get() && entry.item.Get()->caption->GetText() == text)
            return true;
    return false;
}

class MainMenuModeTest : public ::testing::Test {
protected:
    // Cleared on both sides: a player left by another test would change the state the menu starts
    // in.
    void SetUp() override { ForgetPlayers(); }
    void TearDown() override { ForgetPlayers(); }

    void StartMenu()
    {
        ASSERT_TRUE(h.Start({"--windowed", "--mode", "0"})) << h.Error();
        h.RunFrames(1);
        menu = MenuModeOf(h);
        ASSERT_NE(menu, nullptr);
    }
    // A player of that name saved as the current one, with a game in progress.
    static void SavePlayer(const char16_t* name, int coins)
    {
        CProfileManager* profiles = GetProfileManager();
        // Starts from a default player, so nothing of an earlier one is written to the file.
        profiles->Player() = CPlayerInfo();
        profiles->Player().coins = coins;
        profiles->Player().newGame = 0;
        profiles->SetCurrentPlayerName(name);
        ASSERT_TRUE(profiles->CreateProfileStorage());
        // The file is written by now. Wiping the copy in memory means that a name or coins seen
        // after StartMenu must have been read from disk.
        profiles->Player() = CPlayerInfo();
        profiles->SetCurrentPlayerName(u"");
    }
    // The menu in a state, its dialog built and faded in.
    void Enter(int state, int saved)
    {
        // No click led here, so the saved state is given by hand. It matters to buttons that go
        // back: CANCEL in the difficulty question returns to it.
        menu->SetState(state);
        menu->SetSavedState(saved);
        h.RunFrames(20);
    }

    GameHarness h;
    CMenuMode* menu = nullptr;
};

TEST_F(MainMenuModeTest, WithoutAPlayerFileTheNameEntryComesFirst)
{
    StartMenu();
    EXPECT_EQ(menu->State(), kMenuEnterName);
    EXPECT_TRUE(menu->Loading());
}

TEST_F(MainMenuModeTest, TheSavedPlayerIsLoadedAndTheMenuComesFirst)
{
    SavePlayer(u"Ada", 42);
    StartMenu();
    EXPECT_EQ(menu->State(), kMenuMain);
    // SavePlayer emptied the name and the player in memory, so both values here come from the
    // file.
    EXPECT_EQ(GetProfileManager()->CurrentPlayerName(), u"Ada");
    EXPECT_EQ(GetPlayerInfo()->coins, 42);
    ASSERT_TRUE(PassLoadingScreen(h));
    h.RunFrames(1);
    EXPECT_EQ(menu->PlayerNameText()->GetText(), "Ada");
    // Every preloaded picture is in the data file and stays loaded; the wallpapers filtered.
    for (int i = 0; i < kPreloadCount; ++i) {
        EXPECT_NE(menu->Preloaded(i).texture, nullptr) << kPreloadNames[static_cast<size_t>(i)];
        // The filtered pictures stand first in the table, so the index alone tells which ones they
        // are.
        EXPECT_EQ(menu->Preloaded(i).filtered, i < kFilteredPreloads ? 1 : 0) << kPreloadNames[static_cast<size_t>(i)];
        EXPECT_NE(GetTextureManager()->Find(kPreloadNames[static_cast<size_t>(i)]), nullptr);
    }
}

TEST_F(MainMenuModeTest, ADamagedPlayerFileIsKeptAsideAndTheNameEntryComesFirst)
{
    const std::string path = GetProfileManager()->PlayerFilePath();
    // No save has run in this test, so the folder may not exist yet, and an ofstream does not
    // create one.
    std::filesystem::create_directories(path.substr(0, path.rfind('/')));
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // menu looks for it.
    std::ofstream(path) << "not a compound file";
    ASSERT_TRUE(Exists(path));
    StartMenu();
    EXPECT_EQ(menu->State(), kMenuEnterName);
    EXPECT_FALSE(Exists(path));
    EXPECT_TRUE(Exists(path + ".damaged"));
    // Removed here so that the copy put aside does not stay behind for later runs.
    std::remove((path + ".damaged").c_str());
}

TEST_F(MainMenuModeTest, BackFromTheMapTheMenuFadesInFromBlackWithoutLoading)
{
    SavePlayer(u"Ada", 1);
    StartMenu();
    ASSERT_TRUE(PassLoadingScreen(h));
    h.App().RequestStartMode(kModeMap);
    // A requested mode starts in the frames that follow, so the map gets a frame of its own before
    // the menu is asked for again.
    h.RunFrames(1);
    h.App().RequestStartMode(kModeMenu);
    h.RunFrames(2);
    // The mode object is the same one as before the map; it is entered again, not replaced.
    ASSERT_EQ(MenuModeOf(h), menu);
    EXPECT_FALSE(menu->Loading());
    EXPECT_EQ(menu->State(), kMenuMain);
    ASSERT_NE(menu->Cover(), nullptr);
    // The mask drops the alpha byte and compares the colour alone; the alpha is fading and is
    // checked through CoverAlpha.
    EXPECT_EQ(menu->Cover()->color & 0x00FFFFFFu, 0u) << "black";
    EXPECT_GT(menu->CoverAlpha().value, 0.9f);
    EXPECT_FLOAT_EQ(menu->CoverAlpha().target, 0.01f);
    EXPECT_FALSE(menu->LoadingPicture()->visible);
    EXPECT_TRUE(menu->Sky()->visible);
    ASSERT_NE(menu->MainMenu(), nullptr) << "built again for this entry";
}

TEST_F(MainMenuModeTest, TheSeaDriftsThreePixelsAGameSecond)
{
    SavePlayer(u"Ada", 1);
    StartMenu();
    ASSERT_TRUE(PassLoadingScreen(h));
    // Position and game time are read together, and the drift is measured against that clock
    // rather than the number of frames: 2 game seconds would give 6 pixels.
    const float before = menu->Sea()->sourceX, t0 = h.Frame().gameTime;
    h.RunFrames(80);
    EXPECT_NEAR(menu->Sea()->sourceX - before, 3.0f * (h.Frame().gameTime - t0), 0.05f);
}

TEST_F(MainMenuModeTest, ThePromptGlowsUnderThePointerAndEveryClickStartsAgain)
{
    SavePlayer(u"Ada", 1);
    std::vector<std::string> sounds;
    // The listener holds a reference to the local vector, so it has to be taken off again before
    // this test returns.
    GetSoundManager()->SetStartListener([&](const std::string& key, bool) { sounds.push_back(key); });
    StartMenu();
    ASSERT_TRUE(RunUntilStartPrompt(h));
    h.MoveMouse(20, 20);
    h.RunFrames(3);
    EXPECT_TRUE(menu->Cursor() && menu->Cursor()->visible);
    CFont* prompt = menu->LoadingText();
    // Away from the pointer the alpha follows a pulse computed from the game time. One step of
    // tolerance covers the cut to a whole number.
    EXPECT_NEAR(prompt->color >> 24, static_cast<uint32_t>(loading_steps::PromptPulse(h.Frame().gameTime) * 255), 1u);
    sounds.clear();
    for (int i = 0; i < 2; ++i) {  // in, out, in again: the hover sound once per entry
        h.MoveMouse(400, 401);
        h.RunFrames(3);
        // Under the pointer the pulse gives way to a fixed alpha: 0.99 * 255 = 252.45, cut to 252.
        EXPECT_EQ(prompt->color >> 24, static_cast<uint32_t>(0.99f * 255));
        EXPECT_EQ(prompt->highlight, 1);
        h.MoveMouse(400, 430);
        h.RunFrames(3);
        EXPECT_EQ(prompt->highlight, 0);
    }
    // Two entries of three frames each give two sounds, so resting on the prompt does not repeat
    // it.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "BUTTON_OVER"), 2);
    h.Click(400, 401);
    h.RunFrames(30);
    h.Click(400, 401);
    h.RunFrames(1);
    // Both clicks are counted, which shows that the prompt still takes a click 30 frames after the
    // first one.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "MENU_LOADING_START"), 2);
    EXPECT_TRUE(menu->Loading()) << "the fade does not wait for the second click";
    GetSoundManager()->SetStartListener({});
}

TEST_F(MainMenuModeTest, ClosingTheWindowAtThePromptEndsTheGameUnsaved)
{
    SavePlayer(u"Ada", 5);
    StartMenu();
    ASSERT_TRUE(RunUntilStartPrompt(h));
    // Changed in memory alone. The file still holds 5, so reading 99 below would mean that closing
    // the window had saved.
    GetPlayerInfo()->coins = 99;
    h.CloseWindow();
    h.RunFrames(1);
    EXPECT_TRUE(h.LoopEnded());
    const std::string path = GetProfileManager()->PlayerFilePath();
    // A second manager on the same folder reads the file afresh; the shared one would answer with
    // the 99 in its memory.
    CProfileManager reader(path.substr(0, path.rfind('/')));
    ASSERT_TRUE(reader.LoadCurrentPlayer());
    EXPECT_EQ(reader.Player().coins, 5);
}

// --- the flow -------------------------------------------------------------------------------

class MainMenuFlowTest : public MainMenuModeTest {
protected:
    void SetUp() override
    {
        // The base SetUp forgets the players, so it has to run before SavePlayer. The 7 coins
        // saved next are the progress that later tests look for.
        MainMenuModeTest::SetUp();
        SavePlayer(u"Ada", 7);
        StartMenu();
        ASSERT_TRUE(PassLoadingScreen(h));
        h.RunFrames(5);
        ASSERT_EQ(menu->State(), kMenuMain);
    }
    // Clicks the button of the dialog and runs the frame of the click.
    void Click(CMenuFromFile* dialog, const char* name) { ASSERT_TRUE(ClickButton(h, dialog, name)) << name; }
};

TEST_F(MainMenuFlowTest, MainMenuButtonsByName)
{
    struct Row {
        const char* name;
        int state;
    };
    const Row rows[] = {{"START", kMenuStartGame},      {"QUIT", kStateExitDialog},      {"HISCORE", kMenuHiScores},
                        {"OPTION", kStateOptionsKept},  {"WALLPAPERS", kMenuWallpapers}, {"CHANGENAME", kMenuSelectName},
                        {"HELP", kStateHelp}};
    for (const Row& row : rows) {
        menu->SetState(kMenuMain);
        // A value that no row expects afterwards, so finding kMenuMain there proves that the click
        // stored it.
        menu->SetSavedState(kStateHelp);
        h.MoveMouse(20, 580);
        h.RunFrames(30);  // what the last row opened is closed or back
        if (menu->ExitDialog()) {
            ClickButton(h, menu->ExitDialog(), "CANCEL");
            h.RunFrames(30);
        }
        // The options dialog can still be there after it was closed, so IsOpen is asked as well as
        // the pointer.
        if (menu->OptionsDialog() && menu->OptionsDialog()->IsOpen()) {
            ClickButton(h, menu->OptionsDialog(), "OK1");
            h.RunFrames(30);
        }
        ASSERT_EQ(menu->State(), kMenuMain) << row.name;
        Click(menu->MainMenu(), row.name);
        EXPECT_EQ(menu->State(), row.state) << row.name;
        EXPECT_EQ(menu->SavedState(), kMenuMain) << row.name;
    }
}

TEST_F(MainMenuFlowTest, AButtonOfAnotherNameKeepsTheSavedState)
{
    // A marker different from kMenuMain, which a known button would have stored here.
    menu->SetSavedState(kMenuContinueGame);
    CMenuFromFile* main = menu->MainMenu();
    // The button stays where it is and only its name changes, so the click lands on a working
    // button whose name the menu does not know.
    main->namedItems[0].name = "SOMETHING ELSE";
    Click(main, "SOMETHING ELSE");
    EXPECT_EQ(menu->State(), kMenuMain);
    EXPECT_EQ(menu->SavedState(), kMenuContinueGame);
}

TEST_F(MainMenuFlowTest, StartAsksAFreshPlayerForTheDifficultyAndOthersWhetherToContinue)
{
    for (int newGame : {1, 0}) {
        GetPlayerInfo()->newGame = newGame;
        menu->SetState(kMenuMain);
        h.RunFrames(30);
        Click(menu->MainMenu(), "START");
        // The click leaves the mode in kMenuStartGame; the next frame turns that into one of the
        // two questions.
        h.RunFrames(1);
        EXPECT_EQ(menu->State(), newGame ? kMenuDifficulty : kMenuContinueGame);
    }
}

TEST_F(MainMenuFlowTest, DifficultyButtonsBySavedState)
{
    struct Row {
        int saved;
        const char* name;
        int state;
        uint32_t difficulty;
        bool progressKept;
    };
    // From the main menu a choice sets the difficulty, keeps the progress and leads to the story.
    // HARD from the continue question starts over: coins go from 7 to 0, the world from 2 to 1,
    // and the story is left out. CANCEL returns to the saved state and leaves the difficulty at 1.
    const Row rows[] = {
        {kMenuMain, "EASY", kStateStory, 0, true},          {kMenuMain, "NORMAL", kStateStory, 1, true},
        {kMenuContinueGame, "HARD", kStateAfterIntroHelp, 2, false}, {kMenuMain, "CANCEL", kMenuMain, 1, true},
        {kMenuContinueGame, "CANCEL", kMenuContinueGame, 1, true},
    };
    for (const Row& row : rows) {
        CPlayerInfo* player = GetPlayerInfo();
        // Set again for each row, because the row before may have changed the difficulty or reset
        // the progress.
        player->difficulty = 1;
        player->coins = 7;
        player->levelKey = CLevelKey{2, 3, 0};
        Enter(kMenuDifficulty, row.saved);
        EXPECT_EQ(DialogButton(*menu->MainMenu(), "START")->enabled, 0) << "the menu is off under the question";
        Click(menu->DifficultyDialog(), row.name);
        EXPECT_EQ(menu->State(), row.state) << row.name << " from " << row.saved;
        EXPECT_EQ(player->difficulty, row.difficulty) << row.name;
        EXPECT_EQ(player->coins, row.progressKept ? 7 : 0) << row.name << " from " << row.saved;
        EXPECT_EQ(player->levelKey.world, row.progressKept ? 2 : 1) << row.name << " from " << row.saved;
        menu->SetState(kStatePauseMenu);  // a state of nothing, while the dialog fades out
        h.RunFrames(30);
    }
}

TEST_F(MainMenuFlowTest, ContinueButtonsKeepTheProgress)
{
    struct Row {
        const char* name;
        int state, saved;
    };
    const Row rows[] = {{"GAME", kStateAfterIntroHelp, kMenuMain},
                        {"GAMENO", kMenuDifficulty, kMenuContinueGame},
                        {"OK", kMenuMain, kMenuContinueGame}};
    for (const Row& row : rows) {
        GetPlayerInfo()->coins = 7;
        GetPlayerInfo()->levelKey = CLevelKey{2, 3, 0};
        GetPlayerInfo()->difficulty = 1;
        Enter(kMenuContinueGame, kMenuMain);
        // Its captions are completed with the player's stage and level and difficulty.
        EXPECT_TRUE(HasCaption(*menu->ContinueDialog(), "LEVEL 2-3"));
        // Difficulty 1 reads as normal, the same number that the NORMAL button stores.
        EXPECT_TRUE(HasCaption(*menu->ContinueDialog(), "Difficulty: normal"));
        Click(menu->ContinueDialog(), row.name);
        EXPECT_EQ(menu->State(), row.state) << row.name;
        // GAME goes on towards the map, so its saved state is not compared; the other two stay
        // among the menu's questions.
        if (row.state != kStateAfterIntroHelp) {
            EXPECT_EQ(menu->SavedState(), row.saved) << row.name;
        }
        EXPECT_EQ(GetPlayerInfo()->coins, 7) << row.name;
        menu->SetState(kStatePauseMenu);
        h.RunFrames(30);
    }
}

TEST_F(MainMenuFlowTest, GamenoThenCancelLeavesTheGameInProgress)
{
    GetPlayerInfo()->coins = 7;
    Enter(kMenuContinueGame, kMenuMain);
    // GAMENO asks for a difficulty but resets nothing yet. The progress goes when a difficulty is
    // chosen there, so CANCEL can still bring the old game back.
    Click(menu->ContinueDialog(), "GAMENO");
    h.RunFrames(20);
    Click(menu->DifficultyDialog(), "CANCEL");
    h.RunFrames(20);
    EXPECT_EQ(menu->State(), kMenuContinueGame);
    EXPECT_EQ(GetPlayerInfo()->coins, 7);
    Click(menu->ContinueDialog(), "GAME");
    // No further click is needed: from here the mode leaves the menu by itself.
    EXPECT_TRUE(h.RunUntil([](GameHarness& g) { return g.ModeIndex() != kModeMenu; }, 5));
}

TEST_F(MainMenuFlowTest, TheSelectionsMessagesReturnToIt)
{
    struct Row {
        int state;
        const char* name;
        int next;
    };
    // Each row is entered with kMenuSelectName saved. The last one still goes to the name entry,
    // so its OK does not follow the saved state.
    const Row rows[] = {{kMenuDeleteConfirm, "NO", kMenuSelectName},
                        {kMenuDeleteConfirm, "YES", kMenuSelectName},
                        {kMenuAlreadyExists, "OK", kMenuSelectName},
                        {kMenuNoProfile, "OK", kMenuEnterName}};
    for (const Row& row : rows) {
        Enter(row.state, kMenuSelectName);
        // Looked up after Enter, whose frames give the mode time to build the dialog of the state.
        CMenuFromFile* dialog = row.state == kMenuDeleteConfirm   ? menu->DeleteConfirmDialog()
                                : row.state == kMenuAlreadyExists ? menu->AlreadyExistsDialog()
                                                                  : menu->NoProfileDialog();
        ASSERT_NE(dialog, nullptr) << row.state;
        EXPECT_EQ(dialog->layer, 18);
        Click(dialog, row.name);
        EXPECT_EQ(menu->State(), row.next) << row.state << " " << row.name;
        menu->SetState(kStatePauseMenu);
        h.RunFrames(30);
    }
}

TEST_F(MainMenuFlowTest, OptionsOpenTheCreditsAndComeBackStillOpen)
{
    Click(menu->MainMenu(), "OPTION");
    h.RunFrames(20);
    // Kept to compare with later: the same pointer after the credits shows that the dialog was
    // covered, not closed and rebuilt.
    CMenuFromFile* options = menu->OptionsDialog();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->layer, 16);
    EXPECT_NE(DialogButton(*options, "CREDITS"), nullptr) << "the main menu's copy of the options";
    Click(options, "CREDITS");
    h.RunFrames(20);
    ASSERT_EQ(menu->State(), kStateCredits);
    ASSERT_NE(menu->CreditsDialog(), nullptr);
    // Two layers above the options at 16, which stay in place below.
    EXPECT_EQ(menu->CreditsDialog()->layer, 18);
    EXPECT_EQ(DialogButton(*options, "OK1")->enabled, 0) << "the options wait under the credits";
    Click(menu->CreditsDialog(), "OK1");
    h.RunFrames(2);
    EXPECT_EQ(menu->State(), kStateOptionsKept);
    EXPECT_EQ(menu->OptionsDialog(), options) << "not built again";
    // The options were disabled under the credits, so they get some frames before their own button
    // is clicked.
    h.RunFrames(20);
    Click(options, "OK1");
    EXPECT_EQ(menu->State(), kMenuMain);
}

TEST_F(MainMenuFlowTest, QuitAsksAndCancelReturnsToTheMenu)
{
    Click(menu->MainMenu(), "QUIT");
    h.RunFrames(20);
    ASSERT_NE(menu->ExitDialog(), nullptr);
    EXPECT_EQ(menu->ExitDialog()->layer, 19);
    ASSERT_TRUE(ClickButton(h, menu->ExitDialog(), "CANCEL"));
    h.RunFrames(2);
    EXPECT_EQ(menu->State(), kMenuMain);
    // Opening the question must not end the game by itself, and after CANCEL the loop is still
    // running.
    EXPECT_FALSE(h.LoopEnded());
}

}  // namespace
