// The regular face (Graphics/Font_small.tga + Gonfig/font.txt) and the number face
// (Graphics/Font_Number.gif).
//
// Regular face layout as the game reads it: glyphs side by side from x = 2, 4 pixels apart;
// highlighted row at y = 2, normal row at y = 28, 24 pixels each; past the right edge the strip
// continues in the lower half at x - (width - 1).
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "art.h"
#include "canvas.h"
#include "text_mask.h"

namespace {

constexpr int kSheetWidth = 2048;
constexpr int kSheetHeight = 128;
constexpr int kRowHeight = 24;
constexpr int kHighlightRowY = 2;
constexpr int kNormalRowY = 28;
constexpr int kBaseline = 18;  // inside a row
constexpr int kGlyphGap = 4;
constexpr int kFirstGlyphX = 2;
constexpr int kFontPixels = 17;

struct Glyph {
    uint8_t code = 0;
    int width = 0;
    TextMask ink;  // trimmed
    int inkLeft = 0;
};

// The game narrows every glyph but those of bytes 0x80..0xC0 by one pixel when it advances.
bool Narrowed(uint8_t code) { return int8_t(code) > -64; }

Glyph MeasureGlyph(TTF_Font* font, uint8_t code) {
    Glyph g;
    g.code = code;
    uint32_t cp = Cp1252ToUnicode(code);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance);
    if (code == ' ') {
        g.width = 5;
        return g;
    }
    g.ink = Trimmed(RenderGlyphMask(font, cp));
    // One pixel of room for the outline on the left, one more pixel of advance for it.
    int origin = std::max(1, 1 - minx);
    g.inkLeft = origin - g.ink.originX;
    int width = advance + (Narrowed(code) ? 2 : 1);
    int inkRight = g.inkLeft + g.ink.mask.width + 1;
    g.width = std::max(width, inkRight + (Narrowed(code) ? 0 : -1));
    return g;
}

using RowStyle = std::function<void(Canvas&, const Glyph&, int x, int rowY)>;

Rgba VerticalRamp(int y, int rowY, const Rgba& top, const Rgba& bottom) {
    float t = std::clamp(float(y - rowY - 4) / float(kBaseline - 4), 0.0f, 1.0f);
    return Lerp(top, bottom, t);
}

void DrawStyledGlyph(Canvas& sheet, const Glyph& g, int x, int rowY, const Rgba& top, const Rgba& bottom,
                     const Rgba& outline, const Rgba* glow) {
    if (g.ink.mask.width == 0) return;
    // Work in a padded local mask so the outline and glow have room.
    const int pad = 3;
    Mask ink(g.ink.mask.width + 2 * pad, g.ink.mask.height + 2 * pad);
    for (int y = 0; y < g.ink.mask.height; ++y)
        for (int xx = 0; xx < g.ink.mask.width; ++xx) ink.Ref(xx + pad, y + pad) = g.ink.mask.At(xx, y);
    int ox = x + g.inkLeft - pad;
    int oy = rowY + kBaseline - g.ink.baselineY - pad;

    // Clip everything to the glyph's own cell: neighbours must not bleed into it.
    Canvas cell(g.width, kRowHeight);
    auto local = [&](const Mask& m, auto colour, bool light) {
        for (int y = 0; y < m.height; ++y)
            for (int xx = 0; xx < m.width; ++xx) {
                int cx = ox + xx - x, cy = oy + y - rowY;
                float c = m.At(xx, y);
                if (c <= 0 || cx < 0 || cy < 0 || cx >= cell.Width() || cy >= cell.Height()) continue;
                if (light)
                    cell.AddLight(cx, cy, colour(oy + y), c);
                else
                    cell.Blend(cx, cy, colour(oy + y), c);
            }
    };
    Mask ring = Dilated(ink, 1.0f);
    if (glow) local(Blurred(Dilated(ink, 1.5f), 1, 2), [&](int) { return *glow; }, false);
    local(Shifted(ring, 1, 1), [](int) { return Rgba{0, 0, 0, 0.45f}; }, false);
    local(ring, [&](int) { return outline; }, false);
    local(ink, [&](int y) { return VerticalRamp(y, rowY, top, bottom); }, false);
    for (int y = 0; y < cell.Height(); ++y)
        for (int xx = 0; xx < cell.Width(); ++xx) {
            const Rgba& p = cell.At(xx, y);
            if (p.a > 0) sheet.Blend(x + xx, rowY + y, p, 1.0f);
        }
}

void DrawGlyphBothRows(Canvas& sheet, const Glyph& g, int stripX) {
    int x = stripX, yShift = 0;
    if (stripX > kSheetWidth) {
        x = stripX - (kSheetWidth - 1);
        yShift = kSheetHeight / 2;
    }
    Rgba glow = FromHex(0xFFB040, 0.55f);
    DrawStyledGlyph(sheet, g, x, kNormalRowY + yShift, Opaque(1, 1, 1), Opaque(0.80f, 0.84f, 0.92f),
                    FromHex(0x101428, 0.92f), nullptr);
    DrawStyledGlyph(sheet, g, x, kHighlightRowY + yShift, Opaque(1.0f, 0.97f, 0.62f), Opaque(1.0f, 0.62f, 0.12f),
                    FromHex(0x3A1800, 0.95f), &glow);
}

