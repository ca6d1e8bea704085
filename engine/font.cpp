/*
 * Draws one line of text as a strip of textured quads, one per character, cut from a font picture.
 * Create loads the shared tables and records where each glyph starts in the picture; SetRawText
 * then finds the kerning marks for the new text. Measuring and drawing both go through DrawnWidth,
 * so GetTextWidth ends where Render's pen ends. Create has to come before measuring or drawing,
 * since the glyph maps are empty until then.
 */
#include "engine/font.h"

#include "engine/float_to_int.h"

#include <algorithm>
#include <vector>

#include "engine/font_tables.h"

namespace {

constexpr char kDigits[] = "1234567890";
// Parallel to kDigits, where the zero comes last: '0' has index 9 and width 16.
constexpr int32_t kDigitWidths[10] = {15, 16, 14, 15, 16, 15, 15, 14, 15, 16};
constexpr int32_t kBlankAdvance = 5;

// Glyphs of bytes 0x80..0xC0 keep their full width; all others give back one pixel.
bool Narrowed(char c)
{
    // The cast gives the same answer where plain char is unsigned; 0x80..0xC0 become -128..-64.
    return static_cast<int8_t>(c) > -64;
}

}  // namespace

CFont::CFont(CObjectManager* ownerManager) : CDrawedObject(ownerManager) {}

void CFont::BuildRegularGlyphMaps()
{
    // Glyphs start 2 pixels in and stand 4 apart: widths 10 and 12 put the first three at 2, 16
    // and 32.
    float x = 2.0f;
    // A last character without a width line is left out.
    const size_t count = std::min(FontChars.size(), FontWidths.size());
    for (size_t i = 0; i < count; ++i) {
        glyphIndex[FontChars[i]] = static_cast<int32_t>(i);
        glyphX[FontChars[i]] = x;
        x += static_cast<float>(FontWidths[i]) + 4.0f;
    }
}

void CFont::BuildNumberGlyphMaps()
{
    // Digits stand 1 pixel apart from the left edge: '1' at 0, '2' at 16, '3' at 33.
    float x = 0.0f;
    for (int32_t i = 0; i < 10; ++i) {
        glyphIndex[kDigits[i]] = i;
        glyphX[kDigits[i]] = x;
        x += static_cast<float>(kDigitWidths[i]) + 1.0f;
    }
}

bool CFont::Create(float x, float y, bool number, int32_t letterSpacing)
{
    // Must precede the map building, which reads the loaded characters and widths.
    LoadFontTables();
    spacing = static_cast<float>(letterSpacing);
    numberFace = number ? 1 : 0;
    glyphIndex.clear();
    glyphX.clear();
    if (numberFace)
        BuildNumberGlyphMaps();
    else
        BuildRegularGlyphMaps();
    const bool result = CDrawedObject::Create(numberFace ? kNumberPicture : kRegularPicture, 0.0f, 0.0f, 0);
    // Stored uncut here; the next Update makes the position whole.
    posX = x;
    posY = y;
    state = 0;
    color = 0xFFFFFFFFu;
    return result;
}

void CFont::SetText(const std::string& key)
{
    SetRawText(LookUpText(key));
}

void CFont::SetRawText(const std::string& raw)
{
    text = raw;
    // Marks are keyed by position in the old text, so they can't outlive it.
    kerningMarks.clear();
    const size_t pairs = std::min(FontPairs.size(), FontPairShifts.size());
    for (size_t p = 0; p < pairs; ++p) {
        const std::string& pair = FontPairs[p];
        if (pair.size() < 2)
            continue;
        // The mark sits on the pair's first character and so moves the second: pair "AV" in "WAVE"
        // marks position 1.
        const size_t at = text.find(pair.substr(0, 2));
        if (at != std::string::npos)
            kerningMarks[static_cast<int32_t>(at)] = FontPairShifts[p];
    }
}

int32_t CFont::GlyphWidth(char c) const
{
    // A character the face lacks measures and draws as its first glyph.
    auto it = glyphIndex.find(c);
    const int32_t index = it == glyphIndex.end() ? 0 : it->second;
    if (numberFace)
        return kDigitWidths[index];
    // With no widths loaded even index 0 is out of range, and the width is 0.
    return static_cast<size_t>(index) < FontWidths.size() ? FontWidths[static_cast<size_t>(index)] : 0;
}

int32_t CFont::KerningMark(size_t i) const
{
    auto it = kerningMarks.find(static_cast<int32_t>(i));
    return it == kerningMarks.end() ? 0 : it->second;
}

