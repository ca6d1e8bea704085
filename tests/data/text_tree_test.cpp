/*
 * Feeds the same text to the 8-bit and the UTF-16 tree reader and compares the nodes they return,
 * written out as strings by DumpAll. ReadNarrow and ReadWide hide the difference between the
 * readers, so a table case is an input and its expected dump. Further tests cover deep nesting,
 * damaged input, long words, missing files and the parsing of number words.
 */
#include "data/section_file.h"
#include "data/text_codec.h"
#include "data/text_file.h"
#include "data/text_tree_reader.h"
#include "tests/data/tree_dump.h"

#include <gtest/gtest.h>

using namespace data_test;

namespace {

std::string ReadNarrow(const std::u16string& input)
{
    // Characters that Windows-1252 lacks are already "?" when the reader sees them.
    CTextFile file = CTextFile::FromText(ToNarrowString(input));
    return DumpAll([&] { return file.ReadNode(); });
}

std::string ReadWide(const std::u16string& input)
{
    CSectionFile file = CSectionFile::FromText(input);
    return DumpAll([&] { return file.ReadBlock(); });
}

struct TreeCase {
    std::u16string input;
    std::string expected;
    // Empty means the same as expected. No real dump is empty, since the end of the file alone
    // gives "$".
    std::string wideExpected = {};  // where the UTF-16 reader differs
};

// Every case runs through the 8-bit reader, the UTF-16 reader, and the UTF-16 reader after a
// byte-order mark: the two UTF-16 runs agree, and agree with the 8-bit one unless the case says.
const TreeCase kTreeCases[] = {
    {u"*NODE_NAME \"Line01\"", "NODE_NAME('Line01') | $"},
    {u"*NAME \"Level  1\"\n", "NAME('Level 1' i1~'Level 1') | $"},
    {u"*SHAPE_VERTEX_KNOT 0 1.5 -2.25", "SHAPE_VERTEX_KNOT(i0 f1.5 f-2.25) | $"},
    {u"*COUNT 12 x 3", "COUNT(i12 i3) | $"},
    {u"*Q .5 +5 1e5 7abc - 1.5e3 5.", "Q(i1 i7 i0 f1500 f5) | $"},
    {u"*A 1\r\n*B 2\r\n", "A(i1) | B(i2) | $"},
    // A lone key swallows the next line in an 8-bit file; in a UTF-16 file it has no values.
    {u"*KEY\n*NEXT 5\n*AFTER 6", "KEY(i5) | AFTER(i6) | $", "KEY() | NEXT(i5) | AFTER(i6) | $"},
    {u"*A {\n*B 1\n*C  \t\n}\n*D 2", "A({B(i1)} {C()} {D(i2)}) | $", "A({B(i1)} {C()}) | D(i2) | $"},
    {u"*SHAPEOBJECT {\n *A 1\n\t*B 2\n *C \"c\"\n}\n*AFTER 1",
        "SHAPEOBJECT({A(i1)} {B(i2)} {C('c')}) | AFTER(i1) | $"},
    {u"*A {\n*B {\n*C 1\n}\n}\n", "A({B({C(i1)})}) | $"},
    {u"*A {\n}\n*B 1", "A() | B(i1) | $"},
    // A "}" among a node's values is a dropped word; it closes a block only where a node could start.
    {u"*A {\n*B 1 }\n*C 2\n}\n*D 3", "A({B(i1)} {C(i2)}) | D(i3) | $"},
    {u"}\n*A 1", "} | A(i1) | $"},
    {u"note *A 1 more words\ntext *B 2", "A(i1) | B(i2) | $"},
    {u"*E \" \n*F 1", "E('') | F(i1) | $"},
    {u"*S \"a\"\t\"b c\" 4", "S('a' 'b c' i4) | $"},
    {u"*TEXT \"Gr\u00FC\u00DFe  aus\" \u20AC", "TEXT('Gr\xFC\xDF" "e aus') | $"},
    {u"*T\u4E2D 1 \u4E2D", "T?(i1) | $"},
    {u"*H 99999999999 -99999999999 1.0e999 -1.0e999 1.0e-999",
        "H(i2147483647 i-2147483648 f3.40282e+38 f-3.40282e+38 f0) | $"},
    // Malformed input ends where the text ends.
    {u"*S \"abc def", "S('abc def') | $"},
    {u"*A {\n*B 1\n", "A({B(i1)}) | $"},
    {u"*A {", "A() | $"},
    {u"*", "() | $"},
    {u"", "$"},
    {u"no nodes at all", "$"},
};

// In the table a word is a number if it starts with a digit or a minus sign, and a dot makes it a
// float: "1e5" gives i1 and "1.5e3" f1500, while ".5" and "+5" are dropped. Quoted words are
// joined by single spaces, and a last word that is a number adds an entry of its own: "Level  1"
// gives 'Level 1' and then i1~'Level 1'.
TEST(TextTree, BothReadersAgreeOnEveryCase)
{
    for (const TreeCase& c : kTreeCases) {
        SCOPED_TRACE(Utf16ToUtf8(c.input));
        const std::string& wide = c.wideExpected.empty() ? c.expected : c.wideExpected;
        EXPECT_EQ(ReadNarrow(c.input), c.expected);
        EXPECT_EQ(ReadWide(c.input), wide);
        EXPECT_EQ(ReadWide(u"\xFEFF" + c.input), wide);
    }
}

TEST(TextTree, DeepNestingAndLongGarbageEnd)
{
    std::u16string deep;
    for (int i = 0; i < 20000; ++i)
        deep += u"*A {\n";
    std::string result = ReadNarrow(deep);
    EXPECT_EQ(result.substr(result.size() - 1), "$");
    // Cutting at the narrow dump's length leaves "$" just when the wide dump is equally long.
    EXPECT_EQ(ReadWide(deep).substr(result.size() - 1), "$");

    std::u16string closers(5000, u'}');
    // DumpAll gives up after 1000 nodes, so a reader that returned each of the 5000 closers as a
    // node would show "<no end>".
    EXPECT_EQ(ReadNarrow(u"*A {\n" + closers).find("<no end>"), std::string::npos);

    std::u16string quotes = u"*Q";
    for (int i = 0; i < 5000; ++i)
        quotes += u" \"x";
    EXPECT_EQ(ReadNarrow(quotes).substr(0, 4), "Q('x");
}

TEST(TextTree, LongWordsStayWhole)
{
    // Longer than a 256-character buffer; the two quoted words together make 601 characters with
    // their space.
    const std::u16string word(300, u'w');
    const std::string narrow(300, 'w');
    const std::u16string input = u"*" + word + u" \"" + word + u" " + word + u"\"";
    const std::string expected = narrow + "('" + narrow + " " + narrow + "') | $";
    EXPECT_EQ(ReadNarrow(input), expected);
    EXPECT_EQ(ReadWide(input), expected);
}

TEST(TextTree, MissingFilesReadAsEmpty)
{
    // Reading without a look at IsOpened is allowed: a file that did not open gives the end node
    // at once.
    CTextFile text("Gonfig\\does-not-exist.txt");
    EXPECT_FALSE(text.IsOpened());
    EXPECT_TRUE(text.ReadNode().endOfFile);
    CSectionFile section("Gonfig\\does-not-exist.txt");
    EXPECT_FALSE(section.IsOpened());
    EXPECT_TRUE(section.ReadBlock().endOfFile);
}

TEST(TextTree, NumberWords)
{
    // Parsing stops at the first character that does not fit, and values out of range are held at
    // the nearest end of int32_t. The smallest value is written as a subtraction because
    // 2147483648 does not fit an int.
    const std::pair<const char*, int32_t> ints[] = {
        {"7abc", 7}, {"-", 0}, {"-12", -12}, {"1e5", 1}, {"2147483647", 2147483647}, {"2147483648", 2147483647},
        {"-2147483648", -2147483647 - 1}, {"123456789012345678901234567890", 2147483647},
    };
    for (const auto& [word, value] : ints)
        EXPECT_EQ(ParseIntWord(word), value) << word;
    // "1.2.3" stops at its second dot. The comparison is exact, but -0.0 equals 0.0, so the sign
    // of zero is not checked.
    const std::pair<const char*, float> floats[] = {
        {"1.5", 1.5f}, {"-.5", -0.5f}, {"2.5x", 2.5f}, {"1.2.3", 1.2f}, {"-.", 0.0f}, {"1.5e3", 1500.0f},
        {"0.1", 0.1f}, {"-0.0", 0.0f},
    };
    for (const auto& [word, value] : floats)
        EXPECT_EQ(ParseFloatWord(word), value) << word;
}

}  // namespace