// Orders the glyphs so that none straddles the right edge of the upper strip: the game takes a
// glyph from the lower half only when its start lies past the edge.
std::vector<Glyph> LayOut(std::vector<Glyph> pending) {
    std::vector<Glyph> placed;
    int x = kFirstGlyphX;
    bool wrapped = false;
    auto place = [&](size_t i) {
        placed.push_back(pending[i]);
        x += pending[i].width + kGlyphGap;
        pending.erase(pending.begin() + long(i));
    };
    while (!pending.empty()) {
        if (!wrapped && x + pending.front().width + kGlyphGap + 40 > kSheetWidth) {
            // Finish the upper strip with one to three glyphs whose last ends just inside the edge.
            std::function<bool(int, int)> search = [&](int depth, int at) -> bool {
                for (size_t i = 0; i < pending.size(); ++i) {
                    int end = at + pending[i].width;
                    if (end <= kSheetWidth - 1 && end + kGlyphGap > kSheetWidth + 1) {
                        place(i);
                        return true;
                    }
                    if (depth > 1 && end + kGlyphGap < kSheetWidth) {
                        Glyph g = pending[i];
                        place(i);
                        if (search(depth - 1, x)) return true;
                        pending.insert(pending.begin() + long(i), g);
                        placed.pop_back();
                        x -= g.width + kGlyphGap;
                    }
                }
                return false;
            };
            if (!search(3, x)) return {};
            wrapped = true;
            continue;
        }
        place(0);
    }
    if (x - (kSheetWidth - 1) > kSheetWidth) return {};
    return placed;
}

struct KernPair {
    uint8_t first, second;
    int shift;
};

std::vector<KernPair> MeasureKerning(TTF_Font* font, const std::vector<Glyph>& glyphs) {
    std::vector<KernPair> pairs;
    auto kernable = [](uint8_t c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
               c == ',' || c == '\'' || c == '"' || c == '-' || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
    };
    for (const Glyph& a : glyphs) {
        if (!kernable(a.code)) continue;
        for (const Glyph& b : glyphs) {
            if (!kernable(b.code)) continue;
            int k = TTF_GetFontKerningSizeGlyphs32(font, Cp1252ToUnicode(a.code), Cp1252ToUnicode(b.code));
            if (k != 0) pairs.push_back({a.code, b.code, k});
        }
    }
    return pairs;
}

bool WriteFontTable(const std::string& path, const std::vector<Glyph>& glyphs, const std::vector<KernPair>& pairs) {
    std::string text = "WIDTH\n";
    for (const Glyph& g : glyphs) text += Utf8(Cp1252ToUnicode(g.code)) + "\n" + std::to_string(g.width) + "\n";
    text += "SOCHET\n";
    for (const KernPair& p : pairs)
        text += Utf8(Cp1252ToUnicode(p.first)) + Utf8(Cp1252ToUnicode(p.second)) + "\n" + std::to_string(p.shift) +
                "\n";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
}

// How a line looks in the game: glyph cells laid the way the engine lays them (spacing 0,
// each glyph but 0x80..0xC0 advancing one pixel less than its width), over a mid-tone.
void SaveLinePreview(const Canvas& sheet, const std::vector<Glyph>& laid, const std::string& path) {
    const char* lines[] = {"Bonus upgrades  Click here to play", "Level complete!  Shots: 128  \xC4\xD6\xDC \xE9\xE8 \xDF",
                           "AVATAR Today, we'll try it: 0123456789"};
    Canvas out(560, 3 * 2 * 30 + 10);
    out.FillVertical(FromHex(0x3A5A7A), FromHex(0x20304A));
    int lineY = 30;
    for (int row = 0; row < 2; ++row)
        for (const char* line : lines) {
            int pen = 10;
            for (const char* p = line; *p; ++p) {
                const uint8_t c = uint8_t(*p);
                if (c == ' ') {
                    pen += 5;
                    continue;
                }
                int x = kFirstGlyphX;
                const Glyph* g = nullptr;
                for (const Glyph& cand : laid) {
                    if (cand.code == c) {
                        g = &cand;
                        break;
                    }
                    x += cand.width + kGlyphGap;
                }
                if (!g) continue;
                const int a = g->width - (Narrowed(c) ? 1 : 0);
                int sx = x, sy = row ? kHighlightRowY : kNormalRowY;
                if (sx > kSheetWidth) {
                    sx -= kSheetWidth - 1;
                    sy += kSheetHeight / 2;
                }
                for (int dy = 0; dy < kRowHeight; ++dy)
                    for (int dx = 0; dx <= a; ++dx) out.Blend(pen + dx, lineY - 22 + dy, sheet.At(sx + dx, sy + dy));
                pen += a;
            }
            lineY += 30;
        }
    SavePreview(out, path, 0, 0, out.Width(), out.Height(), 2, 0x000000);
}

