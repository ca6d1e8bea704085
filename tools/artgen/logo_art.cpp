// The two 800 x 600 logos of the data file: the studio's and the game's title screen.
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "art.h"
#include "ball_palette.h"
#include "canvas.h"
#include "text_mask.h"

namespace {

constexpr int kW = 800;
constexpr int kH = 600;
constexpr float kPi = 3.14159265f;

// Deterministic so that the pictures are the same on every build.
class Lcg {
public:
    // The unsigned arithmetic wraps modulo 2 to the 32nd, which is part of the generator. Only the
    // upper 24 bits are used: the low bits of such a generator are weak, and 24 bits fit a float
    // exactly, so the result is at least 0 and never rounds up to 1.
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return float(state_ >> 8) / float(1u << 24);
    }

private:
    // Each picture makes its own generator and so starts from the same state. Adding or removing a
    // call to Next shifts every value drawn after it.
    uint32_t state_ = 12345u;
};

// Text with extra letter spacing, drawn glyph by glyph into one mask.
TextMask SpacedText(TTF_Font* font, const std::string& ascii, int spacing) {
    // The first pass adds up the advances to size the mask, and the second moves the pen by the
    // same amounts. Both loops must use the same step or the last letters would be clipped.
    int total = 0;
    for (char ch : ascii) {
        int minx, maxx, miny, maxy, adv;
        // The cast keeps a char above 127 from turning negative. Each byte is looked up as one
        // character, so multi-byte UTF-8 text would not work here.
        TTF_GlyphMetrics32(font, uint8_t(ch), &minx, &maxx, &miny, &maxy, &adv);
        total += adv + spacing;
    }
    TextMask out;
    // The extra 8 pixels are a margin of 4 on each side, which originX and baselineY account for.
    out.mask = Mask(total + 8, TTF_FontHeight(font) + 8);
    out.originX = 4;
    out.baselineY = 4 + TTF_FontAscent(font);
    int pen = out.originX;
    for (char ch : ascii) {
        TextMask g = RenderGlyphMask(font, uint8_t(ch));
        for (int y = 0; y < g.mask.height; ++y)
            for (int x = 0; x < g.mask.width; ++x) {
                int tx = pen - g.originX + x, ty = out.baselineY - g.baselineY + y;
                // Glyph boxes may overlap, so the larger coverage wins; plain assignment would let
                // the empty part of one box erase its neighbour. The bounds test drops ink that
                // hangs outside the mask.
                if (tx >= 0 && ty >= 0 && tx < out.mask.width && ty < out.mask.height)
                    out.mask.Ref(tx, ty) = std::max(out.mask.At(tx, ty), g.mask.At(x, y));
            }
        int minx, maxx, miny, maxy, adv;
        TTF_GlyphMetrics32(font, uint8_t(ch), &minx, &maxx, &miny, &maxy, &adv);
        pen += adv + spacing;
    }
    return Trimmed(out);
}

Mask Padded(const Mask& m, int pad) {
    Mask out(m.width + 2 * pad, m.height + 2 * pad);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) out.Ref(x + pad, y + pad) = m.At(x, y);
    return out;
}

void Sparkles(Canvas& c, Lcg& rng, int count, float maxY) {
    for (int i = 0; i < count; ++i) {
        // The product of two random numbers favours small values, so most sparkles are faint dots
        // and a few are large. s lies between 0.4 and 2.6, giving glow radii from 3.2 to 9.8.
        float x = rng.Next() * kW, y = rng.Next() * maxY, s = 0.4f + rng.Next() * rng.Next() * 2.2f;
        c.DrawGlow(x, y, 2.0f + s * 3.0f, Opaque(0.75f, 0.85f, 1.0f), 0.25f + 0.4f * rng.Next());
    }
}

// The styles are filled by position in braces, so reordering the fields would silently swap
// colours.
struct TitleStyle {
    Rgba top, middle, bottom, outline, glow;
    float glowOpacity;
    int outlineWidth;
};

