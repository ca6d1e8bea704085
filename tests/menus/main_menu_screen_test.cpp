// The main menu end to end, headless, for a new user: the loading screen half full, the prompt,
// the fade through white into the menu, the menu with the player's name on the sign, then START
// and EASY on to the world map, and the files on disk afterwards. Screenshots are saved
// ($ORMEL_SCREENSHOT_DIR, else the working folder) and read at computed positions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/application.h"
#include "engine/cursor.h"
#include "engine/font.h"
#include "menus/main_menu/loading_steps.h"
#include "menus/help/help_menu1.h"
#include "menus/main_menu/menu_mode.h"
#include "profile/profile_file.h"
#include "profile/profile_manager.h"
#include "tests/support/dialog_buttons.h"
#include "tests/support/harness.h"
#include "tests/support/main_menu_steps.h"

namespace {

int Channel(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }
int Brightness(uint32_t argb) { return Channel(argb, 16) + Channel(argb, 8) + Channel(argb, 0); }

class MainMenuScreenTest : public ::testing::Test {
protected:
    void SetUp() override { ForgetPlayers(); }
    void StartMenu()
    {
        ASSERT_TRUE(h.Start({"--windowed", "--mode", "0"})) << h.Error();
        h.RunFrames(1);
        menu = MenuModeOf(h);
        ASSERT_NE(menu, nullptr);
    }
    void TearDown() override { ForgetPlayers(); }

    const std::vector<uint32_t>& Shot(const char* name)
    {
        const char* dir = std::getenv("ORMEL_SCREENSHOT_DIR");
        h.Screenshot(std::string(dir ? dir : ".") + "/" + name);
        EXPECT_TRUE(h.ReadPixels(pixels));
        return pixels;
    }
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * 800 + static_cast<size_t>(x)]; }

    GameHarness h;
    CMenuMode* menu = nullptr;
    std::vector<uint32_t> pixels;
};

