// The level's bottom panel and what sits on it.
//
// Graphics/Down_Menu_InGame.jpg 800 x 36, drawn at y 564..600: sockets under the level text
// (x 20), the super-bonus icons (x 97, 130, 162), the score (centred on 225), the flask's groove
// (x 284..505, y 573..589), the lives (558), the coin icon and count (613, 633) and MENU.
// Graphics/menu_down_button.tga 92 x 23: the glow laid over MENU while it is hovered.
// Graphics/Menu_down_moneta.tga 26 x 364: 14 frames of the turning coin, frame 0 face on.
// Graphics/sb_recolor.jpg (+ _alpha) 32 x 480: 15 frames of the recolour icon turning.
// Graphics/narezka.tga 16 x 30: the flask bar, one 15-row band per portion kind (1 mana,
// 2 gold); columns 0..7 the left end, column 7 the stretched body, columns 8..15 the right end.
// Graphics/menu_down_kolba.tga: the flask's glass, loaded with the bar.
// Graphics/small_number_font.tga 128 x 16: the floating scores' digits 1..9, 0 (fixed table).
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "art.h"
#include "ball_palette.h"
#include "canvas.h"
#include "level_art_kit.h"
#include "text_mask.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kPanelW = 800;
constexpr int kPanelH = 36;
constexpr int kPanelTop = 564;  // screen y of the panel's first row

void Preview(const ArtContext& ctx, const Canvas& c, const char* name, int scale, uint32_t bg) {
    if (!ctx.previewDir.empty()) SavePreview(c, ctx.previewDir + "/" + name, 0, 0, c.Width(), c.Height(), scale, bg);
}

void DrawHeart(Canvas& c, float cx, float cy, float s) {
    const Mask heart = ShapeMask(c.Width(), c.Height(), [=](float x, float y) {
        const float u = (x - cx) / s, v = -(y - cy) / s + 0.25f;
        const float q = u * u + v * v - 1.0f;
        return q * q * q - u * u * v * v * v <= 0.0f;
    });
    PaintRim(c, heart, 1.0f, FromHex(0x300008), FromHex(0xFF9090));
    PaintBevel(c, heart, FromHex(0x7A0818), FromHex(0xFF5060), 2);
}