// Big lettering: drop shadow, outer glow, outline, a three-stop vertical ramp and a gloss band.
void DrawTitle(Canvas& c, const TextMask& text, int centreX, int top, const TitleStyle& s) {
    // The outline, glow and shadow are all built in masks of this padded size, so the margin must
    // hold the widest of them. For the game title the shadow alone reaches 10 pixels below the ink
    // before blurring: 4 of outline and 6 of shift.
    const int pad = 24;
    Mask m = Padded(text.mask, pad);
    // top means the top of the lettering itself, so the padding is taken off again here.
    int ox = centreX - m.width / 2, oy = top - pad;
    Mask ring = Dilated(m, float(s.outlineWidth));
    Mask glow = Blurred(Dilated(m, 4.0f), 6, 3);
    Mask shadow = Blurred(Shifted(ring, 4, 6), 3, 3);
    // Glow, shadow, outline and lettering go down in this order. The ring mask includes the
    // letters' own area, so painting it later would cover them.
    c.GlowMask(glow, ox, oy, [&](int, int) { return s.glow; }, s.glowOpacity);
    c.PaintMask(shadow, ox, oy, [](int, int) { return Rgba{0, 0, 0, 1}; }, 0.6f);
    c.PaintMask(ring, ox, oy, [&](int, int) { return s.outline; });
    int inkTop = oy + pad, inkH = text.mask.height;
    c.PaintMask(m, ox, oy, [&](int, int y) {
        float t = std::clamp(float(y - inkTop) / float(inkH), 0.0f, 1.0f);
        // The ramp passes through middle at half height, so t = 0.25 is an even mix of top and
        // middle. The white added on top falls from 0.28 at the upper edge to nothing at t = 0.46.
        Rgba col = t < 0.5f ? Lerp(s.top, s.middle, t / 0.5f) : Lerp(s.middle, s.bottom, (t - 0.5f) / 0.5f);
        // Gloss: a brighter upper band that ends in a soft line.
        if (t < 0.46f) col = Lerp(col, Opaque(1, 1, 1), 0.28f * (1.0f - t / 0.46f));
        return col;
    });
}

void DrawPlainText(Canvas& c, const TextMask& t, int centreX, int top, const Rgba& colour, float shadow) {
    Mask m = Padded(t.mask, 4);
    int ox = centreX - m.width / 2, oy = top - 4;
    if (shadow > 0) c.PaintMask(Blurred(Shifted(m, 2, 2), 1, 2), ox, oy, [](int, int) { return Rgba{0, 0, 0, 1}; }, shadow);
    c.PaintMask(m, ox, oy, [&](int, int) { return colour; });
}

void HorizontalRule(Canvas& c, int cx, int y, int halfWidth, const Rgba& colour) {
    for (int x = cx - halfWidth; x <= cx + halfWidth; ++x) {
        // t is 1 at the centre and 0 at both ends, and squaring it makes the line taper softly.
        // Halfway out the main row gets 0.25 and the rows beside it about 0.09. halfWidth must not
        // be 0.
        float t = 1.0f - std::fabs(float(x - cx)) / float(halfWidth);
        c.AddLight(x, y, colour, t * t);
        c.AddLight(x, y - 1, colour, t * t * 0.35f);
        c.AddLight(x, y + 1, colour, t * t * 0.35f);
    }
}

bool StudioLogo(const ArtContext& ctx) {
    Canvas c(kW, kH);
    c.FillRadial(400, 260, 560, Opaque(0.13f, 0.15f, 0.34f), Opaque(0.015f, 0.02f, 0.05f));
    Lcg rng;
    Sparkles(c, rng, 90, kH);
    c.DrawGlow(400, 215, 230, FromHex(0x4060FF), 0.35f);

    // Emblem: the seven colours circling a white pearl.
    const float cx = 400, cy = 215, ring = 84;
    c.DrawGlow(cx, cy, 120, FromHex(0xFFFFFF), 0.25f);
    for (int k = 0; k < 7; ++k) {
        // Starts at the top, because y grows downward, and goes clockwise in seven equal steps.
        float a = -kPi / 2 + k * 2 * kPi / 7;
        float x = cx + ring * std::cos(a), y = cy + ring * std::sin(a);
        c.DrawGlow(x, y, 48, FromHex(kBallColours[k]), 0.55f);
    }
    // A second loop, so that all glows lie under all balls. Neighbouring centres are about 73
    // apart, and a glow of radius 48 would otherwise spill onto the edge of a ball already drawn.
    for (int k = 0; k < 7; ++k) {
        float a = -kPi / 2 + k * 2 * kPi / 7;
        c.DrawBall(cx + ring * std::cos(a), cy + ring * std::sin(a), 27, FromHex(kBallColours[k]), 0.4f);
    }
    c.DrawBall(cx, cy, 38, FromHex(0xF4F1EA), 0.5f);

    TTF_Font* big = TTF_OpenFont(ctx.Font("DejaVuSans-Bold.ttf").c_str(), 86);
    if (!big) return false;
    TitleStyle silver{Opaque(0.98f, 0.99f, 1.0f), Opaque(0.78f, 0.82f, 0.92f), Opaque(0.50f, 0.56f, 0.72f),
                      FromHex(0x0A0C1C), FromHex(0x5A78FF), 0.8f, 3};
    DrawTitle(c, SpacedText(big, "QUILLMAR", 6), 400, 352, silver);
    HorizontalRule(c, 400, 466, 230, FromHex(0xFFC860));
    TTF_CloseFont(big);
    // Applied last so that the lettering darkens toward the edges with the rest.
    c.Vignette(0.35f);

    bool ok = SaveJpg(c, ctx.Out("Graphics/logo1.jpg"), 92);
    if (ok && !ctx.previewDir.empty()) SavePng(c, ctx.previewDir + "/logo1.png");
    return ok;
}

