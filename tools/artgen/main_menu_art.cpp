// The main menu's pictures.
//
// Graphics/menu_loading.jpg 800 x 600: the loading screen, an empty flask at x 260..540,
// y 391..411 that colba_1.tga (empty glass) and colba_2.tga (glowing fill), 280 x 20 and the
// same along their length, cover as they grow.
// Graphics/Main_Menu_sky.jpg 800 x 339, Main_Menu_sea.jpg 800 x 126 (seamless left to right)
// and Main_Menu_ground.jpg 800 x 397 with its _alpha: one dusk coast cut in three, the sky
// above the sea, the coast with the name sign at (143, 214) over it. The sign lies in both the
// sky and the ground, so the two meet without a seam.
// Graphics/Main_menu_base.jpg 214 x 360: the menu's panel at (556, 120) with seven slots;
// Main_menu_base_bn.tga 154 x 58: the lit slot, and below it the locked look.
// Graphics/dialog_choice.tga 420 x 250: the panel of the difficulty and continue questions.
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "art.h"
#include "canvas.h"
#include "level_art_kit.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kSkyHeight = 339;
constexpr int kGroundTop = 203;
constexpr int kSeaTop = 338;
constexpr int kSeaHeight = 126;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Smooth(float e0, float e1, float x) {
    const float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// Cheap value noise, periodic in x over `period` pixels (the sea must wrap).
float Hash(int x, int y) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}
float Noise(float x, float y, int period) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    auto at = [&](int ix, int iy) { return Hash(((ix % period) + period) % period, iy); };
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}
float Fbm(float x, float y, int period) {
    float sum = 0, amp = 0.5f;
    for (int o = 0; o < 4; ++o, x *= 2, y *= 2, period *= 2, amp *= 0.5f) sum += amp * Noise(x, y, period);
    return sum;
}

// --- the coast ------------------------------------------------------------------------------

// Heights of the land, y of its top edge by screen x: the headland at the left falls to the
// beach, a rocky rise at the right sits behind the menu's panel.
float HeadlandTop(float x) { return 262.0f + std::pow(std::max(x, 0.0f) / 360.0f, 1.8f) * 170.0f + 6 * std::sin(x / 23.0f); }
float RightRiseTop(float x) { return 470.0f - Smooth(560, 760, x) * 150.0f + 5 * std::sin(x / 17.0f); }
float BeachTop(float x) { return 452.0f + 9 * std::sin(x / 61.0f) + 5 * std::sin(x / 23.0f + 1.0f); }
float LandTop(float x) { return std::min({HeadlandTop(x), RightRiseTop(x), BeachTop(x)}); }

// The sign: a board centred on (143, 208) on a post that stands on the headland.
constexpr float kBoardX0 = 50, kBoardX1 = 236, kBoardY0 = 184, kBoardY1 = 228;
constexpr float kPostX0 = 137, kPostX1 = 149;

float SignCover(float x, float y) {
    auto box = [&](float x0, float y0, float x1, float y1, float r) {
        const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hx = (x1 - x0) / 2 - r, hy = (y1 - y0) / 2 - r;
        const float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
        const float d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
        return Clamp01(0.5f - d);
    };
    return std::max(box(kBoardX0, kBoardY0, kBoardX1, kBoardY1, 7), box(kPostX0, kBoardY1 - 4, kPostX1, HeadlandTop(143) + 8, 2));
}

Rgba SignColour(float x, float y) {
    const bool board = y <= kBoardY1 && x >= kBoardX0 && x <= kBoardX1;
    const float grain = Fbm(x / 40.0f, y / 3.0f, 1024);
    Rgba wood = Lerp(FromHex(0x6A3E1C), FromHex(0x9A6432), grain);
    if (board) {
        // A darker inset where the name stands, a light rim around the board.
        const float edge = std::min({x - kBoardX0, kBoardX1 - x, y - kBoardY0, kBoardY1 - y});
        if (edge < 3) wood = Lerp(wood, FromHex(0xE0B070), 0.6f * (1 - edge / 3));
        else if (edge > 6) wood = Lerp(wood, FromHex(0x3A2010), 0.45f);
        return wood;
    }
    return Lerp(wood, FromHex(0x2A160A), Clamp01((x - kPostX0) / (kPostX1 - kPostX0)) * 0.6f);
}

