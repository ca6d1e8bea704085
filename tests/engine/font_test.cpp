#include <gtest/gtest.h>

#include <cmath>

#include "engine/font.h"
#include "engine/font_tables.h"
#include "engine/texture_manager.h"
#include "platform/recording_render_device.h"
#include "texture_test_pictures.h"

using namespace texture_test;

namespace {

// A small face: glyph x in the strip starts at 2 and steps by width + 4.
//   A: w 10, x 2     B: w 8, x 16     V: w 9, x 28     \xA9: w 11, x 41    \xE9: w 7, x 56
//   o: w 6, x 67 (past the 64-pixel picture: taken from the lower half at 67 - 63 = 4)
const char16_t kFontTable[] =
    u"WIDTH\nA\n10\nB\n8\nV\n9\n\u00A9\n11\n\u00E9\n7\no\n6\n"
    u"SOCHET\nAV\n-3\nVA\n2\nBo\n1\n";

class FontTest : public testing::Test {
protected:
    FontTest()
    {
        ResetFontTables();
        ReadFontTable(kFontTable);
        ReadTextTable(u"HELLO=AVA\nGREETING=B_o\n");
        FontTablesLoaded = 1;  // no file reads
        GetTextureManager()->SetDevice(&device);
        GetTextureManager()->SetFileReader([this](const std::string& n, std::vector<uint8_t>& b) { return files.Read(n, b); });
        files.files[CFont::kRegularPicture] = MakeSolidTga(64, 64, 0xFFFFFFFF);
        files.files[CFont::kNumberPicture] = MakeSolidTga(256, 32, 0xFFFFFFFF);
    }
    ~FontTest() override
    {
        GetTextureManager()->ReleaseAll();
        GetTextureManager()->SetDevice(nullptr);
        GetTextureManager()->SetFileReader({});
        ResetFontTables();
    }

    CFont& Make(bool numberFace = false, int spacing = 0)
    {
        fonts.push_back(std::make_unique<CFont>(nullptr));
        fonts.back()->Create(100.7f, 200.2f, numberFace, spacing);
        return *fonts.back();
    }

    const RecordedDraw* DrawOnce(CFont& font)
    {
        device.ClearRecords();
        EXPECT_TRUE(font.Draw());
        return device.draws().empty() ? nullptr : &device.draws().back();
    }

