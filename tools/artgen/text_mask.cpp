/*
 * Renders text and single glyphs through SDL_ttf into coverage masks that remember where the pen's
 * start on the baseline lies. Both renderers hand their surface to one converter, which reads the
 * coverage out of the alpha channel. The trimmer then cuts empty borders and moves the origin by
 * the same amount, so a caller can place a mask the same way before and after. The two character
 * helpers are independent of the masks: one encodes a code point as UTF-8, the other maps a
 * Windows-1252 byte to Unicode.
 */
#include "text_mask.h"

#include <algorithm>

namespace {

// Takes ownership of the surface and frees it on each path. A failed render (null) or a failed
// conversion gives an empty mask with both origins at 0.
TextMask FromSurface(SDL_Surface* s, int originX, int baselineY) {
    TextMask t;
    if (!s) return t;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!argb) return t;
    t.mask = Mask(argb->w, argb->h);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        // Blended text carries its coverage in alpha, the top byte of ARGB8888.
        for (int x = 0; x < argb->w; ++x) t.mask.Ref(x, y) = float(row[x] >> 24) / 255.0f;
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    t.originX = originX;
    t.baselineY = baselineY;
    return t;
}

}  // namespace

TextMask RenderGlyphMask(TTF_Font* font, uint32_t codepoint) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(font, codepoint, &minx, &maxx, &miny, &maxy, &advance);
    SDL_Color white{255, 255, 255, 255};
    // The renderer shifts a glyph with a negative left bearing so that its ink starts at 0.
    return FromSurface(TTF_RenderGlyph32_Blended(font, codepoint, white), std::max(0, -minx), TTF_FontAscent(font));
}

TextMask RenderTextMask(TTF_Font* font, const std::string& utf8) {
    SDL_Color white{255, 255, 255, 255};
    return FromSurface(TTF_RenderUTF8_Blended(font, utf8.c_str(), white), 0, TTF_FontAscent(font));
}

TextMask Trimmed(const TextMask& t) {
    int x0 = t.mask.width, y0 = t.mask.height, x1 = -1, y1 = -1;
    for (int y = 0; y < t.mask.height; ++y)
        for (int x = 0; x < t.mask.width; ++x)
            if (t.mask.At(x, y) > 0.0f) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    TextMask out;
    // x1 is still -1 when no pixel had ink, as for a space; the mask stays empty but the origin is
    // kept.
    if (x1 < 0) {
        out.originX = t.originX;
        out.baselineY = t.baselineY;
        return out;
    }
    out.mask = Mask(x1 - x0 + 1, y1 - y0 + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) out.mask.Ref(x - x0, y - y0) = t.mask.At(x, y);
    // With the first ink in column 4, an originX of 6 becomes 2; it may turn negative.
    out.originX = t.originX - x0;
    out.baselineY = t.baselineY - y0;
    return out;
}

// U+20AC takes the three-byte branch and gives E2 82 AC.
std::string Utf8(uint32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += char(cp);
    } else if (cp < 0x800) {
        s += char(0xC0 | (cp >> 6));
        s += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += char(0xE0 | (cp >> 12));
        s += char(0x80 | ((cp >> 6) & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    } else {
        s += char(0xF0 | (cp >> 18));
        s += char(0x80 | ((cp >> 12) & 0x3F));
        s += char(0x80 | ((cp >> 6) & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    }
    return s;
}

uint32_t Cp1252ToUnicode(uint8_t byte) {
    static const uint16_t high[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    if (byte >= 0x80 && byte < 0xA0) return high[byte - 0x80];
    return byte;
}