Rgba SkyColour(float x, float y) {
    const float t = y / kSeaTop;
    Rgba c = t < 0.6f ? Lerp(FromHex(0x101C46), FromHex(0x3C3C78), t / 0.6f)
                      : Lerp(FromHex(0x3C3C78), FromHex(0xF2A470), (t - 0.6f) / 0.4f);
    // The sun just above the horizon behind the sea, at the right of the middle.
    const float d = std::hypot(x - 470.0f, (y - 330.0f) * 1.6f);
    c = Lerp(c, FromHex(0xFFE6A8), Clamp01(1.0f - d / 260.0f) * 0.55f);
    c = Lerp(c, FromHex(0xFFF8E0), Clamp01(1.0f - d / 38.0f));
    // Long thin clouds, lit from below.
    const float cloud = Smooth(0.55f, 0.8f, Fbm(x / 150.0f, y / 22.0f, 64)) * Smooth(60, 160, y) * (1 - Smooth(300, 335, y));
    c = Lerp(c, Lerp(FromHex(0x4A3A6A), FromHex(0xF0A080), t), cloud * 0.7f);
    // A few stars high up.
    if (y < 150 && Hash(static_cast<int>(x), static_cast<int>(y)) > 0.9985f)
        c = Lerp(c, FromHex(0xFFFFFF), 0.8f * (1 - y / 150));
    return c;
}

Rgba LandColour(float x, float y) {
    const float rockTop = std::min(HeadlandTop(x), RightRiseTop(x));
    const float depth = y - LandTop(x);
    const float n = Fbm(x / 30.0f, y / 30.0f, 1024);
    // Wet sand at the water's edge with a line of foam, dry and warm further down.
    const float sandDepth = y - BeachTop(x);
    Rgba sand = Lerp(FromHex(0xB08A5A), FromHex(0xE8C890), Smooth(0, 60, sandDepth));
    if (sandDepth < 4) sand = Lerp(FromHex(0xF0F4FF), sand, Clamp01(sandDepth / 4));
    sand = Lerp(sand, FromHex(0x8A6A40), n * 0.35f);
    // Grass on top, rock below, darker inland; the low sun lights the sea-facing slopes.
    const float rockDepth = y - rockTop;
    Rgba rock = Lerp(FromHex(0x5A4A52), FromHex(0x2A222E), Smooth(0, 140, rockDepth));
    rock = Lerp(rock, FromHex(0x7A6A66), n * 0.5f);
    const float grass = 1 - Smooth(6, 16, rockDepth + (n - 0.5f) * 10);
    rock = Lerp(rock, Lerp(FromHex(0x3E6A34), FromHex(0x8AB050), Clamp01(1 - rockDepth / 8)), grass);
    rock = Lerp(rock, FromHex(0xF0A070), 0.18f * Clamp01(1 - depth / 40));
    // Where the beach is the higher surface it is sand; the sand widens downhill over the rock.
    const float onBeach = Smooth(-12, 12, rockTop - BeachTop(x) + std::max(sandDepth, 0.0f) * 0.5f);
    return Lerp(rock, sand, sandDepth >= 0 ? onBeach : 0.0f);
}

float LandCover(float x, float y) { return Clamp01(y - LandTop(x) + 0.5f); }

bool MakeScene(const ArtContext& ctx) {
    Canvas sky(800, kSkyHeight), ground(800, 600 - kGroundTop), alpha(800, 600 - kGroundTop);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float land = LandCover(px, py), sign = SignCover(px, py);
            Rgba c = SkyColour(px, py);
            c = Lerp(c, LandColour(px, py), land);
            c = Lerp(c, SignColour(px, py), sign);
            if (y < kSkyHeight) sky.At(x, y) = c;
            if (y >= kGroundTop) {
                const float a = std::max(land, sign);
                ground.At(x, y - kGroundTop) = c;
                alpha.At(x, y - kGroundTop) = Opaque(a, a, a);
            }
        }
    return SaveJpg(sky, ctx.Out("Graphics/Main_Menu_sky.jpg"), 92) &&
           SaveJpg(ground, ctx.Out("Graphics/Main_Menu_ground.jpg"), 92) &&
           SaveJpg(alpha, ctx.Out("Graphics/Main_Menu_ground_alpha.jpg"), 95);
}