bool MakeRegularFace(const ArtContext& ctx) {
    TTF_Font* font = TTF_OpenFont(ctx.Font("DejaVuSans-Bold.ttf").c_str(), kFontPixels);
    if (!font) {
        std::fprintf(stderr, "artgen: %s\n", TTF_GetError());
        return false;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    std::vector<Glyph> glyphs;
    for (int code = 0x20; code <= 0xFF; ++code) {
        if (code == 0x7F || (code >= 0x80 && Cp1252ToUnicode(uint8_t(code)) == 0)) continue;
        if (!TTF_GlyphIsProvided32(font, Cp1252ToUnicode(uint8_t(code)))) continue;
        glyphs.push_back(MeasureGlyph(font, uint8_t(code)));
    }
    std::vector<Glyph> laid = LayOut(glyphs);
    if (laid.empty()) {
        std::fprintf(stderr, "artgen: the glyphs do not fit the font sheet\n");
        TTF_CloseFont(font);
        return false;
    }
    Canvas sheet(kSheetWidth, kSheetHeight);
    int x = kFirstGlyphX;
    for (const Glyph& g : laid) {
        DrawGlyphBothRows(sheet, g, x);
        x += g.width + kGlyphGap;
    }
    std::vector<KernPair> pairs = MeasureKerning(font, laid);
    TTF_CloseFont(font);
    bool ok = SaveTga(sheet, ctx.Out("Graphics/Font_small.tga")) &&
              WriteFontTable(ctx.Out("Gonfig/font.txt"), laid, pairs);
    if (ok && !ctx.previewDir.empty()) {
        SavePreview(sheet, ctx.previewDir + "/Font_small_left.png", 0, 0, 600, 128, 2, 0x406080);
        SavePreview(sheet, ctx.previewDir + "/Font_small_edge.png", kSheetWidth - 300, 0, 300, 128, 2, 0x406080);
        SaveLinePreview(sheet, laid, ctx.previewDir + "/Font_small_lines.png");
    }
    return ok;
}

bool MakeNumberFace(const ArtContext& ctx) {
    // Digits in the order 1..9, 0 with the fixed widths the game advances by.
    static const int widths[10] = {15, 16, 14, 15, 16, 15, 15, 14, 15, 16};
    static const char digits[] = "1234567890";
    TTF_Font* font = TTF_OpenFont(ctx.Font("DejaVuSans-Bold.ttf").c_str(), 20);
    if (!font) return false;
    Canvas sheet(256, 32);
    int x = 0;
    const int rowY = 1, rowH = 20;
    for (int i = 0; i < 10; ++i) {
        TextMask ink = Trimmed(RenderGlyphMask(font, uint32_t(digits[i])));
        const int pad = 2;
        Mask m(ink.mask.width + 2 * pad, ink.mask.height + 2 * pad);
        for (int y = 0; y < ink.mask.height; ++y)
            for (int xx = 0; xx < ink.mask.width; ++xx) m.Ref(xx + pad, y + pad) = ink.mask.At(xx, y);
        // The glyph is drawn one pixel narrower than its width (the game narrows each advance).
        int ox = x + (widths[i] - 1 - ink.mask.width) / 2 - pad;
        int oy = rowY + (rowH - ink.mask.height) / 2 - pad;
        Mask ring = Dilated(m, 1.2f);
        // GIF has only on/off transparency: the outline is solid where it covers at least half.
        for (float& v : ring.v) v = v >= 0.5f ? 1.0f : 0.0f;
        Mask drop = Shifted(ring, 1, 1);
        sheet.PaintMask(drop, ox, oy, [](int, int) { return FromHex(0x140800); });
        sheet.PaintMask(ring, ox, oy, [](int, int) { return FromHex(0x2A1204); });
        sheet.PaintMask(m, ox, oy, [&](int, int y) {
            float t = std::clamp(float(y - oy - pad) / float(ink.mask.height), 0.0f, 1.0f);
            Rgba top = Opaque(1.0f, 0.98f, 0.70f), mid = Opaque(1.0f, 0.80f, 0.25f), low = Opaque(0.85f, 0.45f, 0.05f);
            Rgba c = t < 0.45f ? Lerp(top, mid, t / 0.45f) : Lerp(mid, low, (t - 0.45f) / 0.55f);
            // A gloss line across the upper third, like light on polished metal.
            float gloss = std::exp(-(t - 0.22f) * (t - 0.22f) * 120.0f) * 0.55f;
            return Lerp(c, Opaque(1, 1, 1), gloss);
        });
        x += widths[i] + 1;
    }
    TTF_CloseFont(font);
    bool ok = SaveGif(sheet, ctx.Out("Graphics/Font_Number.gif"));
    if (ok && !ctx.previewDir.empty()) SavePreview(sheet, ctx.previewDir + "/Font_Number.png", 0, 0, 256, 32, 4, 0x406080);
    return ok;
}

}  // namespace

bool MakeFonts(const ArtContext& ctx) { return MakeRegularFace(ctx) && MakeNumberFace(ctx); }
