/*
 * Runs single menu items through scripted mouse frames and direct draws, and checks the codes they
 * post, their sounds, the settings they write and the quads they produce. The picture and caption
 * given to Create fix an item's kind, and the kind decides how it reacts and draws. A frame sets
 * the mouse, advances the scene and calls Update, whose record tells whether something was posted.
 * Check boxes and sliders read and write the shared player info, so the setting under test is put
 * in place before Create. Drawing tests set the item's state by hand, call Draw and inspect the
 * recorded quads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/font.h"
#include "menus/framework/item_menu.h"
#include "menu_scene.h"

namespace {

// The item's rectangle: corner (100, 100), 116 x 58, centre (158, 129).
constexpr int kOnX = 158, kOnY = 129, kOffX = 10, kOffY = 10;

// One frame of a script: whether the pointer is over the item and whether the button is down. The
// positions are filled in by Frame from kOnX, kOnY, kOffX and kOffY.
struct MouseFrame {
    bool on;
    bool down;
};

// One script and its outcome. codes needs exactly one entry per frame, since the two lists are
// compared whole.
struct ScriptCase {
    const char* what;
    const char* picture;
    bool disabled;
    std::vector<MouseFrame> frames;
    std::vector<int> codes;  // per frame: the posted code, 0 for none
    std::vector<std::string> sounds;
};

const char* const kNormal = "Graphics\\bn_normal.tga";
const char* const kSlider = "Graphics\\menu_options_slider.tga";
constexpr MouseFrame kOnUp{true, false}, kOnDown{true, true}, kOffUp{false, false}, kOffDown{false, true};

// Code 5 is posted when the pointer arrives, 1 on each frame of a held press and 3 on a release
// over the item. A press must begin on the item; once the pointer leaves during it, even for one
// frame, the rest posts nothing. BUTTON_UP still sounds once for such a press, so it is no sign of
// a click.
const ScriptCase kScripts[] = {
    {"simple click", kNormal, false, {kOnUp, kOnDown, kOnDown, kOnUp, kOnUp}, {5, 1, 1, 3, 0},
     {"BUTTON_OVER", "BUTTON_UP"}},
    {"released off the item", kNormal, false, {kOnUp, kOnDown, kOnDown, kOffUp, kOffUp}, {5, 1, 1, 0, 0},
     {"BUTTON_OVER", "BUTTON_UP"}},
    {"press begun off the item", kNormal, false, {kOffDown, kOnDown, kOnDown, kOnUp}, {0, 0, 0, 0}, {}},
    {"one-frame excursion", kNormal, false, {kOnUp, kOnDown, kOnDown, kOffDown, kOnDown, kOnDown, kOnUp},
     {5, 1, 1, 0, 0, 0, 0}, {"BUTTON_OVER", "BUTTON_UP"}},
    {"two-frame excursion", kNormal, false,
     {kOnUp, kOnDown, kOnDown, kOffDown, kOffDown, kOnDown, kOnDown, kOnUp}, {5, 1, 1, 0, 0, 0, 0, 0},
     {"BUTTON_OVER", "BUTTON_UP"}},
    {"hover again after leaving", kNormal, false, {kOnUp, kOffUp, kOnUp}, {5, 0, 5},
     {"BUTTON_OVER", "BUTTON_OVER"}},
    {"small sounds of a slider", kSlider, false, {kOnUp, kOnDown, kOnUp}, {5, 1, 3},
     {"BUTTON_SMALL_OVER", "BUTTON_SMALL_UP"}},
    {"disabled", kNormal, true, {kOnUp, kOnDown, kOnDown, kOnUp}, {0, 0, 0, 0}, {}},
    {"plain picture (kind 10)", "Graphics\\Wall.tga", false, {kOnUp, kOnDown, kOnDown, kOnUp}, {0, 0, 0, 0}, {}},
    {"map arrow (kind 12)", "Graphics\\map_menu_strelka.tga", false, {kOnUp, kOnDown, kOnUp}, {0, 0, 0}, {}},
};

class ItemMenuTest : public MenuScene {
protected:
    // One frame of the item alone, the mouse as given; the posted code or 0.
    int Frame(CItemMenu& item, int x, int y, bool down)
    {
        Mouse(x, y, down);
        Advance();
        // Update hands back a record even on a frame without an event, so hasEvent has to be
        // checked before the code is read.
        MessageRecord* record = item.Update(&frame);
        return record->hasEvent ? record->eventCode : 0;
    }
    int Frame(CItemMenu& item, MouseFrame m)
    {
        return Frame(item, m.on ? kOnX : kOffX, m.on ? kOnY : kOffY, m.down);
    }
    // Press on the item, hold, release there: a click.
    void ClickOn(CItemMenu& item)
    {
        // The frame with the button up comes first because the press must be seen to start over
        // the item; a button already down when the pointer arrives gives no click.
        for (MouseFrame m : {kOnUp, kOnDown, kOnDown, kOnUp})
            Frame(item, m);
    }
};

TEST_F(ItemMenuTest, ScriptedMouseFramesPostTheirCodesAndSounds)
{
    for (const ScriptCase& c : kScripts) {
        SCOPED_TRACE(c.what);
        // The sound list belongs to the fixture and would otherwise still hold the previous
        // script's sounds.
        sounds.clear();
        CItemMenu item(&scene);
        item.argument = -254;
        item.Create(c.picture, 116, 58, 100, 100, "OK", -1, 40, 2, 0);
        item.enabled = c.disabled ? 0 : 1;
        std::vector<int> codes;
        for (MouseFrame m : c.frames) {
            codes.push_back(Frame(item, m));
            if (codes.back()) {
                EXPECT_EQ(item.message.senderId, -254);
                EXPECT_EQ(item.message.value, 1);
                // The pointer is packed with y in the upper 16 bits and x in the lower: (158, 129)
                // gives 129 * 65536 + 158 = 8454302.
                EXPECT_EQ(item.message.value2, (frame.mouseY << 16) | frame.mouseX);
            }
        }
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(sounds, c.sounds);
    }
}

TEST_F(ItemMenuTest, PressMovesTheCaptionByItsOffsetAndHighlightsIt)
{
    CItemMenu item(&scene);
    item.Create(kNormal, 116, 58, 100, 100, "OK", 10, 40, 3, 0);
    Frame(item, kOnUp);
    Frame(item, kOnDown);
    // The caption rests at x 100 + 10 = 110, and the press offset of 3 moves it to 113 and y from
    // 139 to 142. The release below must bring back the exact rest position, so that repeated
    // presses do not make the caption drift.
    EXPECT_EQ(item.Caption().posX, 113.0f);
    EXPECT_EQ(item.Caption().posY, 142.0f);
    EXPECT_EQ(item.Caption().highlight, 1);
    Frame(item, kOnUp);
    EXPECT_EQ(item.Caption().posX, 110.0f);
    EXPECT_EQ(item.Caption().posY, 139.0f);
    EXPECT_EQ(item.Caption().highlight, 0);
}

// Translated captions: the settings follow the key given to Create, not the text shown.
class SettingItemTest : public ItemMenuTest {
protected:
    SettingItemTest()
    {
        TextTable["Vollbild"] = "Full screen";
        TextTable["Musik"] = "Music";
    }
};

// The tick and the setting change at different times: checkValue flips on the first frame of the
// press, while the player info is written only on the frame that posts the click.
TEST_F(SettingItemTest, CheckBoxTogglesOnThePressAndWritesOnTheClick)
{
    GetPlayerInfo()->fullScreen = 0;
    CItemMenu box(&scene);
    box.Create("Graphics\\menu_options_chbox.tga", 116, 58, 100, 100, "Vollbild", 30, 20, 0, 0);
    EXPECT_EQ(box.kind, kItemCheckBox);
    EXPECT_EQ(box.Caption().GetText(), "Full screen");
    EXPECT_EQ(box.checkValue, 0);
    EXPECT_FLOAT_EQ(box.glow.value, 0.01f);
    Frame(box, kOnUp);
    Frame(box, kOnDown);
    EXPECT_EQ(box.checkValue, 1);
    EXPECT_EQ(GetPlayerInfo()->fullScreen, 0);
    Frame(box, kOnDown);
    EXPECT_EQ(box.checkValue, 1) << "toggles once a press";
    EXPECT_EQ(Frame(box, kOnUp), 3);
    EXPECT_EQ(GetPlayerInfo()->fullScreen, 1);

    // A new box takes its tick from the stored setting, and its glow starts fully lit instead of
    // at 0.01.
    CItemMenu preset(&scene);
    preset.Create("Graphics\\menu_options_chbox.tga", 116, 58, 100, 100, "Vollbild", 30, 20, 0, 0);
    EXPECT_EQ(preset.checkValue, 1);
    EXPECT_FLOAT_EQ(preset.glow.value, 1.0f);
}

// The press has already flipped the shown tick, so when no click follows it must be flipped back,
// or the box would show something the player info does not hold.
TEST_F(SettingItemTest, CheckBoxPressThatPostsNoClickPutsTheShownValueBack)
{
    GetPlayerInfo()->soundOff = 0;
    const std::vector<std::vector<MouseFrame>> presses = {
        {kOnUp, kOnDown, kOnDown, kOffUp},                  // released off the box
        {kOnUp, kOnDown, kOffDown, kOnDown, kOnUp},          // left it and came back
    };
    for (const auto& press : presses) {
        CItemMenu box(&scene);
        box.Create("Graphics\\menu_options_chbox.tga", 116, 58, 100, 100, "Ton aus", 30, 20, 0, 0);
        for (MouseFrame m : press)
            EXPECT_NE(Frame(box, m), 3);
        EXPECT_EQ(box.checkValue, 0);
        EXPECT_EQ(GetPlayerInfo()->soundOff, 0);
        // A full click on the same box shows that the abandoned press left nothing behind that
        // would block or double the next one.
        ClickOn(box);
        EXPECT_EQ(box.checkValue, 1);
        EXPECT_EQ(GetPlayerInfo()->soundOff, 1);
        // The next round's box reads this value in Create and expects to start clear.
        GetPlayerInfo()->soundOff = 0;
    }
}

// The slider value is the pointer's distance from the centre in pixels, and the volume is 0.5 +
// value / 200. Pointer 200 gives -50 and 0.25, pointer 280 gives 30 and 0.65. The volume is
// written while the button is held, without waiting for a click.
TEST_F(SettingItemTest, SliderSetsTheVolumeOnEveryHeldFrameWithinZeroToOne)
{
    GetPlayerInfo()->musicVolume = 0.75f;
    CItemMenu slider(&scene);
    // 300 wide: the pointer reaches 150 pixels either side of the centre (250, 110).
    slider.Create(kSlider, 300, 20, 100, 100, "Musik", 0, 0, 0, 0);
    // The way back from the setting: (0.75 - 0.5) * 200 = 50.
    EXPECT_FLOAT_EQ(slider.sliderValue, 50.0f);
    Frame(slider, 250, 110, false);
    Frame(slider, 200, 110, true);
    EXPECT_FLOAT_EQ(slider.sliderValue, -50.0f);
    EXPECT_FLOAT_EQ(GetPlayerInfo()->musicVolume, 0.25f);
    Frame(slider, 280, 110, true);
    EXPECT_FLOAT_EQ(GetPlayerInfo()->musicVolume, 0.65f);
    // 140 pixels right of the centre would give 1.2, and the 145 pixels left of it further down
    // -0.225; both are cut to the range 0 to 1.
    Frame(slider, 390, 110, true);
    EXPECT_FLOAT_EQ(GetPlayerInfo()->musicVolume, 1.0f);
    Frame(slider, 105, 110, true);
    EXPECT_FLOAT_EQ(GetPlayerInfo()->musicVolume, 0.0f);
    EXPECT_FLOAT_EQ(GetPlayerInfo()->soundVolume, 1.0f) << "another caption's setting";
}

// The picture name must match in case and extension, otherwise the item is a plain picture. The
// caption counts only for some pictures: a plus separates the two upgrade buttons and the two
// scroll arrows, but leaves bn_middle as it is. With no picture at all the item is a mere caption.
TEST(MenuItemKinds, FollowTheExactPictureNameAndThePlusCaption)
{
    struct Case {
        const char* picture;
        const char* caption;
        MenuItemKind kind;
    };
    const Case cases[] = {
        {"Graphics\\Main_menu_base_bn.tga", "", kItemMainMenu},
        {"", "OK", kItemCaption},
        {"Graphics\\bn_normal.tga", "", kItemNormal},
        {"Graphics\\bn_long.tga", "", kItemLong},
        {"Graphics\\menu_options_slider.tga", "", kItemSlider},
        {"Graphics\\menu_options_chbox.tga", "", kItemCheckBox},
        {"Graphics\\bn_help.tga", "", kItemHelp},
        {"Graphics\\bn_play.tga", "", kItemPlay},
        {"Graphics\\menu_down_button.tga", "", kItemDownMenu},
        {"Graphics\\menu_options_fon.jpg", "", kItemOptionsFon},
        {"Graphics\\Click_here_bn.tga", "", kItemClickHere},
        {"Graphics\\map_menu_strelka.tga", "", kItemMapArrow},
        {"Graphics\\Menu_upgrade+-.tga", "-", kItemUpgradeMinus},
        {"Graphics\\Menu_upgrade+-.tga", "+", kItemUpgradePlus},
        {"Graphics\\Strelki_up_down.tga", "", kItemScrollDown},
        {"Graphics\\Strelki_up_down.tga", "+", kItemScrollUp},
        {"Graphics\\bn_middle.tga", "+", kItemMiddle},
        {"Graphics\\BN_NORMAL.tga", "", kItemPicture},
        {"graphics\\bn_normal.tga", "", kItemPicture},
        {"Graphics\\menu_options_fon.tga", "", kItemPicture},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KindOfItem(c.picture, c.caption), c.kind) << c.picture << " / " << c.caption;
}

TEST_F(ItemMenuTest, UpgradeButtonsShowNoCaption)
{
    CItemMenu plus(&scene);
    // The plus only selects the kind; the sign itself is part of the picture, so the text stays
    // empty.
    plus.Create("Graphics\\Menu_upgrade+-.tga", 20, 20, 0, 0, "+", 0, 0, 0, 0);
    EXPECT_EQ(plus.Caption().GetText(), "");
}

// --- drawing ----------------------------------------------------------------------------------

struct RenderCase {
    const char* what;
    const char* picture;
    const char* caption;
    // Goes into item.state: 0 is at rest, 9 hovered and 12 pressed. Some kinds tell the last two
    // apart, as the play button does with row 1 and row 0.
    int32_t counter;
    int32_t enabled;
    int32_t check;
    float slider;
    // Matters for the WALLPAPERS entry: in stage 1 it is drawn from row 1 with a glow target of
    // 0.01, at stage 2 from row 0 with 0.97.
    int32_t world;  // the player's stage
    // The target Draw leaves in the glow, not the glow it draws with.
    float glowTarget;
    // Counted in item heights, so with items 20 high row 3 starts at source y 60.
    float row;       // source row of the main draw
    float dx, dy;    // screen shift of the main draw
    size_t draws;    // every quad, the caption's included
};

// All 40 x 20 at corner (0, 0), glow 0.6 when drawn (alpha byte 153).
const RenderCase kRenders[] = {
    {"normal at rest", "Graphics\\bn_normal.tga", "", 0, 1, 0, 0, 1, 0.0f, 0, 0, 0, 1},
    {"normal active", "Graphics\\bn_normal.tga", "", 12, 1, 0, 0, 1, 0.97f, 0, 0, 0, 1},
    {"long active while disabled", "Graphics\\bn_long.tga", "", 12, 0, 0, 0, 1, 0.97f, 1, 0, 0, 1},
    {"main menu wallpapers in stage 1", "Graphics\\Main_menu_base_bn.tga", "WALLPAPERS", 0, 1, 0, 0, 1, 0.01f, 1, 0, 0, 2},
    {"main menu wallpapers later", "Graphics\\Main_menu_base_bn.tga", "WALLPAPERS", 3, 1, 0, 0, 2, 0.97f, 0, 0, 0, 2},
    {"check box ticked", "Graphics\\menu_options_chbox.tga", "", 0, 1, 1, 0, 1, 0.97f, 0, 0, 0, 1},
    {"check box clear but held", "Graphics\\menu_options_chbox.tga", "", 12, 1, 0, 0, 1, 0.0f, 0, 0, 0, 1},
    {"help", "Graphics\\bn_help.tga", "", 4, 1, 0, 0, 1, 0.97f, 0, 0, 0, 1},
    {"play hovered", "Graphics\\bn_play.tga", "", 9, 1, 0, 0, 1, 1.0f, 1, 0, 0, 1},
    {"play pressed", "Graphics\\bn_play.tga", "", 12, 1, 0, 0, 1, 1.0f, 0, 0, 0, 1},
    {"down menu", "Graphics\\menu_down_button.tga", "", 0, 1, 0, 0, 1, 0.01f, 0, 0, 0, 1},
    {"click here hovered", "Graphics\\Click_here_bn.tga", "", 9, 1, 0, 0, 1, 0.97f, 0, 0, 0, 1},
    {"click here pressed", "Graphics\\Click_here_bn.tga", "", 12, 1, 0, 0, 1, 0.97f, 1, 0, 0, 1},
    {"map arrow capped at 10", "Graphics\\map_menu_strelka.tga", "", 14, 1, 0, 0, 1, 1.0f, 1, 0, 0, 1},
    {"middle at rest", "Graphics\\bn_middle.tga", "", 0, 1, 0, 0, 1, 0.97f, 0, 0, 0, 1},
    {"middle active", "Graphics\\bn_middle.tga", "", 9, 1, 0, 0, 1, 0.97f, 1, 0, 0, 1},
    {"slider knob follows the value", "Graphics\\menu_options_slider.tga", "", 0, 1, 0, 30, 1, 1.0f, 0, 128, 0, 1},
    {"upgrade minus pressed", "Graphics\\Menu_upgrade+-.tga", "-", 12, 1, 0, 0, 1, 1.0f, 1, 1, 1, 1},
    {"upgrade plus at rest", "Graphics\\Menu_upgrade+-.tga", "+", 0, 1, 0, 0, 1, 1.0f, 2, 0, 0, 1},
    {"upgrade plus pressed", "Graphics\\Menu_upgrade+-.tga", "+", 12, 1, 0, 0, 1, 1.0f, 3, 1, 1, 1},
    {"scroll arrow at rest", "Graphics\\Strelki_up_down.tga", "", 0, 1, 0, 0, 1, 1.0f, 0, 0, 0, 2},
    {"scroll arrow active", "Graphics\\Strelki_up_down.tga", "+", 5, 1, 0, 0, 1, 1.0f, 0, 0, 0, 3},
    {"options background", "Graphics\\menu_options_fon.jpg", "", 0, 1, 0, 0, 1, 0.6f, 0, 0, 0, 2},
    {"plain picture", "Graphics\\Wall.tga", "", 0, 1, 0, 0, 1, 1.0f, 0, 0, 0, 1},
};

class ItemRenderTest : public MenuScene {};

TEST_F(ItemRenderTest, KindsChooseGlowRowShiftAndExtraDraws)
{
    for (const RenderCase& c : kRenders) {
        SCOPED_TRACE(c.what);
        GetPlayerInfo()->levelKey.world = c.world;
        CItemMenu item(&scene);
        item.Create(c.picture, 40, 20, 0, 0, c.caption, 0, 0, 0, 0);
        item.state = c.counter;
        item.enabled = c.enabled;
        item.checkValue = c.check;
        item.sliderValue = c.slider;
        // Differs from the glow on purpose: an alpha of 153 in the main quad can then only come
        // from the glow of 0.6, as 0.25 would give 63.
        item.fadeIn = 0.25f;
        item.glow.Reset(0.6f);
        device.ClearRecords();
        item.Draw();
        const auto& draws = device.draws();
        // Has to stop the test on a mismatch, because the first record is read right after it.
        ASSERT_EQ(draws.size(), c.draws);
        const RecordedDraw& main = draws[0];
        EXPECT_EQ(main.Get(0, StageState::AddressU), static_cast<uint32_t>(TextureAddress::Border));
        EXPECT_EQ(main.vertices[0].color >> 24, 153u);
        // Untextured: v is the source y in pixels (the top corners carry it).
        EXPECT_FLOAT_EQ(main.vertices[2].v, c.row * 20.0f);
        EXPECT_FLOAT_EQ(main.state.world.m[3][0] - item.posX, c.dx);
        // World y runs upwards while posY runs down the screen, so the translation is negated
        // before the two are compared.
        EXPECT_FLOAT_EQ(-main.state.world.m[3][1] - item.posY, c.dy);
        EXPECT_FLOAT_EQ(item.glow.target, c.glowTarget);
    }
}

TEST_F(ItemRenderTest, ExtraDrawsOfScrollArrowsAndTheOptionsBackground)
{
    CItemMenu arrow(&scene);
    // With state 12 the arrow adds two quads to its main one; at rest it adds only one. Being
    // disabled moves their source one item width to the right, u 40, and the press still shifts
    // them by a pixel.
    arrow.Create("Graphics\\Strelki_up_down.tga", 40, 20, 0, 0, "", 0, 0, 0, 0);
    arrow.state = 12;
    arrow.enabled = 0;
    arrow.Draw();
    ASSERT_EQ(device.draws().size(), 3u);
    for (size_t i = 1; i < 3; ++i) {
        const RecordedDraw& extra = device.draws()[i];
        EXPECT_FLOAT_EQ(extra.vertices[2].v, 20.0f) << "row 1";
        EXPECT_FLOAT_EQ(extra.vertices[0].u, 40.0f) << "the disabled column";
        EXPECT_FLOAT_EQ(extra.state.world.m[3][0] - arrow.posX, 1.0f);
    }

    device.ClearRecords();
    CItemMenu fon(&scene);
    fon.Create("Graphics\\menu_options_fon.jpg", 40, 20, 0, 0, "", 0, 0, 0, 0);
    fon.fadeIn = 0.5f;
    fon.Draw();
    ASSERT_EQ(device.draws().size(), 2u);
    // The second quad follows fadeIn and not the glow: 0.5 * 255 = 127.5, cut to 127.
    EXPECT_EQ(device.draws()[1].vertices[0].color >> 24, 127u);
}

// SetAlpha acts on the glow as an upper limit: 0.4 pulls it down, and 0.8 afterwards does not
// raise it again. The caption gets the alpha in its colour, 0.4 * 255 = 102.
TEST_F(ItemRenderTest, TheMenuAlphaCapsTheGlowAndReachesTheCaption)
{
    CItemMenu item(&scene);
    item.Create("Graphics\\bn_middle.tga", 40, 20, 0, 0, "OK", 0, 0, 0, 0);
    item.SetAlpha(0.4f);
    EXPECT_FLOAT_EQ(item.glow.value, 0.4f);
    EXPECT_EQ(item.Caption().color >> 24, 102u);
    item.SetAlpha(0.8f);
    EXPECT_FLOAT_EQ(item.glow.value, 0.4f) << "a higher alpha leaves the glow";
}

}  // namespace
