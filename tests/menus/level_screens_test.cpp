// The level's small menus: the info box and its layout, the final menu with its button, and the
// in-level help picture.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/font.h"
#include "engine/object_factory.h"
#include "menus/framework/item_menu.h"
#include "menus/level_screens/dynamic_help.h"
#include "menus/level_screens/final_menu.h"
#include "menus/level_screens/no_button_menu.h"
#include "menu_scene.h"
#include "tests/support/test_pictures.h"

namespace {

// Each test creates a menu in the scene by its type number, shows it, runs updates and reads the
// fields of the menu and its children. Placement is read after an update, because a new caption
// moves nothing by itself. Two of the tests close what they open and step on until the scene
// counts no objects, so a child or dimmer left behind would fail them.
constexpr int kInfoLayer = 20;

class LevelScreensTest : public MenuScene {
protected:
    CNoButtonMenu* OpenInfoBox()
    {
        auto* box = dynamic_cast<CNoButtonMenu*>(scene.CreateObject(kInfoLayer, kTypeNoButtonMenu));
        box->Show();
        return box;
    }
    static CFont& Line(CNoButtonMenu* box, int i) { return *box->lines[i].Get(); }
};

TEST_F(LevelScreensTest, TheInfoBoxIsAPanelAtTheCentreWithThreeLinesAbove)
{
    CNoButtonMenu* box = OpenInfoBox();
    // The whole list is compared, so a second sound would fail too.
    EXPECT_EQ(sounds, std::vector<std::string>{"DIALOG_INTRO"});
    EXPECT_FLOAT_EQ(box->posX, 400.0f);
    EXPECT_FLOAT_EQ(box->posY, 300.0f);
    EXPECT_FLOAT_EQ(box->width, 376.0f);
    EXPECT_FLOAT_EQ(box->height, 141.0f);
    EXPECT_EQ(box->textureName, "Graphics\\NoButton_menu.jpg");
    ASSERT_EQ(box->children.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Line(box, i).layer, kInfoLayer + 1);
        EXPECT_TRUE(box->IsChild(&Line(box, i)));
        EXPECT_EQ(Line(box, i).highlight, i == 0 ? 0 : 1);
        EXPECT_EQ(Line(box, i).numberFace, 0);
    }
    // Before any caption each line shows the key (this table lacks it), three lines laid out.
    Steps(2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Line(box, i).GetText(), "CAPTION");
        EXPECT_EQ(Line(box, i).posY, 270.0f + 20.0f * static_cast<float>(i));
        // Centred on x 400 and cut to a whole pixel: a text 75 wide would start at 362, not 362.5.
        EXPECT_EQ(Line(box, i).posX, std::trunc(400.0f - Line(box, i).GetTextWidth() / 2.0f));
    }
}

