// The generated regular face as the engine reads it: every Windows-1252 character it can show,
// and no glyph cut by the sheet's right edge (a glyph is taken from the lower half only when
// its start lies past the edge).
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "data/text_codec.h"
#include "engine/font_tables.h"
#include "platform/image_codec.h"
#include "tests/support/test_env.h"

namespace {

std::string ReadGenerated(const std::string& relative)
{
    return ormel_test::ReadFile(std::string(ORMEL_GEN_DIR) + "/" + relative);
}

TEST(FontSheetTest, GeneratedTableFitsTheSheet)
{
    const std::string table = ReadGenerated("Gonfig/font.txt");
    const std::string sheetFile = ReadGenerated("Graphics/Font_small.tga");
    ASSERT_FALSE(table.empty());
    DecodedImage sheet;
    ASSERT_TRUE(DecodeImage(reinterpret_cast<const uint8_t*>(sheetFile.data()), sheetFile.size(), sheet, "tga"));

    ResetFontTables();
    ReadFontTable(Utf8ToUtf16(table));
    ASSERT_EQ(FontChars.size(), FontWidths.size());
    ASSERT_EQ(FontPairs.size(), FontPairShifts.size());

    std::set<unsigned char> chars;
    int x = 2;
    for (size_t i = 0; i < FontChars.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(FontChars[i]);
        EXPECT_TRUE(chars.insert(c).second) << "twice: " << int(c);
        const int w = FontWidths[i];
        EXPECT_GT(w, 0) << int(c);
        // Drawn quads reach w + 1 pixels for the unnarrowed bytes 0x80..0xC0.
        const int reach = x + w + 1;
        if (x <= sheet.width) {
            EXPECT_LE(reach, sheet.width) << "cut by the edge: " << int(c);
        } else {
            EXPECT_LE(x - (sheet.width - 1) + w + 1, sheet.width) << "past the lower half: " << int(c);
        }
        x += w + 4;
    }
    for (int c = 0x20; c <= 0xFF; ++c) {
        const bool undefined = c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
        EXPECT_TRUE(undefined || chars.count(static_cast<unsigned char>(c))) << "missing: " << c;
    }
    for (const std::string& pair : FontPairs)
        EXPECT_EQ(pair.size(), 2u);
    ResetFontTables();
}

}  // namespace
