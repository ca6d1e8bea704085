/*
 * Types into a CEdit through a simulated keyboard and mouse and checks the text, the caret and the
 * draws. A test marks keys as held, and Frame advances the clock, works out the character for each
 * key and then updates the field. The field is driven directly and not through the scene. Key
 * repeat depends on timers, so several tests count exact frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/font.h"
#include "menus/framework/edit.h"
#include "menu_scene.h"
#include "platform/key_codes.h"

namespace {

// A field centred at x 400 on the text line y 300, 200 wide.
class EditTest : public MenuScene {
protected:
    EditTest() : edit(&scene)
    {
        edit.Create(400, 300, 200, 10);
        // Set by hand so that the typing tests need no click first.
        edit.active = 1;
    }

    // A key stays down over any number of frames until Let releases it.
    void Hold(uint8_t code) { keys[code] = kKeyDownBit; }
    void Let(uint8_t code) { keys[code] = 0; }

    // What a German-like layout types for the held keys: Shift for capitals and "!" ":" "?",
    // AltGr + Q for "@".
    void Layout()
    {
        const bool shift = keys[kKeyLeftShift] || keys[kKeyRightShift];
        const bool altGr = keys[kKeyRightAlt] != 0;
        for (int code = 0; code < 256; ++code)
            keyChars[code] = 0;
        const struct {
            uint8_t code;
            char plain, shifted;
        } map[] = {{kKeyA, 'a', 'A'}, {kKeyB, 'b', 'B'}, {kKeyM, 'm', 'M'}, {kKeyE, 'e', 'E'},
                   {kKeyN, 'n', 'N'}, {kKeyU, 'u', 'U'}, {kKeyQ, 'q', 'Q'}, {kKey1, '1', '!'},
                   {kKeyPeriod, '.', ':'}, {kKeyMinus, '\\', '?'}, {kKey7, '7', '/'},
                   {kKeyGrave, '~', '~'}, {kKeyEnter, '\r', '\r'}, {kKeySpace, ' ', ' '}};
        for (const auto& m : map)
            keyChars[m.code] = shift ? m.shifted : m.plain;
        // Comes after the loop so that it overrides the plain or shifted Q.
        if (altGr)
            keyChars[kKeyQ] = '@';
    }

    void Frame()
    {
        // The order matters: the layout must see the keys of this frame before the field reads the
        // characters.
        Advance();
        Layout();
        edit.Update(&frame);
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    // A press and a release of one key, each its own frame.
    void Tap(uint8_t code)
    {
        Hold(code);
        Frame();
        // The frame without the key restarts the delay, so the next Tap counts as a fresh press
        // and types at once, even for the same key.
        Let(code);
        Frame();
    }

    CEdit edit;
};

// The delay timer falls from 10 below 0.5 at 1.0 per 0.02 s (16 frames of 0.0125 s); the rate
// timer, reset at each keystroke, idles one frame and then rises past 9.5 at 3.0 per 0.02 s
// (6 frames): at 60 frames a second a held key repeats every 7 frames, 0.0875 s of game time.
TEST_F(EditTest, AHeldKeyTypesAtOnceThenRepeatsAfterADelay)
{
    Hold(kKeyA);
    std::vector<int> typedAt;
    size_t length = 0;
    for (int i = 1; i <= 40; ++i) {
        Frame();
        if (edit.GetText().size() > length) {
            length = edit.GetText().size();
            typedAt.push_back(i);
        }
    }
    // The press types in frame 1, the delay adds 16 and each repeat 7 more: 17, 24, 31, 38. The
    // next would come at 45, after the loop.
    EXPECT_EQ(typedAt, (std::vector<int>{1, 17, 24, 31, 38}));
    EXPECT_EQ(edit.GetText(), std::string(length, 'a'));

    Let(kKeyA);
    Frame();
    EXPECT_FLOAT_EQ(edit.delayTimer.value, 10.0f) << "no key down: the delay starts afresh";
}

TEST_F(EditTest, WithTwoKeysHeldTheLowerCodeTakesTheRepeats)
{
    Hold(kKeyB);
    Frame();
    Hold(kKeyA);  // A's code is lower than B's
    Frame();
    // The new press types at once although B is still held.
    EXPECT_EQ(edit.GetText(), "ba");
    Frames(40);
    const std::string text = edit.GetText();
    EXPECT_GT(text.size(), 4u);
    EXPECT_EQ(text.substr(2), std::string(text.size() - 2, 'a'));
}

TEST_F(EditTest, ModifiersAloneTypeNothingAndStartNoDelay)
{
    for (uint8_t code : {kKeyLeftShift, kKeyRightShift, kKeyLeftControl, kKeyRightControl, kKeyLeftAlt, kKeyRightAlt})
        Hold(code);
    // Twenty frames outlast the 16-frame delay, so a repeat would have shown by now.
    Frames(20);
    EXPECT_EQ(edit.GetText(), "");
    EXPECT_FLOAT_EQ(edit.delayTimer.value, 10.0f);
}

TEST_F(EditTest, ShiftAndAltGrTypeWhatTheLayoutGives)
{
    Hold(kKeyLeftShift);
    Tap(kKeyA);
    Let(kKeyLeftShift);
    Tap(kKeyA);
    Hold(kKeyRightAlt);
    Tap(kKeyQ);
    Let(kKeyRightAlt);
    EXPECT_EQ(edit.GetText(), "Aa@");
}

TEST_F(EditTest, RefusesSeparatorsEnterAndWhatTheFontLacks)
{
    struct Case {
        const char* what;
        uint8_t code;
        bool shift;
    };
    const Case refused[] = {{"backslash", kKeyMinus, false}, {"slash", kKey7, true}, {"colon", kKeyPeriod, true},
                            {"exclamation mark", kKey1, true}, {"Enter", kKeyEnter, false},
                            {"not in the font", kKeyGrave, false}, {"question mark, not in the font", kKeyMinus, true}};
    for (const Case& c : refused) {
        if (c.shift)
            Hold(kKeyLeftShift);
        Tap(c.code);
        Let(kKeyLeftShift);
        EXPECT_EQ(edit.GetText(), "") << c.what;
    }
    // The period and 1 keys were refused above with Shift held. Accepting them plain shows that
    // the character decides, not the key.
    Tap(kKeyPeriod);
    Tap(kKeySpace);
    Tap(kKey1);
    EXPECT_EQ(edit.GetText(), ". 1");
}

TEST_F(EditTest, BackspaceTakesTheLastCharacterAndRepeats)
{
    edit.SetText("abcdefgh");
    Tap(kKeyBackspace);
    EXPECT_EQ(edit.GetText(), "abcdefg");
    Hold(kKeyBackspace);
    // Seven characters remain. At the pace of a held letter they go in frames 1, 17 and then every
    // 7th up to 52, and a further Backspace at 59 meets an empty text.
    Frames(60);
    EXPECT_EQ(edit.GetText(), "");
}

TEST_F(EditTest, TheLastAcceptedCharacterMayOverhangTheWidth)
{
    // Two characters measure 18, still under 25, so a third is taken and makes 27. The fourth is
    // refused because the text is already too wide.
    edit.width = 25;  // each character measures 9
    for (int i = 0; i < 5; ++i)
        Tap(kKeyA);
    EXPECT_EQ(edit.GetText(), "aaa");
    EXPECT_GT(edit.Caption().GetTextWidth(), 25.0f);
    Tap(kKeyBackspace);
    EXPECT_EQ(edit.GetText(), "aa") << "a full field still takes Backspace";
}

TEST_F(EditTest, TakesAtMostFifteenCharacters)
{
    // Fifteen characters measure 135, so the width can't be what stops the typing.
    edit.width = 1000;
    for (int i = 0; i < 20; ++i)
        Tap(i % 2 ? kKeyA : kKeyB);
    EXPECT_EQ(edit.GetText().size(), CEdit::kMaxLength);
}

TEST_F(EditTest, TypedTextStaysAsTypedWhatTheTextTableSays)
{
    TextTable["MENU"] = "Main menu";
    Hold(kKeyLeftShift);
    for (uint8_t code : {kKeyM, kKeyE, kKeyN, kKeyU})
        Tap(code);
    EXPECT_EQ(edit.GetText(), "MENU");
    // SetText looks its argument up in the text table, while typed characters are kept as they
    // are.
    edit.SetText("MENU");
    EXPECT_EQ(edit.GetText(), "Main menu") << "a preset is a key";
}

TEST_F(EditTest, AClickInsideFromTheTextLineDownActivatesOutsideDeactivates)
{
    struct Case {
        int x, y;
        int32_t active;
    };
    // The field reaches from x 300 to 500 and from y 300 to 320, and points exactly on these
    // borders count as outside.
    const Case cases[] = {{400, 301, 1}, {400, 299, 0}, {400, 300, 0}, {400, 319, 1}, {400, 320, 0},
                          {301, 310, 1}, {300, 310, 0}, {499, 310, 1}, {500, 310, 0}};
    for (const Case& c : cases) {
        Mouse(c.x, c.y, false);
        frame.leftClick = 1;
        Frame();
        // The click lasts a single frame; left set, it would also act in the hover checks below.
        frame.leftClick = 0;
        EXPECT_EQ(edit.active, c.active) << c.x << ", " << c.y;
        EXPECT_EQ(edit.Caret().visible, c.active);
    }
    Mouse(0, 0, false);
    Frame();
    EXPECT_EQ(edit.active, 0) << "only a click changes it";
    Mouse(400, 310, false);
    Frame();
    EXPECT_EQ(edit.active, 0);
}

TEST_F(EditTest, CaretFollowsTheTextAndBlinksEveryQuarterSecond)
{
    edit.SetText("ab");  // 18 wide
    Frame();
    // Centred text 18 wide starts at 400 - 9 = 391. The caret stands 2 past its end, 391 + 18 + 2
    // = 411, and 8 below the text line.
    EXPECT_EQ(edit.Caption().posX, 391.0f);
    EXPECT_EQ(edit.Caption().posY, 300.0f);
    EXPECT_EQ(edit.Caret().posX, 411.0f);
    EXPECT_EQ(edit.Caret().posY, 308.0f);
    // Frame adds one step itself, so it is taken off beforehand. 0.3 s lies in quarter 1, odd,
    // with the caret almost clear; 0.5 s begins quarter 2, even, with it almost opaque.
    frame.gameTime = 0.3f - kStep;  // the next frame: 0.3 s, an odd quarter
    Frame();
    EXPECT_EQ(edit.Caret().color >> 24, 2u);
    frame.gameTime = 0.5f - kStep;
    Frame();
    EXPECT_EQ(edit.Caret().color >> 24, 252u);
}

TEST_F(EditTest, DrawsCaptionAndCaretButNotItsOwnQuad)
{
    edit.SetText("ab");
    Frame();
    edit.Draw();
    // A third draw would be the field's own quad. Each glyph is two triangles, so "ab" makes four.
    ASSERT_EQ(device.draws().size(), 2u);
    EXPECT_EQ(device.draws()[0].primitiveCount, 4) << "two glyphs";
    EXPECT_EQ(device.draws()[1].primitiveCount, 2) << "the caret";
    EXPECT_EQ(device.draws()[0].Get(0, StageState::AddressU), static_cast<uint32_t>(TextureAddress::Wrap))
        << "the font sets its own addressing";
}

}  // namespace