TEST_F(MainMenuScreenTest, ANewUserLoadsClicksAndStartsAnEasyGame)
{
    StartMenu();
    // Half way: the fill has reached x 260 + 5 * 28 = 400 (the picture is drawn the frame after
    // the step, so the counter is read from the frame shown).
    ASSERT_TRUE(h.RunUntil([this](GameHarness&) { return menu->LoadingCounter() >= 28; }, 200));
    h.RunFrames(1);
    const int counter = menu->LoadingCounter();
    const float fillEnd = 260.0f + 5.0f * static_cast<float>(counter);
    Shot("main_menu_loading_half.png");
    const uint32_t filled = At(290, 404), empty = At(520, 404);
    EXPECT_GT(Channel(filled, 16), 120) << "the glowing fill left of " << fillEnd;
    EXPECT_GT(Channel(filled, 16), Channel(filled, 0) + 60);
    EXPECT_LT(Brightness(empty), Brightness(filled) - 150) << "the empty glass right of it";
    EXPECT_FALSE(menu->Cursor()->visible) << "no pointer while loading";

    ASSERT_TRUE(RunUntilStartPrompt(h));
    h.MoveMouse(400, 401);
    h.RunFrames(2);
    Shot("main_menu_prompt.png");
    ASSERT_NE(menu->LoadingText(), nullptr);
    EXPECT_EQ(menu->LoadingText()->GetText(), "Click here to play");
    EXPECT_EQ(menu->LoadingText()->highlight, 1);

    // The click, then 1.22 game seconds of the start fade before the menu shows.
    h.Click(400, 401);
    h.RunFrames(1);
    const float clickTime = h.Frame().gameTime;
    ASSERT_TRUE(h.RunUntil([this](GameHarness&) { return !menu->Loading(); }, 300));
    EXPECT_NEAR(h.Frame().gameTime - clickTime, 1.22f, 0.02f);
    h.MoveMouse(20, 580);
    h.RunFrames(100);  // the white cover fades out
    EXPECT_EQ(menu->State(), kMenuEnterName) << "no data.usr: the name entry first";
    ASSERT_TRUE(AcceptNameEntry(h));
    h.MoveMouse(20, 580);
    h.RunFrames(30);

    // No data.usr: the first player was made and is on the sign.
    EXPECT_EQ(menu->State(), kMenuMain);
    ASSERT_NE(menu->MainMenu(), nullptr);
    Shot("main_menu.png");
    ASSERT_NE(menu->PlayerNameText(), nullptr);
    const CFont& name = *menu->PlayerNameText();
    EXPECT_EQ(name.GetText(), "PLAYER1");
    int lit = 0;
    for (int x = static_cast<int>(name.posX); x < static_cast<int>(name.posX + name.GetTextWidth()); ++x)
        lit += Brightness(At(x, 205)) > 450 ? 1 : 0;
    EXPECT_GT(lit, 5) << "the name's glyphs on the sign";
    const CItemMenu* start = DialogButton(*menu->MainMenu(), "START");
    ASSERT_NE(start, nullptr);
    EXPECT_GT(start->posX, 400.0f) << "the menu stands at the right, clear of the sign";

    // Under the pointer the slot lights up gold; the others stay dark.
    const int bx = static_cast<int>(start->posX) - 68, by = static_cast<int>(start->posY);  // left of the caption
    const uint32_t atRest = At(bx, by);
    h.MoveMouse(static_cast<int>(start->posX), static_cast<int>(start->posY));
    h.RunFrames(30);
    Shot("main_menu_hover.png");
    EXPECT_GT(Channel(At(bx, by), 16), Channel(At(bx, by), 0) + 80) << "gold";
    EXPECT_GT(Brightness(At(bx, by)), Brightness(atRest) + 150);
    EXPECT_LT(Brightness(At(bx, by + 160)), Brightness(atRest) + 40) << "OPTION";

    ASSERT_TRUE(ClickButton(h, menu->MainMenu(), "START"));
    h.RunFrames(20);
    ASSERT_EQ(menu->State(), kMenuDifficulty);
    Shot("main_menu_difficulty.png");
    ASSERT_TRUE(ClickButton(h, menu->DifficultyDialog(), "EASY"));
    ASSERT_TRUE(SkipIntroStory(h)) << "a new game's intro story comes first";
    // Then the help, on layer 16 over the menu; its CONTINUE goes on to the map.
    ASSERT_TRUE(h.RunUntil([&](GameHarness&) { return menu->HelpMenu() != nullptr; }, 60));
    EXPECT_EQ(menu->HelpMenu()->layer, 16);
    h.RunFrames(20);
    ClickItem(h, *menu->HelpMenu()->continueButton.Get());
    ASSERT_TRUE(h.RunUntil([](GameHarness& g) { return g.ModeIndex() != kModeMenu; }, 20));
    EXPECT_EQ(GetPlayerInfo()->difficulty, 0u);

    CProfileFile file;
    ASSERT_EQ(file.Load(GetProfileManager()->PlayerFilePath()), CProfileFile::LoadResult::Loaded);
    ASSERT_EQ(file.Streams().size(), 2u);
    EXPECT_NE(file.Find(u"COMMON.USR"), nullptr);
    EXPECT_NE(file.Find(u"PLAYER1"), nullptr);
}

// A player with a game in progress: START asks whether to continue, with the stage, level and
// difficulty on the question's panel over the menu.
TEST_F(MainMenuScreenTest, TheContinueQuestionStandsOverTheMenu)
{
    CProfileManager* profiles = GetProfileManager();
    profiles->Player().newGame = 0;
    profiles->Player().levelKey = CLevelKey{2, 4, 0};
    profiles->Player().difficulty = 2;
    profiles->SetCurrentPlayerName(u"Bea");
    ASSERT_TRUE(profiles->CreateProfileStorage());
    StartMenu();
    ASSERT_TRUE(PassLoadingScreen(h));
    h.MoveMouse(20, 580);
    h.RunFrames(100);
    Shot("main_menu_before_question.png");
    const uint32_t scene = At(300, 300);
    EXPECT_EQ(menu->PlayerNameText()->GetText(), "Bea");
    ASSERT_TRUE(ClickButton(h, menu->MainMenu(), "START"));
    h.MoveMouse(20, 580);
    h.RunFrames(30);
    ASSERT_EQ(menu->State(), kMenuContinueGame);
    Shot("main_menu_continue.png");
    EXPECT_NE(At(300, 300), scene) << "the question's panel";
    EXPECT_LT(Brightness(At(300, 300)), 200) << "dark glass";
    // The completed captions, centred on the screen.
    int lit = 0;
    for (int x = 330; x < 470; ++x)
        lit += Brightness(At(x, 268)) > 400 ? 1 : 0;
    EXPECT_GT(lit, 10) << "the level line";
}

}  // namespace