bool MakePanel(const ArtContext& ctx) {
    Canvas c(kPanelW, kPanelH);
    c.FillVertical(FromHex(0x30405E), FromHex(0x0E1424));
    // Brushed metal: faint horizontal streaks.
    for (int y = 0; y < kPanelH; ++y)
        for (int x = 0; x < kPanelW; ++x) {
            const float streak = 0.03f * std::sin(x * 0.37f + y * 5.1f) * std::sin(x * 0.011f + y);
            Rgba& p = c.At(x, y);
            p = {std::clamp(p.r + streak, 0.0f, 1.0f), std::clamp(p.g + streak, 0.0f, 1.0f),
                 std::clamp(p.b + streak, 0.0f, 1.0f), 1.0f};
        }
    // Gold trim along the top edge, a dark line at the foot.
    PaintBevel(c, RoundedRectMask(kPanelW, kPanelH, -4, 0, kPanelW + 4, 3.5f, 1), FromHex(0x6A4010),
               FromHex(0xFFE08A), 1);
    c.PaintMask(RoundedRectMask(kPanelW, kPanelH, -4, 34, kPanelW + 4, 37, 0), 0, 0,
                [](int, int) { return FromHex(0x05070C); });

    struct Plate {
        float x0, x1;
    };
    // Text and icon sockets (the texts themselves are the game's). A text placed at y 575 rises
    // above it, so the sockets reach up to the trim.
    for (Plate p : {Plate{8, 74}, Plate{186, 266}, Plate{522, 596}, Plate{598, 676}}) {
        const Mask m = RoundedRectMask(kPanelW, kPanelH, p.x0, 4, p.x1, 32, 7);
        PaintRim(c, m, 1.2f, FromHex(0x4A2C08), FromHex(0xE8C070));
        PaintSocket(c, m, FromHex(0x0C1322));
    }
    // The super-bonus trough with a dimple under each icon.
    const Mask trough = RoundedRectMask(kPanelW, kPanelH, 77, 4, 183, 34, 14);
    PaintRim(c, trough, 1.2f, FromHex(0x4A2C08), FromHex(0xE8C070));
    PaintSocket(c, trough, FromHex(0x0A101E));
    for (float x : {97.0f, 130.0f, 162.0f}) {
        const Mask ring = MaskMinus(DiscMask(kPanelW, kPanelH, x, 19, 16.5f), DiscMask(kPanelW, kPanelH, x, 19, 14.5f));
        PaintBevel(c, ring, FromHex(0x1A2236), FromHex(0x5A6A90), 1, 0.8f);
    }
    // The flask's groove: dark glass with a highlight along its top.
    const Mask groove = RoundedRectMask(kPanelW, kPanelH, 278, 6, 511, 30, 11);
    PaintRim(c, groove, 1.5f, FromHex(0x4A2C08), FromHex(0xFFE090));
    PaintSocket(c, groove, FromHex(0x081420));
    c.PaintMask(RoundedRectMask(kPanelW, kPanelH, 288, 8, 501, 10, 1), 0, 0,
                [](int, int) { return FromHex(0x9AC8E8); }, 0.25f);
    for (int k = 1; k < 10; ++k) {  // tenths of the flask
        const float x = 284.0f + 7.0f + 21.0f * k;
        c.PaintMask(RoundedRectMask(kPanelW, kPanelH, x - 0.5f, 26, x + 0.5f, 29, 0), 0, 0,
                    [](int, int) { return FromHex(0x6A8AAA); }, 0.6f);
    }
    DrawHeart(c, 540.0f, 20.0f, 7.0f);
    // The MENU button's raised plate (x 686..778, y 570..593 on the screen).
    const Mask button = RoundedRectMask(kPanelW, kPanelH, 686, 570 - kPanelTop, 778, 593 - kPanelTop, 6);
    PaintRim(c, button, 1.5f, FromHex(0x3A2206), FromHex(0xFFE8A0));
    PaintBevel(c, button, FromHex(0x0E1C3A), FromHex(0x3C5C9C), 3);

    bool ok = SaveJpg(c, ctx.Out("Graphics/Down_Menu_InGame.jpg"), 92);
    if (ok && !ctx.previewDir.empty())
        SavePreview(c, ctx.previewDir + "/Down_Menu_InGame.png", 0, 0, kPanelW, kPanelH, 1, 0);
    return ok;
}

bool MakeMenuGlow(const ArtContext& ctx) {
    Canvas c(92, 23);
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 92; ++x) {
            const float dx = std::max(0.0f, std::fabs(x + 0.5f - 46.0f) - 34.0f) / 12.0f;
            const float dy = std::fabs(y + 0.5f - 11.5f) / 11.5f;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            c.At(x, y) = FromHex(0xFFD070, 0.75f * a * a);
        }
    bool ok = SaveTga(c, ctx.Out("Graphics/menu_down_button.tga"));
    Preview(ctx, c, "menu_down_button.png", 3, 0x0E1C3A);
    return ok;
}

// A gold coin turned by angle about its vertical axis, in a cell of the given size.
void DrawCoin(Canvas& c, float cx, float cy, float r, float angle) {
    const float squash = std::max(0.14f, std::fabs(std::cos(angle)));
    const float rx = r * squash, edge = 2.2f * std::sin(angle);
    const int w = c.Width(), h = c.Height();
    const Mask rim = ShapeMask(w, h, [=](float x, float y) {
        const float dx = (x - cx - edge) / std::max(rx, 1.0f), dy = (y - cy) / r;
        return dx * dx + dy * dy <= 1.0f;
    });
    PaintBevel(c, rim, FromHex(0x5A3008), FromHex(0xC08020), 1);
    const Mask face = ShapeMask(w, h, [=](float x, float y) {
        const float dx = (x - cx) / std::max(rx, 1.0f), dy = (y - cy) / r;
        return dx * dx + dy * dy <= 1.0f;
    });
    PaintBevel(c, face, FromHex(0x9A5A10), FromHex(0xFFE070), 2);
    const Mask inner = ShapeMask(w, h, [=](float x, float y) {
        const float dx = (x - cx) / std::max(rx * 0.62f, 0.5f), dy = (y - cy) / (r * 0.62f);
        const float d = dx * dx + dy * dy;
        return d <= 1.0f && d >= 0.55f;
    });
    c.PaintMask(inner, 0, 0, [](int, int) { return FromHex(0xB07018); }, 0.7f * squash);
    c.DrawGlow(cx - rx * 0.35f, cy - r * 0.4f, r * 0.5f, FromHex(0xFFFFF0, 0.8f), 0.6f * squash);
}