    RecordingRenderDevice device;
    FakeFiles files;
    std::vector<std::unique_ptr<CFont>> fonts;
};

TEST_F(FontTest, CreateKeepsThePositionAndTakesTheFacePicture)
{
    CFont& regular = Make();
    EXPECT_FLOAT_EQ(regular.posX, 100.7f);  // only SetPosition and Update cut it
    EXPECT_EQ(regular.textureName, CFont::kRegularPicture);
    EXPECT_EQ(regular.textureRecord.imageWidth, 64u);
    EXPECT_EQ(regular.color, 0xFFFFFFFFu);
    EXPECT_EQ(regular.GetText(), "");
    EXPECT_EQ(Make(true).textureName, CFont::kNumberPicture);

    regular.SetPosition(10.9f, -3.7f);
    EXPECT_EQ(regular.posX, 10.0f);
    EXPECT_EQ(regular.posY, -3.0f);
    regular.posX = 5.5f;
    EXPECT_EQ(regular.Update(nullptr), &regular.message);
    EXPECT_EQ(regular.posX, 5.0f);
    // Positions from files beyond 32 bits end at the limits; NaN at 0.
    regular.SetPosition(std::nanf(""), -1e12f);
    EXPECT_EQ(regular.posX, 0.0f);
    EXPECT_EQ(regular.posY, -2147483648.0f);
    regular.SetPosition(1e12f, INFINITY);
    EXPECT_EQ(regular.posX, 2147483648.0f);
    EXPECT_EQ(regular.posY, 2147483648.0f);
}

TEST_F(FontTest, WidthsFollowTheAdvanceRule)
{
    const struct {
        const char* text;
        int spacing;
        bool numberFace;
        float width;
    } cases[] = {
        {"", 0, false, 0.0f},
        {"AB", 2, false, 2 + (10 - 1) + 2 + (8 - 1)},
        {"A B", 3, false, 3 + 9 + 5 + 3 + 7},  // the blank ignores the spacing
        {" ", 7, false, 5},
        {"\xA9", 0, false, 11},  // 0x80..0xC0 are not narrowed
        {"\xE9", 0, false, 6},
        {"Z", 0, false, 9},  // unknown: measured as the first glyph
        {"10", 0, true, (15 - 1) + (16 - 1)},
        {"1 0", 1, true, 1 + 14 + 5 + 1 + 15},
    };
    for (const auto& c : cases) {
        CFont& font = Make(c.numberFace, c.spacing);
        font.SetText(c.text);
        EXPECT_FLOAT_EQ(font.GetTextWidth(), c.width) << '"' << c.text << '"';
    }
}

TEST_F(FontTest, TextComesFromTheTableOrIsTheKey)
{
    CFont& font = Make();
    font.SetText("HELLO");
    EXPECT_EQ(font.GetText(), "AVA");
    font.SetText("GREETING");
    EXPECT_EQ(font.GetText(), "B o");
    font.SetText("1234");
    EXPECT_EQ(font.GetText(), "1234");
}

TEST_F(FontTest, KerningMarksOnlyTheFirstOccurrence)
{
    CFont& font = Make();
    font.SetText("AVAV");
    // "AV" at 0 (-3), "VA" at 1 (+2); the second "AV" at 2 is not marked.
    EXPECT_EQ(font.kerningMarks, (std::map<int32_t, int32_t>{{0, -3}, {1, 2}}));
    EXPECT_FLOAT_EQ(font.GetTextWidth(), (10 - 1 - 3) + (9 - 1 + 2) + (10 - 1) + (9 - 1));

    font.SetText("BBB");
    EXPECT_TRUE(font.kerningMarks.empty());  // nothing left from the last text
}

TEST_F(FontTest, LaterPairAtTheSamePositionWins)
{
    ReadFontTable(u"SOCHET\nAV\n5\n");  // appended after the first table's pairs
    CFont& font = Make();
    font.SetText("AV");
    EXPECT_EQ(font.kerningMarks, (std::map<int32_t, int32_t>{{0, 5}}));
}

TEST_F(FontTest, RenderLaysGlyphQuadsAlongThePen)
{
    CFont& font = Make(false, 1);
    font.SetPosition(100, 200);
    font.SetText("A o");
    const RecordedDraw* draw = DrawOnce(font);
    ASSERT_NE(draw, nullptr);
    ASSERT_EQ(draw->primitiveCount, 6);
    ASSERT_EQ(draw->vertices.size(), 18u);
    EXPECT_EQ(draw->Get(0, StageState::MagFilter), static_cast<uint32_t>(TextureFilter::Point));
    EXPECT_EQ(draw->Get(0, StageState::MinFilter), static_cast<uint32_t>(TextureFilter::Point));

    // 'A': pen 1 .. 1 + 9 + 1; the local frame is y-up, from 22 above to 2 below the line.
    const RenderVertex& aTopLeft = draw->vertices[0];
    const RenderVertex& aBottomRight = draw->vertices[2];
    EXPECT_FLOAT_EQ(aTopLeft.x, 1.0f);
    EXPECT_FLOAT_EQ(aTopLeft.y, 22.0f);
    EXPECT_FLOAT_EQ(aBottomRight.x, 11.0f);
    EXPECT_FLOAT_EQ(aBottomRight.y, -2.0f);
    EXPECT_FLOAT_EQ(aTopLeft.u, 2.0f / 64.0f);
    EXPECT_FLOAT_EQ(aBottomRight.u, 12.0f / 64.0f);
    EXPECT_FLOAT_EQ(aTopLeft.v, 28.0f / 64.0f);
    EXPECT_FLOAT_EQ(aBottomRight.v, 52.0f / 64.0f);

    // The blank's quad stays degenerate at the origin.
    for (int i = 6; i < 12; ++i) {
        EXPECT_EQ(draw->vertices[i].x, 0.0f);
        EXPECT_EQ(draw->vertices[i].y, 0.0f);
    }

    // 'o' starts past the picture's width: lower half, x - (64 - 1).
    const RenderVertex& oTopLeft = draw->vertices[12];
    EXPECT_FLOAT_EQ(oTopLeft.x, 1 + 9 + 5 + 1);
    EXPECT_FLOAT_EQ(oTopLeft.u, 4.0f / 64.0f);
    EXPECT_FLOAT_EQ(oTopLeft.v, (28.0f + 32.0f) / 64.0f);
    EXPECT_FLOAT_EQ(draw->vertices[14].x, font.GetTextWidth() + 1.0f);
}

TEST_F(FontTest, HighlightPicksTheUpperRowOfTheRegularFaceOnly)
{
    CFont& regular = Make();
    regular.SetText("A");
    regular.SetHighlight(1);
    const RecordedDraw* draw = DrawOnce(regular);
    ASSERT_NE(draw, nullptr);
    EXPECT_FLOAT_EQ(draw->vertices[0].v, 2.0f / 64.0f);

    CFont& number = Make(true);
    number.SetText("0");
    number.SetHighlight(1);
    draw = DrawOnce(number);
    ASSERT_NE(draw, nullptr);
    // '0' is the tenth digit: x = sum of the nine widths before it + 9.
    EXPECT_FLOAT_EQ(draw->vertices[0].u, 144.0f / 256.0f);
    EXPECT_FLOAT_EQ(draw->vertices[0].v, 1.0f / 32.0f);
    EXPECT_FLOAT_EQ(draw->vertices[0].y, 18.0f);
    EXPECT_FLOAT_EQ(draw->vertices[2].u, (144.0f + 16.0f) / 256.0f);
}

TEST_F(FontTest, EmptyTextDrawsNothing)
{
    CFont& font = Make();
    EXPECT_EQ(DrawOnce(font), nullptr);
}

TEST_F(FontTest, ColourAndAlphaAreTheSprites)
{
    CFont& font = Make();
    font.SetText("AB");
    font.SetColor(0xFF336699);
    font.SetAlpha(0.5f);
    const RecordedDraw* draw = DrawOnce(font);
    ASSERT_NE(draw, nullptr);
    for (const RenderVertex& v : draw->vertices)
        EXPECT_EQ(v.color, 0x7F336699u);
}

TEST_F(FontTest, MissingTablesMeasureEverythingAsGlyphZero)
{
    ResetFontTables();
    FontTablesLoaded = 1;
    CFont& font = Make();
    font.SetText("AB");
    // No glyph table to index: width 0 for each, narrowed by one.
    EXPECT_FLOAT_EQ(font.GetTextWidth(), -2.0f);
}

}  // namespace
