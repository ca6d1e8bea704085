// A line of text in the running game against the generated glyph sheet: the generator's strip
// layout and the engine's reading of it must agree, also for glyphs of the sheet's lower half.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/application.h"
#include "engine/font.h"
#include "engine/font_tables.h"
#include "engine/object_factory.h"
#include "engine/object_manager.h"
#include "engine/texture_manager.h"
#include "platform/image_codec.h"
#include "tests/support/harness.h"
#include "tests/support/test_env.h"

namespace {

// Reads a file below the generated directory and decodes it as TGA. It returns false if either
// step fails, and a failed read never reaches the decoder.
bool LoadGenerated(const std::string& relative, DecodedImage& image)
{
    std::string bytes;
    return ormel_test::ReadFile(std::string(ORMEL_GEN_DIR) + "/" + relative, bytes) &&
           DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image, "tga");
}

int Channel(uint32_t argb, int shift)
{
    return static_cast<int>((argb >> shift) & 0xFF);
}

// Computes the colour expected when a sheet texel is blended by its alpha over the background,
// rounded to the nearest value. Texel 0x80FF0000 over black gives 255 * 128 / 255 = 128 in red.
// The result's alpha stays 0, since only the three colour channels are compared.
uint32_t BlendOver(uint32_t texel, uint32_t below)
{
    const float a = static_cast<float>(Channel(texel, 24)) / 255.0f;
    uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        const float c = static_cast<float>(Channel(texel, shift)) * a + static_cast<float>(Channel(below, shift)) * (1.0f - a);
        out |= static_cast<uint32_t>(c + 0.5f) << shift;
    }
    return out;
}

TEST(FontScreenTest, GlyphsOnScreenAreTheSheetsCells)
{
    DecodedImage sheet;
    ASSERT_TRUE(LoadGenerated("Graphics/Font_small.tga", sheet));
    GameHarness h;
    ASSERT_TRUE(h.Start({"--windowed"})) << h.Error();
    // Remembers whether this test set the device, so that the end of the test undoes only its own
    // change.
    const bool gaveDevice = !GetTextureManager()->GetDevice();
    if (gaveDevice)  // the application does not hand its device over yet
        GetTextureManager()->SetDevice(&h.Device());

    auto* font = dynamic_cast<CFont*>(h.App().GetObjectManager()->CreateObject(30, kTypeFont, 0, nullptr));
    ASSERT_NE(font, nullptr);
    // Spacing 3 keeps the glyph quads apart, so each screen pixel comes from one cell.
    font->Create(120.0f, 300.0f, false, 3);
    ASSERT_NE(font->texture, nullptr);
    ASSERT_EQ(font->textureRecord.imageWidth, static_cast<uint32_t>(sheet.width));
    // The tables came through the data file's UTF-16 copies of the sources.
    ASSERT_FALSE(FontChars.empty());
    EXPECT_EQ(FontChars.size(), FontWidths.size());
    EXPECT_FALSE(FontPairs.empty());
    EXPECT_EQ(LookUpText("BONUS UPGRADES"), "Bonus upgrades");

    for (uint8_t highlight : {0, 1}) {
        // The literal is split after \xDF because the following "e" is a hex digit and would
        // otherwise be read as part of the escape.
        font->SetText("Gr\xF6\xDF" "e \xE9t\xE9 Ormelund!");
        font->SetHighlight(highlight);
        std::vector<uint32_t> below, screen;
        ASSERT_TRUE(h.ReadPixelsWithout(*font, below, screen));

        long sum = 0, count = 0;
        int worst = 0, inked = 0;
        float pen = 0.0f;
        for (size_t i = 0; i < font->text.size(); ++i) {
            const char c = font->text[i];
            const float advance = font->Advance(i);
            // A blank has no cell to compare and only moves the pen.
            if (c == ' ') {
                pen += advance;
                continue;
            }
            // Takes the spacing out of the advance again. A glyph of width 10 without kerning
            // advances 10 - 1 + 3 = 12, so a is 9 and the loop below checks the 10 columns 0 to 9.
            const int a = static_cast<int>(advance - 3.0f);  // w + k
            int u0 = static_cast<int>(font->glyphX.at(c));
            int v0 = highlight ? 2 : 28;
            // The sheet is one long strip folded once. A start past the right edge lies in the
            // lower half, so on a sheet 64 wide a start of 67 becomes 67 - 63 = 4. A start equal
            // to the width is not moved.
            if (u0 > sheet.width) {
                u0 -= sheet.width - 1;
                v0 += sheet.height / 2;
            }
            // The spacing stands before the glyph, hence the 3 added to the pen.
            const int left = 120 + static_cast<int>(pen) + 3;
            // The cell is 24 rows high, from 22 above the text line at y 300 down to 2 below it:
            // screen rows 278 to 301.
            for (int dy = 0; dy < 24; ++dy)
                for (int dx = 0; dx <= a; ++dx) {
                    const int x = left + dx, y = 300 - 22 + dy;
                    const uint32_t texel = sheet.argb[static_cast<size_t>(v0 + dy) * sheet.width + static_cast<size_t>(u0 + dx)];
                    const size_t at = static_cast<size_t>(y) * 800 + static_cast<size_t>(x);
                    const uint32_t want = BlendOver(texel, below[at]);
                    // Counts texels that are more than half opaque, since an empty sheet would
                    // otherwise match the untouched background perfectly.
                    inked += Channel(texel, 24) > 128;
                    for (int shift : {16, 8, 0}) {
                        const int diff = std::abs(Channel(screen[at], shift) - Channel(want, shift));
                        sum += diff;
                        ++count;
                        worst = std::max(worst, diff);
                    }
                }
            pen += advance;
        }
        EXPECT_GT(inked, 500) << "the cells hold glyphs";
        // The mean catches a small shift spread over all glyphs, while the limit on the worst
        // channel catches a few wrong pixels that the mean would hide.
        EXPECT_LT(static_cast<double>(sum) / static_cast<double>(count), 1.0) << "highlight " << int(highlight);
        EXPECT_LE(worst, 6) << "highlight " << int(highlight);
    }
    // The objects go before the textures they use, and the device is taken back while the harness
    // that owns it still exists.
    if (gaveDevice) {
        h.App().GetObjectManager()->DeleteAllObjects();
        GetTextureManager()->ReleaseAll();
        GetTextureManager()->SetDevice(nullptr);
    }
}

}  // namespace