bool MakeCoin(const ArtContext& ctx) {
    Canvas sheet(26, 26 * 14);
    for (int k = 0; k < 14; ++k) {
        Canvas cell(26, 26);
        DrawCoin(cell, 13.0f, 13.0f, 11.0f, 2.0f * kPi * k / 14.0f);
        sheet.CopyFrom(cell, 0, 0, 26, 26, 0, 26 * k);
    }
    bool ok = SaveTga(sheet, ctx.Out("Graphics/Menu_down_moneta.tga"));
    Preview(ctx, sheet, "Menu_down_moneta.png", 2, 0x0C1322);
    return ok;
}

// A glass ball of seven colour wedges turned by angle, in a gold ring.
void DrawRecolourBall(Canvas& c, float cx, float cy, float r, float angle) {
    const Mask ring = MaskMinus(DiscMask(c.Width(), c.Height(), cx, cy, r + 1.6f), DiscMask(c.Width(), c.Height(), cx, cy, r));
    const Mask ball = DiscMask(c.Width(), c.Height(), cx, cy, r);
    c.PaintMask(ball, 0, 0, [&](int x, int y) {
        const float px = (x + 0.5f - cx) / r, py = (y + 0.5f - cy) / r;
        const float nz = std::sqrt(std::max(0.0f, 1.0f - px * px - py * py));
        const float a = std::atan2(py, px) + angle + 4.0f * kPi;
        const int wedge = int(a / (2.0f * kPi / 7.0f)) % 7;
        const Rgba base = FromHex(kBallColours[wedge]);
        const float light = 0.3f + 0.8f * std::max(0.0f, -0.45f * px - 0.55f * py + 0.7f * nz);
        const float hx = px + 0.38f, hy = py + 0.42f;
        const float spec = std::exp(-(hx * hx + hy * hy) * 30.0f) * 0.9f;
        return Opaque(std::min(1.0f, base.r * light + spec), std::min(1.0f, base.g * light + spec),
                      std::min(1.0f, base.b * light + spec));
    });
    PaintBevel(c, ring, FromHex(0x6A4010), FromHex(0xFFE8A0), 1);
}

bool MakeRecolourIcon(const ArtContext& ctx) {
    Canvas sheet(32, 32 * 15);
    for (int k = 0; k < 15; ++k) {
        Canvas cell(32, 32);
        DrawRecolourBall(cell, 16.0f, 16.0f, 13.5f, 2.0f * kPi * k / 15.0f);
        sheet.CopyFrom(cell, 0, 0, 32, 32, 0, 32 * k);
    }
    bool ok = SaveJpgWithAlpha(sheet, ctx.Out("Graphics/sb_recolor"), 92);
    Preview(ctx, sheet, "sb_recolor.png", 2, 0x0C1322);
    return ok;
}

// One band of the flask bar: a glowing liquid capsule split at column 7 / 8.
void DrawBarBand(Canvas& c, int top, uint32_t deep, uint32_t bright) {
    const Mask m = ShapeMask(16, 30, [=](float x, float y) {
        const float dy = y - (top + 7.5f);
        if (y < top || y > top + 15) return false;
        if (x < 7.5f) return std::hypot(x - 7.5f, dy) <= 7.3f;
        if (x >= 8.5f) return std::hypot(x - 8.5f, dy) <= 7.3f;
        return std::fabs(dy) <= 7.3f;
    });
    c.PaintMask(m, 0, 0, [=](int, int y) {
        // Round tube: a bright band near the top, a deep colour below, a lighter foot.
        const float t = (y + 0.5f - top) / 15.0f;
        const float shine = std::exp(-std::pow((t - 0.25f) / 0.12f, 2.0f));
        Rgba col = Lerp(FromHex(bright), FromHex(deep), std::clamp(t * 1.3f, 0.0f, 1.0f));
        col = Lerp(col, Opaque(1, 1, 1), 0.55f * shine);
        if (t > 0.8f) col = Lerp(col, FromHex(bright), (t - 0.8f) * 2.0f);
        return col;
    });
}

