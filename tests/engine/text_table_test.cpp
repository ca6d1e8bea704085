/*
 * Checks the parsers that fill the global text and font tables, and the lookup that reads texts
 * back. Most tests feed a small UTF-16 source to a reader and compare the tables or LookUpText
 * results with values worked out by hand; the last one parses a text source from the project tree.
 * As the tables are global, the fixture empties them around each test.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "data/text_codec.h"
#include "engine/font_tables.h"

namespace {

// Resetting on both sides keeps entries from leaking in from earlier tests or out to later ones.
class TextTableTest : public testing::Test {
protected:
    TextTableTest() { ResetFontTables(); }
    ~TextTableTest() override { ResetFontTables(); }
};

TEST_F(TextTableTest, KeysAndTextsReadBlanksForUnderscores)
{
    ReadTextTable(u"BONUS_UPGRADES=Bonus_upgrades\n"
                  u"X=Y=Z\n"
                  u"no equals sign here\n"
                  u"TWICE=first\n"
                  u"TWICE=second\n"
                  u"EMPTY=\n"
                  u"CAF\u00C9=Caf\u00E9 \u20AC\n"
                  u"LAST=no line feed");
    const struct {
        const char* key;
        const char* shown;
    } cases[] = {
        {"BONUS UPGRADES", "Bonus upgrades"},
        {"BONUS_UPGRADES", "BONUS_UPGRADES"},  // absent: shown as the key, underscore and all
        {"X", "Y=Z"},
        {"TWICE", "second"},
        {"EMPTY", ""},
        {"CAF\xC9", "Caf\xE9 \x80"},  // converted to Windows-1252
        {"LAST", "no line feed"},
        {"no equals sign here", "no equals sign here"},
        {"17", "17"},
    };
    // Only the first equals sign splits a line, so X maps to Y=Z. The lookup does not convert its
    // key, which is why the form with an underscore finds nothing.
    for (const auto& c : cases)
        EXPECT_EQ(LookUpText(c.key), c.shown) << c.key;
    // Eight lines give six entries: the line without an equals sign adds none, and the second
    // TWICE replaces the first.
    EXPECT_EQ(TextTable.size(), 6u);
}

TEST_F(TextTableTest, KeysAreCaseSensitiveAndCarriageReturnsStay)
{
    ReadTextTable(u"OK=Okay\r\nok=lower\n");
    // Lines end at the line feed alone, so the carriage return stays as the last character of the
    // text.
    EXPECT_EQ(LookUpText("OK"), "Okay\r");
    EXPECT_EQ(LookUpText("ok"), "lower");
    EXPECT_EQ(LookUpText("Ok"), "Ok");
}

TEST_F(TextTableTest, LongTextsAreKeptWhole)
{
    const std::string text(300, 'x');
    ReadTextTable(u"HELP=" + std::u16string(text.begin(), text.end()) + u"\n");
    EXPECT_EQ(LookUpText("HELP"), text);
}

TEST_F(TextTableTest, FontTableAlternatesAcrossSectionWords)
{
    // The glyph-line/number-line alternation runs on across "SOCHET": the pair "AV" lands on a
    // first line only because the glyph section ended on a number line.
    ReadFontTable(u"WIDTH\nA\n13\nB\n12\n\n7\nSOCHET\nAV\n-3\nTo\n-1\nX\n");
    // The empty line before 7 is a glyph line; it is stored as a zero character with width 7 and
    // not skipped, which would shift the alternation.
    EXPECT_EQ(FontChars, (std::vector<char>{'A', 'B', '\0'}));
    EXPECT_EQ(FontWidths, (std::vector<int8_t>{13, 12, 7}));
    EXPECT_EQ(FontPairs, (std::vector<std::string>{"AV", "To", "X"}));
    EXPECT_EQ(FontPairShifts, (std::vector<int32_t>{-3, -1}));  // "X" has no adjustment
}

TEST_F(TextTableTest, FontNumbersReadLikeAtoi)
{
    ReadFontTable(u"a\n  12px\nb\nwide\nc\n-4\nd\n300\n");
    // Leading blanks are skipped and reading stops at the first non-digit; a line with no number
    // gives 0. Widths are 8 bits wide, so 300 is stored as 44.
    EXPECT_EQ(FontWidths, (std::vector<int8_t>{12, 0, -4, static_cast<int8_t>(300)}));
}

TEST_F(TextTableTest, ShippedTablesParse)
{
    // The sources under content/ are UTF-8; the data file stores them as UTF-16.
    for (const char* name : {"/content/data/Gonfig/texts.tex"}) {
        FILE* f = std::fopen((std::string(ORMEL_SOURCE_DIR) + name).c_str(), "rb");
        ASSERT_NE(f, nullptr) << name;
        std::string bytes;
        char buffer[4096];
        size_t n;
        // The bytes are gathered whole before conversion, since a UTF-8 character may be split
        // between two reads of the buffer.
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            bytes.append(buffer, n);
        std::fclose(f);
        ReadTextTable(Utf8ToUtf16(bytes));
    }
    EXPECT_EQ(LookUpText("BONUS UPGRADES"), "Bonus upgrades");
    EXPECT_EQ(LookUpText("SHOTS "), "Shots: ");
    EXPECT_EQ(LookUpText("CAPTION"), "");
}

}  // namespace