TEST_F(LevelScreensTest, TheInfoBoxLaysItsLinesOutByWhatTheyHold)
{
    TextTable["PAUSE"] = "Pause";
    struct Case {
        const char* lines[3];
        const char* shown[3];
        float y[3];  // 0: not placed by this case
    };
    // The filled lines are spread evenly around y 290: three at 270, 290 and 310, two at 275 and
    // 305, one at 290 itself.
    const Case cases[] = {
        {{"Level 3-7", "Up the", "river"}, {"Level 3-7", "Up the", "river"}, {270, 290, 310}},
        {{"GAME OVER", "Two", ""}, {"GAME OVER", "Two", ""}, {275, 305, 0}},
        {{"PAUSE", "", ""}, {"Pause", "", ""}, {290, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines[0]);
        CNoButtonMenu* box = OpenInfoBox();
        Steps(2);
        // Taken once the layout has settled, so the comparison after SetCaption can show that the
        // call alone moves nothing.
        const float before = Line(box, 0).posX;
        box->SetCaption(c.lines[0], c.lines[1], c.lines[2]);
        EXPECT_EQ(Line(box, 0).posX, before) << "the layout follows on the next update";
        Step();
        for (int i = 0; i < 3; ++i) {
            CFont& line = Line(box, i);
            EXPECT_EQ(line.GetText(), c.shown[i]) << i;
            const float width = line.GetTextWidth();
            if (c.y[i] > 0.0f) {
                EXPECT_EQ(line.posY, c.y[i]) << i;
                EXPECT_EQ(line.posX, static_cast<float>(static_cast<int>(400.0f - width / 2.0f))) << i;
            } else {
                // An empty line keeps its place from the three-line layout of the first two
                // updates: with one caption the other two remain at 290 and 310.
                EXPECT_EQ(line.posY, 270.0f + 20.0f * static_cast<float>(i)) << "stays where it was";
            }
        }
        box->Close();
        // The closed box needs updates to leave the scene, and the count after the loop relies on
        // that.
        Steps(40);
    }
    EXPECT_EQ(scene.ObjectCount(), 0u) << "each box went with its lines and dimmer";
}

TEST_F(LevelScreensTest, TheFinalMenuIsAFullPictureWithOneButton)
{
    auto* menu = dynamic_cast<CFinalMenu*>(scene.CreateObject(29, kTypeFinalMenu));
    ASSERT_TRUE(menu);
    // Set first so that the empty string after Show proves that Show cleared it.
    menu->effectName = "Particles\\Hover.prs";
    menu->Show();
    EXPECT_TRUE(menu->effectName.empty());
    EXPECT_FLOAT_EQ(menu->width, 800.0f);
    EXPECT_FLOAT_EQ(menu->height, 600.0f);
    CItemMenu* button = menu->button.Get();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->argument, -247);
    EXPECT_EQ(button->layer, 30);
    EXPECT_TRUE(menu->IsChild(button));
    // The sums come to 399.5 and 582, which is why the click below goes to 400, 582.
    EXPECT_FLOAT_EQ(button->posX, 246.0f + 153.5f);
    EXPECT_FLOAT_EQ(button->posY, 567.0f + 15.0f);
    EXPECT_EQ(button->CaptionKey(), "THE END");
    EXPECT_EQ(button->kind, kItemLong);

    // Its click reaches the frame's events with the button's id.
    Steps(20);
    Mouse(400, 582, false);
    Steps(2);
    Mouse(400, 582, true);
    Steps(2);
    Mouse(400, 582, false);
    frame.leftClick = 1;
    bool clicked = false;
    for (MessageRecord* record : Step())
        clicked = clicked || (record->eventCode == 3 && record->senderId == -247);
    EXPECT_TRUE(clicked);
}

TEST_F(LevelScreensTest, AHelpPictureStandsWhereAskedAtItsOwnSizeOverAnUndarkenedScene)
{
    // The reader serves one file, under its full name with .tga, while Show is given the name
    // without it. The 380 by 120 made here is the size expected of the help picture.
    GetTextureManager()->SetFileReader([](const std::string& name, std::vector<uint8_t>& bytes) {
        if (name != "Graphics\\menu_ingame_help_2.tga")
            return false;
        bytes = ormel_test::SolidTga(380, 120);
        return true;
    });
    for (int dim : {0, 1}) {
        SCOPED_TRACE(dim);
        auto* help = dynamic_cast<CDynamicHelp*>(scene.CreateObject(33, kTypeDynamicHelp));
        ASSERT_TRUE(help);
        help->dimFlag = dim;
        help->Show("Graphics\\menu_ingame_help_2", 260.0f, 491.0f);
        Steps(30);
        EXPECT_FLOAT_EQ(help->posX, 260.0f);
        EXPECT_FLOAT_EQ(help->posY, 491.0f);
        EXPECT_FLOAT_EQ(help->width, 380.0f);
        EXPECT_FLOAT_EQ(help->height, 120.0f);
        EXPECT_TRUE(help->children.empty());
        ASSERT_TRUE(help->dimmer.Get());
        // The top byte is the alpha. With dimFlag 1 it is 0.5 * 0.99 * 255 = 126.2, cut to 126;
        // with 0 the dimmer still exists but is fully transparent.
        EXPECT_EQ(help->dimmer->color >> 24, dim ? static_cast<uint32_t>(0.5f * 0.99f * 255.0f) : 0u);
        help->Close();
        Steps(30);
    }
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

}  // namespace