// Swell in bands that repeat across the 800 pixels, brighter towards the horizon, with the
// sun's glitter.
bool MakeSea(const ArtContext& ctx) {
    Canvas c(800, kSeaHeight);
    for (int y = 0; y < kSeaHeight; ++y)
        for (int x = 0; x < 800; ++x) {
            const float t = y / float(kSeaHeight - 1);
            Rgba col = Lerp(FromHex(0xE0A890), FromHex(0x1A3E6A), Smooth(0, 0.5f, t));
            col = Lerp(col, FromHex(0x0E2448), Smooth(0.5f, 1, t));
            const float scale = 4 + t * 20;  // waves grow as they come near
            const float wave = Fbm(x / (scale * 2.5f), y / (scale * 0.35f), std::max(1, int(800 / (scale * 2.5f))));
            col = Lerp(col, FromHex(0x6A90C0), Smooth(0.55f, 0.75f, wave) * 0.5f);
            col = Lerp(col, FromHex(0x08183A), Smooth(0.45f, 0.25f, wave) * 0.4f);
            // The sun's path on the water at x 470.
            const float glitter = Clamp01(1 - std::fabs(x - 470.0f) / (30 + t * 90)) * Smooth(0.6f, 0.8f, wave);
            col = Lerp(col, FromHex(0xFFE8B0), glitter * (1 - t) * 0.9f);
            c.At(x, y) = col;
        }
    return SaveJpg(c, ctx.Out("Graphics/Main_Menu_sea.jpg"), 92);
}

// --- panels and buttons -------------------------------------------------------------------

// A dark glass panel with a bevelled gold frame filling the canvas.
void DrawGlassPanel(Canvas& c, float radius, uint32_t top, uint32_t bottom) {
    const int w = c.Width(), h = c.Height();
    const Mask outer = RoundedRectMask(w, h, 1, 1, w - 1, h - 1, radius);
    const Mask inner = RoundedRectMask(w, h, 6, 6, w - 6, h - 6, std::max(radius - 5, 2.0f));
    c.PaintMask(inner, 0, 0, [&](int, int y) { return Lerp(FromHex(top), FromHex(bottom), float(y) / h); }, 0.95f);
    PaintBevel(c, MaskMinus(outer, inner), FromHex(0x5A3208), FromHex(0xFFE498), 2);
}

void DrawRuleLine(Canvas& c, float x0, float x1, int y) {
    for (int x = int(x0); x < int(x1); ++x) {
        const float k = Clamp01(std::sin((x + 0.5f - x0) / (x1 - x0) * kPi) * 1.6f);
        c.Blend(x, y, FromHex(0xFFC860, 0.85f), k);
        c.Blend(x, y + 1, FromHex(0xFFC860, 0.25f), k);
    }
}

bool MakeMenuPanel(const ArtContext& ctx, TTF_Font* title) {
    Canvas c(214, 360);
    // A JPEG has no alpha: the panel fills its picture, edged by the dusk it stands in.
    c.FillVertical(FromHex(0x3A3060), FromHex(0x5A4050));
    DrawGlassPanel(c, 14, 0x1C2650, 0x0A1026);
    DrawLabel(c, title, "Ormelund", 107, 40, true, FromHex(0xFFF2B0), FromHex(0xF0A020), FromHex(0x2A1400));
    DrawRuleLine(c, 24, 190, 50);
    for (int i = 0; i < 7; ++i) {
        const float y0 = 62.0f + i * 40;
        PaintSocket(c, RoundedRectMask(214, 360, 30, y0, 184, y0 + 29, 10), FromHex(0x0A1230));
    }
    return SaveJpg(c, ctx.Out("Graphics/Main_menu_base.jpg"), 92);
}

// Row 0: the slot lit gold (shown while hovered or pressed); row 1: the locked wallpapers look.
bool MakeMenuButton(const ArtContext& ctx) {
    Canvas c(154, 58);
    const Mask lit = RoundedRectMask(154, 58, 1, 1, 153, 28, 10);
    c.PaintMask(lit, 0, 0, [](int x, int y) {
        const float glow = 1 - std::fabs(x - 77.0f) / 77.0f;
        return Lerp(Lerp(FromHex(0xFFD070), FromHex(0xB05A10), y / 28.0f), FromHex(0xFFF4C0), 0.3f * glow);
    }, 0.85f);
    const Mask locked = RoundedRectMask(154, 58, 1, 30, 153, 57, 10);
    c.PaintMask(locked, 0, 0, [](int, int y) { return Lerp(FromHex(0x7A7C88), FromHex(0x3A3C48), (y - 29) / 28.0f); }, 0.85f);
    // A small padlock at the right end of the locked row.
    c.PaintMask(RoundedRectMask(154, 58, 132, 43, 146, 53, 2), 0, 0, [](int, int) { return FromHex(0xD8DAE0); });
    c.PaintMask(MaskMinus(DiscMask(154, 58, 139, 43, 5.5f), DiscMask(154, 58, 139, 43, 3.2f)), 0, 0,
                [](int, int) { return FromHex(0xD8DAE0); });
    return SaveTga(c, ctx.Out("Graphics/Main_menu_base_bn.tga"));
}