bool MakeFlaskBar(const ArtContext& ctx) {
    Canvas c(16, 30);
    DrawBarBand(c, 0, 0x0A7A50, 0x60FFB8);   // kind 1: the flask's green light
    DrawBarBand(c, 15, 0x8A4A00, 0xFFD850);  // kind 2: gold
    bool ok = SaveTga(c, ctx.Out("Graphics/narezka.tga"));
    Preview(ctx, c, "narezka.png", 8, 0x081420);
    return ok;
}

bool MakeFlaskGlass(const ArtContext& ctx) {
    Canvas c(232, 24);
    const Mask outer = RoundedRectMask(232, 24, 0.5f, 0.5f, 231.5f, 23.5f, 11.5f);
    const Mask inner = RoundedRectMask(232, 24, 2.5f, 2.5f, 229.5f, 21.5f, 9.5f);
    c.PaintMask(MaskMinus(outer, inner), 0, 0, [](int, int y) {
        return Lerp(FromHex(0xE0F4FF, 0.8f), FromHex(0x6080A0, 0.5f), y / 23.0f);
    });
    c.PaintMask(RoundedRectMask(232, 24, 12, 4, 220, 6.5f, 1.2f), 0, 0, [](int, int) { return FromHex(0xFFFFFF, 0.45f); });
    bool ok = SaveTga(c, ctx.Out("Graphics/menu_down_kolba.tga"));
    Preview(ctx, c, "menu_down_kolba.png", 2, 0x081420);
    return ok;
}

// The digits 1..9, 0 at these left edges and widths (the game's fixed table), rows 0..14.
constexpr int kDigitLeft[10] = {0, 10, 21, 31, 42, 52, 63, 73, 83, 94};
constexpr int kDigitWidth[10] = {8, 9, 8, 9, 8, 9, 8, 8, 9, 8};
constexpr int kDigitBaseline = 12;

bool MakeScoreDigits(const ArtContext& ctx) {
    TTF_Font* font = TTF_OpenFont(ctx.Font("DejaVuSansCondensed-Bold.ttf").c_str(), 13);
    if (!font) {
        std::fprintf(stderr, "artgen: %s\n", TTF_GetError());
        return false;
    }
    Canvas c(128, 16);
    for (int i = 0; i < 10; ++i) {
        const char digit = char('0' + (i + 1) % 10);
        const TextMask ink = Trimmed(RenderGlyphMask(font, uint8_t(digit)));
        // Centred in its cell, outline and all; each cell is cut to its own columns.
        Canvas cell(kDigitWidth[i], 16);
        const int ox = (kDigitWidth[i] - ink.mask.width) / 2;
        const int oy = kDigitBaseline - ink.baselineY;
        const Mask ring = Dilated(ink.mask, 1.0f);
        cell.PaintMask(ring, ox, oy, [](int, int) { return FromHex(0x2A1200); });
        cell.PaintMask(ink.mask, ox, oy, [&](int, int y) {
            return Lerp(FromHex(0xFFFFF0), FromHex(0xFFB830), std::clamp((y - oy) / float(ink.mask.height), 0.0f, 1.0f));
        });
        c.CopyFrom(cell, 0, 0, kDigitWidth[i], 15, kDigitLeft[i], 0);
    }
    TTF_CloseFont(font);
    bool ok = SaveTga(c, ctx.Out("Graphics/small_number_font.tga"));
    Preview(ctx, c, "small_number_font.png", 6, 0x203050);
    return ok;
}

}  // namespace

bool MakePanelArt(const ArtContext& ctx) {
    return MakePanel(ctx) && MakeMenuGlow(ctx) && MakeCoin(ctx) && MakeRecolourIcon(ctx) && MakeFlaskBar(ctx) &&
           MakeFlaskGlass(ctx) && MakeScoreDigits(ctx);
}
