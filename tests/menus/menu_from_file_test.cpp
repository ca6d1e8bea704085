/*
 * Feeds short menu scripts to CMenuFromFile and checks the items, names and captions that come
 * out. The fixture parses a script from memory and loads it at origin 0, 0; the tests then look
 * items up by their place in namedItems and turn centre positions back into corners. Clicks are
 * hand-made message records passed to GetClickedName, so no frame has to run. Caption completion
 * is also tested by itself, on a local player record.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/section_file.h"
#include "data/text_codec.h"
#include "engine/font.h"
#include "engine/object_factory.h"
#include "menus/framework/caption_completion.h"
#include "menus/framework/item_menu.h"
#include "menus/framework/menu_button_id.h"
#include "menus/framework/menu_from_file.h"
#include "menu_scene.h"

namespace {

constexpr int L = 20;

// The order of the nodes matters here. Each COORD counts from the last FON or BASE before it, and
// the SHIFT lines affect only the nodes after them, so moving a node changes the expected table
// below.
const char* const kOptions = R"(*PS "Particles\MenuHover.prs"
*SCREEN "options" {
*BEFORE {
*TEXT "early"
*COORD 5 6
}
*FON {
*FILENAME "menu_options_fon.jpg"
*COORD 200 100
*SIZE 400 400
}
*TITLE {
*TEXT "Options"
*COORD 10 20
*SIZE 0 0
*POS_TEXT -1 0
}
*SHIFT_DOWN_TEXT 2
*SHIFT_SYMBOL 1
*BASE {
*FILENAME "dialog_panel.tga"
*COORD 250 150
*SIZE 300 300
}
*OK {
*FILENAME "bn_normal.tga"
*COORD 92 200
*SIZE 116 58
*POS_TEXT -1 38
*EVENT "OK"
*TEXT "OK"
}
}
)";

class MenuFromFileTest : public MenuScene {
protected:
    // Returns a menu that is already open. The reader is gone when this returns, while the menu
    // lives on in the scene until the fixture deletes its objects. The pointer check is an EXPECT
    // because gtest's ASSERT macros cannot be used in a function that returns a value.
    CMenuFromFile& Load(const std::string& text)
    {
        auto* menu = dynamic_cast<CMenuFromFile*>(scene.CreateObject(L, kTypeMenuFromFile));
        EXPECT_TRUE(menu);
        CSectionFile reader = CSectionFile::FromText(Utf8ToUtf16(text));
        menu->LoadFromReader(reader, 0, 0);
        return *menu;
    }
    static CItemMenu& Item(const CMenuFromFile& menu, size_t i) { return *menu.namedItems.at(i).item.Get(); }
    // Items are positioned by their centre, scripts by the corner. The OK button, 116 wide with
    // its centre at 400, has its left edge at 400 - 58 = 342.
    static float Left(const CItemMenu& item) { return item.posX - item.width / 2.0f; }
    static float Top(const CItemMenu& item) { return item.posY - item.height / 2.0f; }
    // Builds the record an item of a file menu would post. The tests below use code 3 for a click,
    // 5 for hovering and 1 for a held button.
    static MessageRecord Record(CGameObject* sender, int32_t code)
    {
        MessageRecord r;
        r.hasEvent = 1;
        r.sender = sender;
        r.eventCode = code;
        r.senderId = kButtonFromFile;
        return r;
    }
};

TEST_F(MenuFromFileTest, BuildsItemsOnTheirLayersFromTheOriginOfFonAndBase)
{
    CMenuFromFile& menu = Load(kOptions);
    EXPECT_EQ(sounds, std::vector<std::string>{"DIALOG_INTRO"}) << "opened once, heard once";
    EXPECT_TRUE(menu.IsOpen());
    EXPECT_EQ(menu.effectName, "Particles\\MenuHover.prs");
    // The loop below indexes five entries, so a wrong count has to end the test here.
    ASSERT_EQ(menu.namedItems.size(), 5u);
    EXPECT_EQ(menu.children.size(), 5u);

    struct Expected {
        const char* name;
        MenuItemKind kind;
        int layer;
        float left, top;
        float pressOffset;
        float spacing;
    };
    // Corners are sums of script coordinates: TITLE is at 200 + 10, 100 + 20, and OK at 250 + 92,
    // 150 + 200. Press offset and spacing stay 0 until the SHIFT lines have been read.
    const Expected expected[] = {
        {"", kItemCaption, L + 2, 5, 6, 0, 0},               // before any FON: the menu's origin
        {"", kItemOptionsFon, L, 200, 100, 0, 0},            // at its own coordinates
        {"", kItemCaption, L + 2, 210, 120, 0, 0},           // from the FON's corner
        {"", kItemPicture, L + 1, 250, 150, 2, 1},           // the BASE panel
        {"OK", kItemNormal, L + 2, 342, 350, 2, 1},          // from the BASE's corner
    };
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const CItemMenu& item = Item(menu, i);
        EXPECT_EQ(menu.namedItems[i].name, expected[i].name);
        EXPECT_EQ(item.kind, expected[i].kind);
        EXPECT_EQ(item.layer, expected[i].layer);
        // All items carry the same id, so a button is told from its neighbours by its entry in
        // namedItems, not by this number.
        EXPECT_EQ(item.argument, kButtonFromFile);
        EXPECT_FLOAT_EQ(Left(item), expected[i].left);
        EXPECT_FLOAT_EQ(Top(item), expected[i].top);
        EXPECT_FLOAT_EQ(item.pressOffset, expected[i].pressOffset);
        // Caption() is not callable on a const item. The cast removes only the const of the local
        // reference; the item itself is not const.
        EXPECT_FLOAT_EQ(const_cast<CItemMenu&>(item).Caption().spacing, expected[i].spacing);
    }
    // Captions: centred on the item with a negative dx, else at the corner plus the offset.
    CItemMenu& ok = Item(menu, 4);
    EXPECT_EQ(ok.Caption().GetText(), "OK");
    // The middle of the button is 342 + 116 / 2 = 400, and the caption's y is the top plus the
    // script's offset, 350 + 38 = 388.
    EXPECT_FLOAT_EQ(ok.captionX, 400.0f - ok.Caption().GetTextWidth() / 2.0f);
    EXPECT_FLOAT_EQ(ok.captionY, 388.0f);
    EXPECT_EQ(Item(menu, 3).textureName, "Graphics\\dialog_panel.tga");
    EXPECT_EQ(Item(menu, 0).textureName, "");
}

TEST_F(MenuFromFileTest, ClickedNameIsTheItemsEventOrDashOrEmpty)
{
    CMenuFromFile& menu = Load(kOptions);
    // Built from the same script, so its OK button has the same name and id as the first menu's.
    // Only the sender pointer tells the two apart.
    CMenuFromFile& other = Load(kOptions);
    CItemMenu& ok = Item(menu, 4);
    MessageRecord click = Record(&ok, 3);
    EXPECT_EQ(menu.GetClickedName(&click), "OK");
    MessageRecord hover = Record(&ok, 5), held = Record(&ok, 1);
    EXPECT_EQ(menu.GetClickedName(&hover), "-");
    EXPECT_EQ(menu.GetClickedName(&held), "-");
    MessageRecord foreign = Record(&Item(other, 4), 3);
    EXPECT_EQ(menu.GetClickedName(&foreign), "");
    // TITLE has no EVENT. A click on it gives an empty name, not the dash that stands for an event
    // other than a click.
    MessageRecord nameless = Record(&Item(menu, 2), 3);
    EXPECT_EQ(menu.GetClickedName(&nameless), "");
}

TEST(CaptionCompletion, AddsLevelDifficultyAndScore)
{
    CPlayerInfo player;
    player.levelKey.world = 2;
    player.levelKey.level = 5;
    // The fraction is there to show that the score is cut, not rounded: 1234.7 is written as 1234.
    player.score.Reset(1234.7f);
    struct Case {
        const char* caption;
        uint32_t difficulty;
        const char* completed;  // null: left alone
    };
    // Captions must match exactly, so a small first letter or a trailing blank leaves them alone.
    // Difficulty 7 is outside the three named ones and gives the label and colon with nothing
    // after them.
    const Case cases[] = {
        {"LEVEL", 0, "LEVEL 2-5"},
        {"Level", 0, "Level 2-5"},
        {"Niveau", 0, "Niveau 2-5"},
        {"Nivel", 0, "Nivel 2-5"},
        {"\xD3\xF0\xEE\xE2\xE5\xED\xFC", 0, "\xD3\xF0\xEE\xE2\xE5\xED\xFC 2-5"},
        {"Schwierigkeitsgrad", 0, "Schwierigkeitsgrad: Leicht"},
        {"Schwierigkeitsgrad", 1, "Schwierigkeitsgrad: Normal"},
        {"Schwierigkeitsgrad", 2, "Schwierigkeitsgrad: Schwer"},
        {"Schwierigkeitsgrad", 7, "Schwierigkeitsgrad: "},
        {"Punkte", 0, "Punkte: 1234"},
        {"level", 0, nullptr},
        {"LEVEL ", 0, nullptr},
        {"", 0, nullptr},
    };
    for (const Case& c : cases) {
        player.difficulty = c.difficulty;
        const std::optional<std::string> got = CompleteCaption(c.caption, player);
        if (c.completed) {
            // Comparing optionals lets a missing result fail the check without being dereferenced.
            EXPECT_EQ(got, std::optional<std::string>(c.completed)) << c.caption;
        } else {
            EXPECT_FALSE(got) << c.caption;
        }
    }
}

TEST_F(MenuFromFileTest, ACompletedCaptionIsCentredOnTheScreen)
{
    // Set before loading, because the caption is completed while the menu is built. This is the
    // global player record, which the base fixture puts back afterwards.
    GetPlayerInfo()->levelKey.world = 3;
    GetPlayerInfo()->levelKey.level = 7;
    CMenuFromFile& menu = Load("*SCREEN \"s\" {\n*NIV {\n*TEXT \"LEVEL\"\n*COORD 10 20\n}\n}\n");
    CItemMenu& item = Item(menu, 0);
    EXPECT_EQ(item.Caption().GetText(), "LEVEL 3-7");
    // The script's x of 10 is dropped in favour of the middle of the 800-pixel screen; its y of 20
    // is kept.
    EXPECT_FLOAT_EQ(Left(item), 400.0f - item.Caption().GetTextWidth() / 2.0f);
    EXPECT_FLOAT_EQ(Top(item), 20.0f);
}

TEST_F(MenuFromFileTest, OddFilesReadWithoutFailing)
{
    struct Case {
        const char* what;
        const char* text;
        size_t items;
        float left, top;
        float pressOffset;
    };
    // Missing or mistyped numbers read as 0, so a lone 5 in COORD gives 5, 0. With the unquoted
    // screen name the SHIFT_DOWN_TEXT node is swallowed, which is why its 4 never reaches the item
    // and the press offset stays 0.
    const Case cases[] = {
        {"values short or of the wrong kind",
         "*SCREEN \"s\" {\n*SHIFT_DOWN_TEXT \"x\"\n*A {\n*COORD 5\n*SIZE \"w\"\n*TEXT 12\n}\n}\n*PS", 1, 5, 0, 0},
        {"an unquoted screen name takes the first node for the name",
         "*SCREEN s {\n*SHIFT_DOWN_TEXT 4\n*A {\n*COORD 1 2\n}\n}\n", 1, 1, 2, 0},
        {"a decimal coordinate is cut", "*SCREEN \"s\" {\n*A {\n*COORD 10.7 20\n}\n}\n", 1, 10, 20, 0},
        {"a byte-order mark and CRLF", "\xEF\xBB\xBF*SCREEN \"s\" {\r\n*SHIFT_DOWN_TEXT 3\r\n*A {\r\n*COORD 7 8\r\n}\r\n}\r\n", 1, 7, 8, 3},
        {"unknown nodes", "*TITLE 5\n*SCREEN \"s\" {\n*A {\n*COLOUR 1\n*COORD 3 4\n}\n}\n", 1, 3, 4, 0},
        {"an unterminated section", "*SCREEN \"s\" {\n*A {\n*COORD 3 4\n", 1, 3, 4, 0},
        {"no screen", "*PS \"x.prs\"\n", 0, 0, 0, 0},
        {"empty", "", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMenuFromFile& menu = Load(c.text);
        ASSERT_EQ(menu.namedItems.size(), c.items);
        EXPECT_TRUE(menu.effectName.empty() || menu.effectName == "x.prs");
        // Without items there is nothing to measure, and Item would throw on the empty list.
        if (c.items) {
            EXPECT_FLOAT_EQ(Left(Item(menu, 0)), c.left);
            EXPECT_FLOAT_EQ(Top(Item(menu, 0)), c.top);
            EXPECT_FLOAT_EQ(Item(menu, 0).pressOffset, c.pressOffset);
        }
    }
}

TEST_F(MenuFromFileTest, AKeyWithoutValuesReadsEmptyAndLeavesTheNextLineAlone)
{
    // Each bare key is followed by something it could wrongly consume: PS by the SCREEN line,
    // COORD by SIZE 30 40, EVENT and TEXT by a closing brace. Block A must therefore end at 0, 0
    // with its size intact, and B must still be a separate item.
    CMenuFromFile& menu = Load("*PS\n*SCREEN \"s\" {\n*SHIFT_DOWN_TEXT\n*A {\n*COORD\n*SIZE 30 40\n*EVENT\n}\n"
                               "*B {\n*COORD 5 6\n*EVENT \"B\"\n*TEXT\n}\n}\n");
    EXPECT_EQ(menu.effectName, "");
    ASSERT_EQ(menu.namedItems.size(), 2u) << "the lone EVENT must not take the block's end";
    const CItemMenu& a = Item(menu, 0);
    EXPECT_FLOAT_EQ(Left(a), 0.0f);
    EXPECT_FLOAT_EQ(Top(a), 0.0f);
    EXPECT_FLOAT_EQ(a.width, 30.0f);
    EXPECT_FLOAT_EQ(a.height, 40.0f);
    EXPECT_FLOAT_EQ(a.pressOffset, 0.0f);
    EXPECT_EQ(menu.namedItems[0].name, "");
    EXPECT_EQ(menu.namedItems[1].name, "B");
    EXPECT_FLOAT_EQ(Left(Item(menu, 1)), 5.0f);
    EXPECT_EQ(Item(menu, 1).Caption().GetText(), "");
}

TEST_F(MenuFromFileTest, AMissingFileGivesAnEmptyOpenMenu)
{
    auto* menu = dynamic_cast<CMenuFromFile*>(scene.CreateObject(L, kTypeMenuFromFile));
    // Goes through LoadFromFile, as Load only takes text. The failed read still leaves an open
    // menu with its dimmer, and asking it for a clicked name is answered with an empty string.
    menu->LoadFromFile("Gonfig\\no_such_menu.txt", 0, 0);
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_TRUE(menu->namedItems.empty());
    EXPECT_TRUE(menu->dimmer.Get());
    CItemMenu stranger(&scene);
    MessageRecord click = Record(&stranger, 3);
    EXPECT_EQ(menu->GetClickedName(&click), "");
}

TEST_F(MenuFromFileTest, ASecondScreenTakesTheNamesButLeavesTheItems)
{
    CMenuFromFile& menu = Load("*SCREEN \"a\" {\n*X {\n*EVENT \"X\"\n}\n}\n*SCREEN \"b\" {\n*Y {\n*EVENT \"Y\"\n}\n}\n");
    // The second screen replaces the list of names, so X can no longer be found there, yet its
    // item remains among the children beside Y.
    ASSERT_EQ(menu.namedItems.size(), 1u);
    EXPECT_EQ(menu.namedItems[0].name, "Y");
    EXPECT_EQ(menu.children.size(), 2u);
}

}  // namespace
