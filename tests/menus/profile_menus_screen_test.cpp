// The player list, the name entry and the hi-score table in the running game, over the main
// menu's scene: what the player sees (screenshots, checked where the rows and texts lie) and
// what the clicks leave in the files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/base_mode.h"
#include "data/text_codec.h"
#include "engine/font.h"
#include "engine/message_record.h"
#include "engine/object_factory.h"
#include "menus/framework/edit.h"
#include "menus/framework/item_menu.h"
#include "menus/framework/menu_button_id.h"
#include "menus/hiscore/hi_score.h"
#include "menus/profiles/enter_name_menu.h"
#include "menus/profiles/profile_flow.h"
#include "menus/profiles/select_name_menu.h"
#include "platform/key_codes.h"
#include "platform/user_folder.h"
#include "profile/profile_manager.h"
#include "tests/profile/profile_files_test.h"
#include "tests/support/dialog_buttons.h"
#include "tests/support/harness.h"
#include "tests/support/test_env.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kHiScoreState = 9;
constexpr int kMainMenuState = 8;

// The main menu's scene with a frame hook for the menu under test (tests only).
class ProfileMenusMode : public CBaseMode {
public:
    explicit ProfileMenusMode(CObjectManager* scene) : CBaseMode(scene, nullptr) { m_dialogLayers.hiScore = 16; }

    bool Enter() override
    {
        const bool entered = CBaseMode::Enter();
        auto* backdrop = dynamic_cast<CDrawedObject*>(m_objectManager->CreateObject(0, kTypeDrawedObject));
        backdrop->Create("Graphics\\Fon_01.jpg", 800, 600, 0);
        backdrop->SetPosition(400, 300);
        LoadLefFile("Gonfig\\mainmenu.lef");
        return entered;
    }
    void Update(int* next, FrameInfo* frame) override
    {
        CBaseMode::Update(next, frame);
        m_nextModeRequest = -1;
        const EventList& events = UpdateSceneObjects(frame, 0);
        if (m_state == kHiScoreState)
            StepHiScoreMenu(events);
        else if (onEvents)
            onEvents(events);
        *next = m_nextModeRequest;
    }
    void Open(int state, int saved)
    {
        m_state = state;
        m_savedState = saved;
    }

    std::function<void(const EventList&)> onEvents;
};

double MeanBrightness(const std::vector<uint32_t>& pixels, int x0, int y0, int x1, int y1)
{
    double sum = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint32_t p = pixels[static_cast<size_t>(y) * 800 + static_cast<size_t>(x)];
            sum += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
        }
    return sum / ((x1 - x0) * (y1 - y0));
}

// The brightest pixel's red minus blue in a box: positive for the warm highlighted glyphs.
int WarmestInBox(const std::vector<uint32_t>& pixels, int x0, int y0, int x1, int y1)
{
    int best = -255;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint32_t p = pixels[static_cast<size_t>(y) * 800 + static_cast<size_t>(x)];
            best = std::max(best, static_cast<int>((p >> 16) & 0xFF) - static_cast<int>(p & 0xFF));
        }
    return best;
}

std::string ShotPath(const std::string& name)
{
    return ormel_test::ScreenshotPath(name, ".");
}

class ProfileMenusScreen : public testing::Test {
protected:
    void SetUp() override
    {
        profiles = GetProfileManager();
        std::remove(profiles->PlayerFilePath().c_str());
        std::remove(profiles->HiScoreFilePath().c_str());
        profiles->SetCurrentPlayerName(u"");
        profiles->Player() = CPlayerInfo();
        ASSERT_TRUE(h.Start({"--windowed", "--mode", "2"})) << h.Error();
        auto owned = std::make_unique<ProfileMenusMode>(h.App().GetObjectManager());
        mode = owned.get();
        h.App().InstallMode(kModeLevel, std::move(owned));
        h.RunFrames(3);
        ASSERT_EQ(h.ModeIndex(), kModeLevel);
        scene = h.App().GetObjectManager();
    }

    void MakePlayers(const std::vector<std::string>& names)
    {
        profiles->SetCurrentPlayerName(ToWideString(names.back()));
        profiles->Player().name = names.back();
        ASSERT_TRUE(profiles->CreateProfileStorage());
        for (size_t i = 0; i + 1 < names.size(); ++i)
            ASSERT_TRUE(profiles->CreatePlayer(names[i]));
    }
    std::map<std::string, Bytes> UsrStreams() const
    {
        std::map<std::string, Bytes> byName;
        for (auto& [name, bytes] : profile_test::ReadStreams(profiles->PlayerFilePath()))
            byName[name] = bytes;
        return byName;
    }