// The ball chain of the title screen, rolling along a gentle wave.
void TitleChain(Canvas& c) {
    const float radius = 19.0f;
    auto pathY = [](float x) { return 470.0f + 42.0f * std::sin((x - 60.0f) / 115.0f) + 10.0f * std::sin(x / 41.0f); };
    // Walk the curve at a fixed arc length per ball.
    std::vector<std::pair<float, float>> centres;
    float x = -20.0f, y = pathY(x);
    centres.push_back({x, y});
    // The centres run from -20 to beyond 830, so the chain enters and leaves the picture instead
    // of ending in view.
    while (x < kW + 30) {
        float nx = x, ny = y;
        // Steps x by a quarter pixel until the straight distance from the last centre reaches one
        // diameter, 38. Equal steps in x would make balls overlap on flat stretches or gap on
        // steep ones.
        while (std::hypot(nx - x, ny - y) < radius * 2.0f) {
            nx += 0.25f;
            ny = pathY(nx);
        }
        x = nx;
        y = ny;
        centres.push_back({x, y});
    }
    // Holds 25 entries, the number used in the modulo below, and each must be a valid index from 0
    // to 6. Repeats make the runs of one colour.
    static const int order[] = {0, 0, 2, 3, 3, 3, 1, 4, 4, 2, 5, 5, 0, 6, 6, 1, 1, 3, 2, 2, 4, 6, 5, 0, 0};
    for (size_t i = 0; i < centres.size(); ++i)
        c.DrawGlow(centres[i].first, centres[i].second, radius * 2.2f, FromHex(kBallColours[order[i % 25]]), 0.22f);
    for (size_t i = 0; i < centres.size(); ++i)
        c.DrawBall(centres[i].first, centres[i].second, radius, FromHex(kBallColours[order[i % 25]]), 0.45f);
}

bool TitleScreen(const ArtContext& ctx) {
    Canvas c(kW, kH);
    c.FillVertical(Opaque(0.05f, 0.20f, 0.30f), Opaque(0.16f, 0.05f, 0.22f));
    // Warm light behind the title, like a low sun.
    c.DrawGlow(400, 230, 420, FromHex(0xFF9A3C), 0.45f);
    c.DrawGlow(400, 230, 200, FromHex(0xFFE2A0), 0.35f);
    Lcg rng;
    // Limited to the upper 380 rows, which keeps the sparkle centres above the chain, whose balls
    // reach up to about row 400.
    Sparkles(c, rng, 60, 380);
    // Rays.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            float a = std::atan2(float(y) - 230.0f, float(x) - 400.0f);
            float d = std::hypot(float(x) - 400.0f, float(y) - 230.0f);
            // Negative sines are cut to 0 before the even power, which would turn them positive
            // and give eighteen rays instead of nine. The light fades to nothing 520 pixels from
            // the centre.
            float ray = std::pow(std::max(0.0f, std::sin(a * 9.0f)), 6.0f) * std::clamp(1.0f - d / 520.0f, 0.0f, 1.0f);
            c.AddLight(x, y, FromHex(0xFFD08A), ray * 0.10f);
        }
    TitleChain(c);

    TTF_Font* big = TTF_OpenFont(ctx.Font("DejaVuSerif-Bold.ttf").c_str(), 118);
    TTF_Font* small = TTF_OpenFont(ctx.Font("DejaVuSans-Bold.ttf").c_str(), 26);
    TTF_Font* tiny = TTF_OpenFont(ctx.Font("DejaVuSans.ttf").c_str(), 14);
    if (!big || !small || !tiny) return false;
    TitleStyle gold{Opaque(1.0f, 0.97f, 0.70f), Opaque(1.0f, 0.76f, 0.22f), Opaque(0.72f, 0.34f, 0.04f),
                    FromHex(0x2A0E02), FromHex(0xFF8A20), 0.9f, 4};
    DrawTitle(c, SpacedText(big, "Ormelund", 2), 400, 150, gold);
    DrawPlainText(c, SpacedText(small, "ROLL  -  MATCH  -  BURST", 5), 400, 318, Opaque(1.0f, 0.93f, 0.80f), 0.8f);
    DrawPlainText(c, SpacedText(tiny, "Quillmar", 2), 400, 572, Opaque(0.85f, 0.80f, 0.90f), 0.7f);
    TTF_CloseFont(big);
    TTF_CloseFont(small);
    TTF_CloseFont(tiny);
    c.Vignette(0.45f);

    bool ok = SaveJpg(c, ctx.Out("Graphics/logo2.jpg"), 92);
    if (ok && !ctx.previewDir.empty()) SavePng(c, ctx.previewDir + "/logo2.png");
    return ok;
}

}  // namespace

// The title screen is not attempted when the studio logo fails.
bool MakeLogos(const ArtContext& ctx) { return StudioLogo(ctx) && TitleScreen(ctx); }
