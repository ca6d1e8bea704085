// The main menu end to end, headless, for a new user: the loading screen half full, the prompt,
// the fade through white into the menu, the menu with the player's name on the sign, then START
// and EASY on to the world map, and the files on disk afterwards. Screenshots are saved
// ($ORMEL_SCREENSHOT_DIR, else the working folder) and read at computed positions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/application.h"
#include "engine/cursor.h"
#include "engine/font.h"
#include "menus/framework/edit.h"
#include "menus/help/help_menu1.h"
#include "menus/hiscore/hi_score.h"
#include "menus/main_menu/loading_steps.h"
#include "menus/main_menu/menu_mode.h"
#include "menus/profiles/enter_name_menu.h"
#include "menus/profiles/select_name_menu.h"
#include "profile/common_usr.h"
#include "profile/profile_file.h"
#include "profile/profile_manager.h"
#include "tests/support/dialog_buttons.h"
#include "tests/support/harness.h"
#include "tests/support/main_menu_steps.h"
#include "tests/support/test_env.h"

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
        h.Screenshot(ormel_test::ScreenshotPath(name, "."));
        EXPECT_TRUE(h.ReadPixels(pixels));
        return pixels;
    }
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * 800 + static_cast<size_t>(x)]; }
    // The pixels of the shot lit brighter than the limit in a box.
    int LitIn(int x0, int y0, int x1, int y1, int limit) const
    {
        int lit = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                lit += Brightness(At(x, y)) > limit ? 1 : 0;
        return lit;
    }
    // The name's glyphs on the sign of the shot.
    int LitOnSign() const
    {
        const CFont& name = *menu->PlayerNameText();
        return LitIn(static_cast<int>(name.posX), 205, static_cast<int>(name.posX + name.GetTextWidth()), 206, 450);
    }
    void ExpectFlaskHalfFull()
    {
        // Half way: the fill has reached x 260 + 5 * 28 = 400 (the picture is drawn the frame
        // after the step, so the counter is read from the frame shown).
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
    }

    GameHarness h;
    CMenuMode* menu = nullptr;
    std::vector<uint32_t> pixels;
};