    GameHarness h;
    ProfileMenusMode* mode = nullptr;
    CObjectManager* scene = nullptr;
    CProfileManager* profiles = nullptr;
};

// Seven players: the list shows five, the chosen row in the highlight, and a second player
// created from the field and then selected becomes the current one.
TEST_F(ProfileMenusScreen, TheListShowsFiveRowsAndSelectsAPlayer)
{
    MakePlayers({"Bert", "cleo", "Dora", "emil", "Fritz", "gus", "anna"});
    auto* menu = dynamic_cast<CSelectNameMenu*>(scene->CreateObject(16, kTypeSelectNameMenu));
    ASSERT_TRUE(menu);
    ObjectHandle<CSelectNameMenu> handle = MakeHandle(menu);
    menu->Show();
    std::vector<SelectionAction> actions;
    mode->onEvents = [&](const CBaseMode::EventList& events) {
        for (const MessageRecord* record : events) {
            CSelectNameMenu* list = handle.GetLiving();
            const SelectionAction action = list ? SelectionClick(*list, *record) : SelectionAction::kNone;
            if (action != SelectionAction::kNone)
                actions.push_back(action);
        }
    };
    h.RunFrames(30);
    h.Click(150, 281 + 27 * 2 + 12);
    h.MoveMouse(600, 560);
    h.RunFrames(20);
    ASSERT_EQ(menu->selected, 2);
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(h.ReadPixels(pixels));
    h.Screenshot(ShotPath("profile_select_name.png"));
    // Five names on the dark list, the third one warm.
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        const int top = 281 + 27 * row;
        EXPECT_GT(MeanBrightness(pixels, 80, top + 4, 120, top + 24), MeanBrightness(pixels, 215, top + 4, 265, top + 24) + 40);
        if (row != 2) {
            EXPECT_LT(WarmestInBox(pixels, 80, top + 4, 120, top + 24), WarmestInBox(pixels, 80, 285 + 54, 120, 305 + 54) - 40);
        }
    }
    // The field shows its preset name over its box.
    EXPECT_GT(MeanBrightness(pixels, 150, 432, 225, 452), MeanBrightness(pixels, 108, 432, 128, 452) + 30);

    menu->nameField->Caption().SetRawText("Hanna");
    ClickItem(h, *menu->createButton.Get());
    h.RunFrames(2);
    EXPECT_TRUE(UsrStreams().count("Hanna"));
    EXPECT_EQ(profiles->CurrentPlayerName(), u"anna") << "a created player is not selected";
    // Hanna sorts after gus, the last of eight: scrolled to the end, she is the fifth row.
    ClickItem(h, *menu->downArrow.Get());
    ClickItem(h, *menu->downArrow.Get());
    ClickItem(h, *menu->downArrow.Get());
    EXPECT_EQ(menu->firstRow, 3);
    h.Click(150, 281 + 27 * 4 + 12);
    h.RunFrames(2);
    ASSERT_EQ(menu->names[static_cast<size_t>(menu->selected)], u"Hanna");
    actions.clear();
    ClickItem(h, *menu->selectButton.Get());
    EXPECT_EQ(actions, std::vector<SelectionAction>{SelectionAction::kClose});
    EXPECT_EQ(profiles->CurrentPlayerName(), u"Hanna");
    EXPECT_EQ(CProfileManager(profiles->PlayerFilePath().substr(0, profiles->PlayerFilePath().rfind('/'))).CurrentPlayerName(),
              u"Hanna");
}