bool MakeChoicePanel(const ArtContext& ctx) {
    Canvas c(420, 250);
    DrawGlassPanel(c, 20, 0x22345C, 0x0A1226);
    DrawRuleLine(c, 50, 370, 70);
    return SaveTga(c, ctx.Out("Graphics/dialog_choice.tga"));
}

// --- the loading screen --------------------------------------------------------------------

constexpr float kFlaskX0 = 260, kFlaskX1 = 540, kFlaskY0 = 391, kFlaskY1 = 411;

bool MakeLoadingScreen(const ArtContext& ctx, TTF_Font* huge) {
    Canvas c(800, 600);
    c.FillVertical(FromHex(0x0A1030), FromHex(0x1E1430));
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const float d = std::hypot(x - 400.0f, (y - 240.0f) * 1.3f);
            c.Blend(x, y, FromHex(0x34468A), Clamp01(1 - d / 480.0f) * 0.8f);
        }
    // A chain of balls of the seven colours winding under the title.
    const uint32_t colours[] = {0xE03030, 0xF0A020, 0xF0E040, 0x40C040, 0x3070E0, 0xA040D0, 0xF0F0F0};
    for (int i = 0; i < 14; ++i) {
        const float x = 172 + i * 35.0f, y = 312 + 14 * std::sin(x / 45.0f);
        c.DrawGlow(x, y, 30, FromHex(colours[i % 7]), 0.25f);
        c.DrawBall(x, y, 17, FromHex(colours[i % 7]));
    }
    DrawLabel(c, huge, "Ormelund", 400, 250, true, FromHex(0xFFF2B0), FromHex(0xF0A020), FromHex(0x2A1400));
    // The empty flask: a glass tube with rounded ends around the bars' place.
    const Mask tube = RoundedRectMask(800, 600, kFlaskX0 - 6, kFlaskY0 - 6, kFlaskX1 + 6, kFlaskY1 + 6, 15);
    const Mask bore = RoundedRectMask(800, 600, kFlaskX0, kFlaskY0, kFlaskX1, kFlaskY1, 9);
    PaintBevel(c, MaskMinus(tube, bore), FromHex(0x40506A), FromHex(0xE0ECFF), 2);
    PaintSocket(c, bore, FromHex(0x060A18));
    return SaveJpg(c, ctx.Out("Graphics/menu_loading.jpg"), 92);
}

// The bars: the same down every column, so that any width shows the whole glass.
bool MakeFlaskBar(const ArtContext& ctx, const char* file, uint32_t top, uint32_t bottom, float opacity) {
    Canvas c(280, 20);
    for (int y = 0; y < 20; ++y) {
        const float t = y / 19.0f;
        Rgba col = Lerp(FromHex(top, opacity), FromHex(bottom, opacity), t);
        const float shine = Clamp01(1 - std::fabs(t - 0.25f) / 0.12f);
        col = Lerp(col, FromHex(0xFFFFFF, 0.9f), shine * 0.6f);
        for (int x = 0; x < 280; ++x) c.At(x, y) = col;
    }
    return SaveTga(c, ctx.Out(std::string("Graphics/") + file));
}

}  // namespace

bool MakeMainMenuArt(const ArtContext& ctx) {
    TTF_Font* title = TTF_OpenFont(ctx.Font("DejaVuSerif-Bold.ttf").c_str(), 24);
    TTF_Font* huge = TTF_OpenFont(ctx.Font("DejaVuSerif-Bold.ttf").c_str(), 84);
    bool ok = title && huge;
    if (!ok) std::fprintf(stderr, "artgen: %s\n", TTF_GetError());
    ok = ok && MakeScene(ctx) && MakeSea(ctx) && MakeMenuPanel(ctx, title) && MakeMenuButton(ctx) &&
         MakeChoicePanel(ctx) && MakeLoadingScreen(ctx, huge) &&
         MakeFlaskBar(ctx, "colba_1.tga", 0x506080, 0x202840, 0.45f) &&
         MakeFlaskBar(ctx, "colba_2.tga", 0xFFF4A0, 0xF07010, 1.0f);
    for (TTF_Font* f : {title, huge})
        if (f) TTF_CloseFont(f);
    return ok;
}