TEST_F(MainMenuScreenTest, ANewUserLoadsClicksAndStartsAnEasyGame)
{
    StartMenu();
    ExpectFlaskHalfFull();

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
    EXPECT_EQ(menu->PlayerNameText()->GetText(), "PLAYER1");
    EXPECT_GT(LitOnSign(), 5) << "the name's glyphs on the sign";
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

// The whole first evening of a new user: a name typed into the entry (the sixteenth character
// refused), the menu with that name on the sign, the hi-score table with the own line, a second
// player created and selected in the list, and that player's easy game on the world map. On
// disk afterwards: "COMMON.USR" names the second player, data.usr holds both.
TEST_F(MainMenuScreenTest, ANewUserNamesTwoPlayersAndPlaysAsTheSecond)
{
    StartMenu();
    ExpectFlaskHalfFull();
    ASSERT_TRUE(PassLoadingScreen(h));
    h.MoveMouse(20, 580);
    h.RunFrames(100);
    ASSERT_EQ(menu->State(), kMenuEnterName);
    ASSERT_TRUE(h.RunUntil([this](GameHarness&) { return menu->EnterNameMenu() != nullptr; }, 100));
    h.RunFrames(20);
    const CEnterNameMenu& entry = *menu->EnterNameMenu();
    EraseField(h);
    const std::string first = "Lilitillifrieda";  // 15 narrow letters: the field has room for more
    TypeKeys(h, first + "x");
    EXPECT_EQ(entry.GetText(), first) << "the sixteenth character is refused";
    EXPECT_LT(entry.nameField->Caption().GetTextWidth(), entry.nameField->width) << "by the count, not the width";
    ClickItem(h, *entry.okButton.Get());
    ASSERT_TRUE(h.RunUntil([this](GameHarness&) { return menu->State() == kMenuMain && menu->MainMenu(); }, 100));
    h.MoveMouse(20, 580);
    h.RunFrames(30);
    Shot("main_menu_first_player.png");
    EXPECT_EQ(menu->PlayerNameText()->GetText(), first);
    EXPECT_GT(LitOnSign(), 5);

    // The table: ten rows and the player's own line below them, in the highlight.
    ASSERT_TRUE(ClickButton(h, menu->MainMenu(), "HISCORE"));
    h.MoveMouse(400, 590);
    h.RunFrames(40);
    ASSERT_EQ(menu->State(), kMenuHiScores);
    const CHiScore* table = menu->HiScoreMenu();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->own.name->GetText(), first);
    Shot("main_menu_hiscore.png");
    const int own = static_cast<int>(CHiScore::kOwnLineY), nameX = static_cast<int>(CHiScore::kNameX);
    EXPECT_GT(LitIn(nameX, own - 18, nameX + 120, own, 400), 30) << "the own line's name";
    for (int r = 0; r < CHiScore::kShownRows; ++r) {
        const int y = static_cast<int>(CHiScore::kFirstRowY + CHiScore::kRowStep * static_cast<float>(r));
        EXPECT_GT(LitIn(398, y - 18, 440, y, 400), LitIn(300, y - 18, 340, y, 400) + 10) << "row " << r << "'s score";
    }
    ASSERT_TRUE(table->okButton.Get());
    ClickItem(h, *table->okButton.Get());
    h.RunFrames(2);
    ASSERT_EQ(menu->State(), kMenuMain);

    // CHANGENAME: the field takes a second name, CREATE lists it, its row and SELECT choose it.
    ASSERT_TRUE(ClickButton(h, menu->MainMenu(), "CHANGENAME"));
    ASSERT_TRUE(h.RunUntil([this](GameHarness&) { return menu->SelectNameMenu() != nullptr; }, 30));
    h.RunFrames(30);
    CSelectNameMenu& list = *menu->SelectNameMenu();
    ASSERT_EQ(list.names, std::vector<std::u16string>{u"Lilitillifrieda"});
    h.Click(187, 462);  // into the field's box
    h.RunFrames(2);
    EraseField(h);
    TypeKeys(h, "Bert");
    ASSERT_EQ(list.GetEnteredName(), "Bert");
    ClickItem(h, *list.createButton.Get());
    ASSERT_EQ(list.names, (std::vector<std::u16string>{u"Bert", u"Lilitillifrieda"}));
    EXPECT_EQ(GetProfileManager()->CurrentPlayerName(), u"Lilitillifrieda") << "creating selects nobody";
    h.Click(150, CSelectNameMenu::kListTop + 12);
    h.RunFrames(2);
    ASSERT_EQ(list.selected, 0);
    ClickItem(h, *list.selectButton.Get());
    ASSERT_TRUE(h.RunUntil([this](GameHarness&) { return menu->State() == kMenuMain; }, 30));
    EXPECT_EQ(menu->PlayerNameText()->GetText(), "Bert");

    // Bert's own game: START, EASY, the intro story, the map.
    ASSERT_TRUE(StartGameFromMenu(h));
    EXPECT_EQ(h.ModeIndex(), kModeMap);
    EXPECT_EQ(GetPlayerInfo()->name, "Bert");
    EXPECT_EQ(GetPlayerInfo()->difficulty, 0u);

    CProfileFile file;
    ASSERT_EQ(file.Load(GetProfileManager()->PlayerFilePath()), CProfileFile::LoadResult::Loaded);
    ASSERT_EQ(file.Streams().size(), 3u);
    const CProfileFile::Stream* common = file.Find(u"COMMON.USR");
    ASSERT_NE(common, nullptr);
    EXPECT_EQ(DecodeCommonUsr(common->bytes), std::optional<std::u16string>(u"Bert"));
    EXPECT_NE(file.Find(u"Bert"), nullptr);
    EXPECT_NE(file.Find(u"Lilitillifrieda"), nullptr);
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