// A fresh user folder: the name entry, "Anna" typed over the preset name, and OK.
TEST_F(ProfileMenusScreen, TheNameEntryTakesATypedName)
{
    auto* entry = dynamic_cast<CEnterNameMenu*>(scene->CreateObject(16, kTypeEnterNameMenu));
    ASSERT_TRUE(entry);
    ObjectHandle<CEnterNameMenu> handle = MakeHandle(entry);
    entry->Show();
    NameEntryResult result = NameEntryResult::kIgnored;
    mode->onEvents = [&](const CBaseMode::EventList& events) {
        for (const MessageRecord* record : events) {
            CEnterNameMenu* menu = handle.GetLiving();
            if (menu && menu->IsOpen() && record->hasEvent && record->senderId == kButtonNameOk &&
                record->eventCode == CItemMenu::kClick) {
                result = AcceptEnteredName(menu->GetText());
                if (result != NameEntryResult::kIgnored)
                    menu->Close();
            }
        }
    };
    h.RunFrames(20);
    h.KeyDown(kKeyBackspace);
    h.RunFrames(90);
    h.KeyUp(kKeyBackspace);
    h.RunFrames(1);
    ASSERT_EQ(entry->GetText(), "");
    ClickItem(h, *entry->okButton.Get());
    EXPECT_EQ(result, NameEntryResult::kIgnored);
    EXPECT_FALSE(profiles->HasPlayerFile()) << "an empty name makes nothing";
    h.Click(400, 300);  // OK took the typing away: back into the field
    h.RunFrames(2);

    const struct {
        uint8_t key;
        const char* text;
        bool shift;
    } keys[] = {{kKeyA, "A", true}, {kKeyN, "n", false}, {kKeyN, "n", false}, {kKeyA, "a", false},
                {kKey7, "/", true}, {kKeyPeriod, ":", true}};  // no folder or stream marks in a name
    for (const auto& k : keys) {
        if (k.shift)
            h.KeyDown(kKeyLeftShift);
        h.KeyDown(k.key);
        h.TypeText(k.key, k.text);
        h.RunFrames(2);
        h.KeyUp(k.key);
        if (k.shift)
            h.KeyUp(kKeyLeftShift);
        h.RunFrames(2);
    }
    ASSERT_EQ(entry->GetText(), "Anna");
    h.MoveMouse(650, 560);
    h.RunFrames(10);
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(h.ReadPixels(pixels));
    h.Screenshot(ShotPath("profile_enter_name.png"));
    // The typed name centred over the field's box, the two lines of text above it.
    EXPECT_GT(MeanBrightness(pixels, 380, 272, 420, 292), MeanBrightness(pixels, 320, 272, 340, 292) + 30);
    EXPECT_GT(MeanBrightness(pixels, 350, 220, 450, 240), MeanBrightness(pixels, 220, 220, 260, 240) + 20);

    ClickItem(h, *entry->okButton.Get());
    EXPECT_EQ(result, NameEntryResult::kSaved);
    EXPECT_EQ(UsrStreams()["COMMON.USR"], (Bytes{4, 0, 0, 0, 'A', 0, 'n', 0, 'n', 0, 'a', 0, 0, 0}));
    ASSERT_TRUE(h.RunUntil([&](GameHarness&) { return !handle.Get(); }, 60)) << "the menu fades away";
}

// The table over the menu, the player's row warm; CLEAR rebuilds it; OK goes back.
TEST_F(ProfileMenusScreen, TheHiScoreTableHighlightsThePlayersRowAndClears)
{
    CPlayerInfo& player = profiles->Player();
    player.name = "Anna";
    player.score.Reset(60000.0f);
    player.difficulty = 2;
    player.levelKey = {4, 2, 0};
    ASSERT_TRUE(profiles->SaveHiScore(player));
    CPlayerInfo other;
    other.name = "Bert";
    other.score.Reset(30000.0f);
    ASSERT_TRUE(profiles->SaveHiScore(other));
    mode->Open(kHiScoreState, kMainMenuState);
    h.MoveMouse(400, 590);
    h.RunFrames(30);
    CHiScore* table = mode->HiScoreMenu();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows[4].name->GetText(), "Anna");
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(h.ReadPixels(pixels));
    h.Screenshot(ShotPath("profile_hiscore.png"));
    // Row r's text stands on y = 97 + 34 r; Anna's (the fifth) is warm, Bert's (the seventh) is not.
    const auto rowBox = [](int r) { return 97 + 34 * r - 18; };
    EXPECT_GT(WarmestInBox(pixels, 201, rowBox(4), 260, rowBox(4) + 18), WarmestInBox(pixels, 201, rowBox(6), 260, rowBox(6) + 18) + 40);
    for (int r = 0; r < 10; ++r)
        EXPECT_GT(MeanBrightness(pixels, 398, rowBox(r), 440, rowBox(r) + 18), MeanBrightness(pixels, 300, rowBox(r), 340, rowBox(r) + 18) + 25) << r;
    // The painted column titles over the columns.
    EXPECT_GT(MeanBrightness(pixels, 398, 52, 440, 67), MeanBrightness(pixels, 300, 52, 340, 67) + 25);

    ClickItem(h, *table->clearButton.Get());
    EXPECT_EQ(table->rows[4].name->GetText(), "Finn") << "SPIELER 6, as the text table names it";
    EXPECT_TRUE(profile_test::ReadStreams(profiles->HiScoreFilePath()).empty());
    EXPECT_EQ(mode->State(), kHiScoreState);
    ClickItem(h, *table->okButton.Get());
    EXPECT_EQ(mode->State(), kMainMenuState);
    EXPECT_EQ(mode->SavedState(), kHiScoreState);
    EXPECT_EQ(mode->HiScoreMenu(), nullptr);
}

}  // namespace
