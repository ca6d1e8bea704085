/*
 * Checks the narrow and wide text streams, the caption and title made from a text file, and the
 * conversions between Windows-1252, UTF-16 and UTF-8. The fixture's tests go through a real packed
 * file: Use builds a tree with one stream, writes it and opens it, and TearDown closes it. The
 * remaining tests work on text in memory and need no data file.
 */
#include "data/caption.h"
#include "data/packed_file.h"
#include "data/str_stream.h"
#include "data/text_codec.h"
#include "data/wstr_stream.h"
#include "tests/data/packed_fixture.h"

#include <gtest/gtest.h>

using namespace data_test;

namespace {

class TextStreamTest : public ::testing::Test {
protected:
    void TearDown() override { ClosePackedDataFile(); }

    // A test that calls this in a loop closes the data file at the end of each round.
    void Use(const std::string& path, std::vector<uint8_t> bytes)
    {
        CompoundTreeNode root;
        AddStream(&root, path, std::move(bytes));
        UsePackedData(root);
    }
};

TEST_F(TextStreamTest, NarrowTextEndsAtZeroByteAndSurvivesClose)
{
    // The length 13 counts the zero byte and the "three" after it; without it the string would end
    // at "two" and the zero would go untested.
    Use("Gonfig/t.txt", Bytes(std::string("one two\0three", 13)));
    CStrStream stream("gonfig\\T.TXT");
    ASSERT_TRUE(stream.IsOpen());
    // The words below are read after this, so the stream must keep its text when it closes.
    stream.Close();
    EXPECT_FALSE(stream.IsOpen());
    std::string a, b, c;
    stream >> a >> b;
    EXPECT_EQ(a, "one");
    EXPECT_EQ(b, "two");
    EXPECT_FALSE(stream >> c);
}

TEST_F(TextStreamTest, MissingFileLeavesStreamsClosed)
{
    // Some other file is packed, so the data file is open and just the name is missing.
    Use("Gonfig/t.txt", Bytes("x"));
    EXPECT_FALSE(CStrStream("Gonfig\\none.txt").IsOpen());
    EXPECT_FALSE(CWStrStream("Gonfig\\none.txt").IsOpen());
    EXPECT_EQ(ReadCaption(), u" ");
    EXPECT_EQ(ReadWindowTitle(), "");
}

struct WideCase {
    std::vector<uint8_t> bytes;
    std::u16string text;
};

TEST_F(TextStreamTest, WideText)
{
    // In the fourth case the bytes AC 20 give 0x20AC, and 3D D8 00 DE give the surrogate pair D83D
    // DE00, which is U+1F600. The last case shows that an empty stream still opens.
    const WideCase cases[] = {
        {Utf16LeBytes(u"ab", true), u"\xFEFF" u"ab"},          // the byte-order mark stays
        {{'a', 0, 'b', 0, 'c'}, u"ab"},                         // an odd last byte is dropped
        {{'a', 0, 0, 0, 'b', 0}, u"a"},                         // the text ends at a zero character
        {{0xAC, 0x20, 0x3D, 0xD8, 0x00, 0xDE}, u"\u20AC\U0001F600"},
        {{}, u""},
    };
    for (const WideCase& c : cases) {
        Use("Gonfig/w.txt", c.bytes);
        CWStrStream stream("Gonfig\\w.txt");
        ASSERT_TRUE(stream.IsOpen());
        EXPECT_EQ(stream.Text(), c.text);
        ClosePackedDataFile();
    }
}

TEST(WideStream, LinesAndWords)
{
    CWStrStream stream;
    stream.OpenText(u"  first word\r\n\tsecond\n");
    std::u16string word;
    // ReadWord skips white space before the word and leaves what follows it, so the next GetLine
    // starts with the space after "first".
    ASSERT_TRUE(stream.ReadWord(&word));
    EXPECT_EQ(word, u"first");
    std::u16string line;
    ASSERT_TRUE(stream.GetLine(&line));
    EXPECT_EQ(line, u" word\r");  // the carriage return stays in the line
    ASSERT_TRUE(stream.ReadWord(&word));
    EXPECT_EQ(word, u"second");
    // One line break is left here; skipping it reaches the end, so the read fails and Get returns
    // kEnd.
    EXPECT_FALSE(stream.ReadWord(&word));
    EXPECT_EQ(stream.Get(), CWStrStream::kEnd);
}

TEST_F(TextStreamTest, CaptionAndTitle)
{
    struct CaptionCase {
        std::u16string file;
        std::u16string caption;
        std::string title;
    };
    // In the caption each line feed becomes a space and one more is added at the end, so "A\nB\n"
    // gives "A B" and two spaces. The title is UTF-8, without the mark, the carriage returns and
    // the spaces at the end.
    const CaptionCase cases[] = {
        {u"A\nB\n", u"A B  ", "A B"},
        {u"Ormelund", u"Ormelund ", "Ormelund"},
        {u"\xFEFF" u"Ormelund", u"\xFEFF" u"Ormelund ", "Ormelund"},  // the mark stays in the caption
        {u"Gro\u00DF\r\nZwei\r\n", u"Gro\u00DF\r Zwei\r  ", "Gro\xC3\x9F Zwei"},
        {u"", u" ", ""},
    };
    for (const CaptionCase& c : cases) {
        Use("Gonfig/caption.txt", Utf16LeBytes(c.file, false));
        EXPECT_EQ(ReadCaption(), c.caption);
        EXPECT_EQ(ReadWindowTitle(), c.title);
        ClosePackedDataFile();
    }
}

TEST(Windows1252, EveryByteAndTheSpecialRange)
{
    // The last five bytes have no character in Windows-1252 and map to the code of the same value,
    // which lets the full round trip below hold.
    const std::pair<unsigned char, char16_t> table[] = {
        {0x80, 0x20AC}, {0x82, 0x201A}, {0x83, 0x0192}, {0x84, 0x201E}, {0x85, 0x2026}, {0x86, 0x2020},
        {0x87, 0x2021}, {0x88, 0x02C6}, {0x89, 0x2030}, {0x8A, 0x0160}, {0x8B, 0x2039}, {0x8C, 0x0152},
        {0x8E, 0x017D}, {0x91, 0x2018}, {0x92, 0x2019}, {0x93, 0x201C}, {0x94, 0x201D}, {0x95, 0x2022},
        {0x96, 0x2013}, {0x97, 0x2014}, {0x98, 0x02DC}, {0x99, 0x2122}, {0x9A, 0x0161}, {0x9B, 0x203A},
        {0x9C, 0x0153}, {0x9E, 0x017E}, {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xC4, 0x00C4}, {0xDF, 0x00DF},
        {0xFF, 0x00FF}, {0x81, 0x0081}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x9D, 0x009D},
    };
    for (const auto& [byte, unit] : table) {
        EXPECT_EQ(ToWideString(std::string(1, static_cast<char>(byte))), std::u16string(1, unit)) << int(byte);
        EXPECT_EQ(ToNarrowString(std::u16string(1, unit)), std::string(1, static_cast<char>(byte))) << int(byte);
    }
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(ToNarrowString(ToWideString(all)), all);
    // One '?' per character that 1252 lacks, a surrogate pair included.
    EXPECT_EQ(ToNarrowString(u"a\u4E2D\U0001F600\xD800z\u0100"), "a???z?");
    char small[4];
    // Four bytes hold three characters and the closing zero, so the word is cut after the third.
    EXPECT_STREQ(ToNarrowBuffer(u"Gr\u00FC\u00DFe", small, sizeof small), "Gr\xFC");
}

TEST(Utf8, RoundTripsAndRepairs)
{
    const std::u16string text = u"Gr\u00F6\u00DFe \u20AC \U0001F600";
    EXPECT_EQ(Utf16ToUtf8(text), "Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x98\x80");
    EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(text)), text);
    // A lone surrogate has no UTF-8 form and becomes U+FFFD, the bytes EF BF BD.
    EXPECT_EQ(Utf16ToUtf8(u"a\xDC00"), "a\xEF\xBF\xBD");
    // Each bad byte gives its own U+FFFD, even in a sequence cut short: E2 82 gives two, not one.
    const std::pair<std::string, std::u16string> broken[] = {
        {"a\xFFz", u"a\uFFFDz"},
        {"\xC0\xAF", u"\uFFFD\uFFFD"},           // overlong
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"}, // an encoded surrogate
        {"\xE2\x82", u"\uFFFD\uFFFD"},           // cut short
    };
    for (const auto& [in, out] : broken) {
        EXPECT_EQ(Utf8ToUtf16(in), out);
        EXPECT_FALSE(IsValidUtf8(in));
    }
    EXPECT_TRUE(IsValidUtf8(Utf16ToUtf8(text)));
}

}  // namespace