int32_t CFont::DrawnWidth(size_t i) const
{
    const char c = text[i];
    // A width of 10 with a kerning shift of -2 gives 7 for an ASCII letter: 10 - 2 - 1.
    int32_t k = KerningMark(i);
    if (Narrowed(c))
        k -= 1;
    return GlyphWidth(c) + k;
}

float CFont::Advance(size_t i) const
{
    // A blank ignores the spacing.
    if (text[i] == ' ')
        return static_cast<float>(kBlankAdvance);
    return spacing + static_cast<float>(DrawnWidth(i));
}

float CFont::GetTextWidth() const
{
    float width = 0.0f;
    for (size_t i = 0; i < text.size(); ++i)
        width += Advance(i);
    return width;
}

void CFont::SetPosition(float x, float y)
{
    posX = static_cast<float>(TruncateToInt32(x));
    posY = static_cast<float>(TruncateToInt32(y));
}

MessageRecord* CFont::Update(FrameInfo*)
{
    // The base update isn't called, so the clock, delta and the record's sender and ownerId are
    // left as they were.
    SetPosition(posX, posY);
    return &message;
}

bool CFont::Render()
{
    device->SetTextureStageState(0, StageState::AddressU, static_cast<uint32_t>(TextureAddress::Wrap));
    device->SetTextureStageState(0, StageState::AddressV, static_cast<uint32_t>(TextureAddress::Wrap));
    device->SetTextureStageState(0, StageState::MagFilter, static_cast<uint32_t>(TextureFilter::Point));
    device->SetTextureStageState(0, StageState::MinFilter, static_cast<uint32_t>(TextureFilter::Point));
    device->SetTextureStageState(0, StageState::MipFilter, static_cast<uint32_t>(TextureFilter::Point));
    if (text.empty())
        return true;

    const float glyphH = numberFace ? 20.0f : 24.0f;
    const float rowTop = numberFace ? 1.0f : (highlight ? 2.0f : 28.0f);
    // The strip runs on in the lower half past the right edge.
    const float stripW = static_cast<float>(textureRecord.textureWidth);
    const float halfH = static_cast<float>(textureRecord.textureHeight / 2);
    // Coordinates go through the sprite's texture matrix, which maps image to texture size.
    const float imageW = textureRecord.imageWidth ? static_cast<float>(textureRecord.imageWidth) : 1.0f;
    const float imageH = textureRecord.imageHeight ? static_cast<float>(textureRecord.imageHeight) : 1.0f;

    // Blanks keep their six zeroed vertices, which form triangles of no area; that way character i
    // stays at i * 6 and the triangle count is simply twice the length.
    std::vector<RenderVertex> vertices(text.size() * 6, RenderVertex{0.0f, 0.0f, 0.0f, 0u, 0.0f, 0.0f});
    float pen = 0.0f;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ') {
            pen += static_cast<float>(kBlankAdvance);
            continue;
        }
        pen += spacing;
        const float a = static_cast<float>(DrawnWidth(i));
        auto it = glyphX.find(c);
        float u0 = it == glyphX.end() ? 0.0f : it->second;
        float y0 = rowTop;
        // With a strip 1024 wide and 128 high, a glyph at 1100 is read from x = 1100 - 1023 = 77,
        // 64 rows further down.
        if (u0 > stripW) {
            u0 -= stripW - 1.0f;
            y0 += halfH;
        }
        // The quad is one pixel wider than the pen's move, which gives a narrowed glyph its full
        // width back; the texture span below grows by the same pixel, so nothing is stretched.
        const float left = pen, right = pen + a + 1.0f;
        // Local frame is y-up: the glyph's top lies H - 2 above the position, its foot 2 below.
        const float top = glyphH - 2.0f, bottom = -2.0f;
        const float uL = u0 / imageW, uR = (u0 + a + 1.0f) / imageW;
        const float vT = y0 / imageH, vB = (y0 + glyphH) / imageH;
        const RenderVertex tl{left, top, kDepth, color, uL, vT};
        const RenderVertex tr{right, top, kDepth, color, uR, vT};
        const RenderVertex br{right, bottom, kDepth, color, uR, vB};
        const RenderVertex bl{left, bottom, kDepth, color, uL, vB};
        RenderVertex* v = &vertices[i * 6];
        v[0] = tl;
        v[1] = tr;
        v[2] = br;
        v[3] = tl;
        v[4] = br;
        v[5] = bl;
        // Together with the spacing added before the quad, this equals Advance(i).
        pen += a;
    }
    device->DrawPrimitiveUP(PrimitiveType::TriangleList, static_cast<int>(text.size() * 2), vertices.data());
    return true;
}
