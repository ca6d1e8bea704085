// The falling pick-ups and the boss's bolt:
//   Graphics/Moneta.tga          a gold coin turning, 20 frames of 29 x 29 down a column
//   Graphics/AllKristals.tga     crystals of the seven ball colours (columns) glinting over 20
//                                frames (rows), 32 x 32 cells
//   Graphics/Small_Kristals.tga  the same at 18 x 18
//   Graphics/Lighting_line.tga   a bolt 52 x 528, five flickering frames side by side
//   elem_*.tga (at the root)     the falling bonus pick-ups: a pulsing orb per bonus in 47-pixel
//                                cells, 30 frames (25 for the destroy ball)
#include <algorithm>
#include <cmath>
#include <string>

#include "art.h"
#include "ball_palette.h"
#include "canvas.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kFrames = 20;

// A coin seen turning about its upright axis: an ellipse of gold with a rim and a shine.
void DrawCoin(Canvas& c, int top, int size, int frame) {
    const float turn = std::cos(2.0f * kPi * frame / kFrames);
    const float rx = std::max(1.5f, std::fabs(turn) * (size / 2.0f - 1.5f)), ry = size / 2.0f - 1.5f;
    const float cx = size / 2.0f, cy = top + size / 2.0f;
    for (int y = top; y < top + size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (x + 0.5f - cx) / rx, v = (y + 0.5f - cy) / ry;
            const float d = std::sqrt(u * u + v * v);
            if (d > 1.0f) continue;
            const float edge = std::clamp((1.0f - d) * ry, 0.0f, 1.0f);
            const float light = 0.9f + 0.3f * (-u * 0.5f - v * 0.7f);
            Rgba col = d > 0.78f ? FromHex(0xB07810) : FromHex(0xF6C537);
            col = Lerp(col, FromHex(0xFFF6C0), std::clamp(light - 0.7f, 0.0f, 0.6f));
            col.r *= light, col.g *= light, col.b *= light;
            c.Blend(x, y, col, edge);
        }
    if (std::fabs(turn) > 0.3f) c.DrawGlow(cx - rx * 0.35f, cy - ry * 0.4f, ry * 0.35f, FromHex(0xFFFFFF), 0.5f);
}

// A cut gem: a six-sided outline, facets lit from the upper left, and a glint that crosses it.
void DrawCrystal(Canvas& c, int left, int top, int size, int colour, int frame) {
    const Rgba base = FromHex(kBallColours[colour]);
    const float cx = left + size / 2.0f, cy = top + size / 2.0f, r = size / 2.0f - 1.0f;
    for (int y = top; y < top + size; ++y)
        for (int x = left; x < left + size; ++x) {
            const float dx = (x + 0.5f - cx) / r, dy = (y + 0.5f - cy) / r;
            // A gem: pointed at the bottom, flat crown at the top.
            const float w = dy < -0.35f ? 0.55f + (dy + 1.0f) * 0.7f : (1.0f - dy) * 0.75f;
            if (dy < -0.85f || dy > 1.0f || std::fabs(dx) > w) continue;
            const float facet = dy < -0.35f ? 1.25f : (dx < 0 ? 0.95f : 0.65f);
            Rgba col = Lerp(base, FromHex(0xFFFFFF), dy < -0.35f ? 0.45f : 0.15f);
            col.r *= facet, col.g *= facet, col.b *= facet;
            c.Blend(x, y, col, std::clamp((w - std::fabs(dx)) * r, 0.0f, 1.0f));
        }
    const float t = static_cast<float>(frame) / kFrames;
    if (t < 0.5f) c.DrawGlow(cx - r * 0.6f + t * 2.0f * r * 1.2f, cy - r * 0.4f, r * 0.45f, FromHex(0xFFFFFF), 0.9f - t);
}

void DrawCrystalSheet(Canvas& c, int size) {
    for (int colour = 0; colour < 7; ++colour)
        for (int f = 0; f < kFrames; ++f) DrawCrystal(c, colour * size, f * size, size, colour, f);
}

// A jagged bolt down the middle of a 52-pixel frame, with a blue glow.
void DrawBolt(Canvas& c, int left, int width, int height, int frame) {
    uint32_t seed = 977u * (frame + 1);
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return ((seed >> 16) & 0x7fff) / 32767.0f;
    };
    float x = left + width / 2.0f;
    for (int y = 0; y < height; y += 4) {
        const float nx = std::clamp(x + (next() - 0.5f) * 10.0f, left + 10.0f, left + width - 10.0f);
        for (int s = 0; s < 4 && y + s < height; ++s) {
            const float px = x + (nx - x) * s / 4.0f;
            for (int dx = -12; dx <= 12; ++dx) {
                const int tx = static_cast<int>(px) + dx;
                if (tx < left || tx >= left + width) continue;
                const float d = std::fabs(dx);
                const float core = std::clamp(2.0f - d, 0.0f, 1.0f);
                const float glow = std::exp(-d * d / 30.0f) * 0.6f;
                c.AddLight(tx, y + s, FromHex(0x78B8FF), glow);
                c.Blend(tx, y + s, FromHex(0xFFFFFF), core);
            }
        }
        x = nx;
    }
}

// A falling bonus: a glassy orb of the bonus's colour under a ring of light that pulses.
bool SaveBonusOrb(const ArtContext& ctx, const char* name, uint32_t colour, int frames) {
    constexpr int kCell = 47;
    Canvas c(kCell, kCell * frames);
    for (int f = 0; f < frames; ++f) {
        const float pulse = 0.5f + 0.5f * std::sin(2.0f * kPi * f / frames);
        const float cy = f * kCell + kCell / 2.0f;
        c.DrawGlow(kCell / 2.0f, cy, 22.0f, FromHex(colour), 0.35f + 0.35f * pulse);
        c.DrawBall(kCell / 2.0f, cy, 15.0f, FromHex(colour), 0.0f);
        c.DrawGlow(kCell / 2.0f - 5.0f, cy - 6.0f, 6.0f + 2.0f * pulse, FromHex(0xFFFFFF), 0.6f);
    }
    return SaveTga(c, ctx.Out(std::string("elem_") + name));
}

}  // namespace

bool MakePickupArt(const ArtContext& ctx) {
    Canvas coin(29, 29 * kFrames);
    for (int f = 0; f < kFrames; ++f) DrawCoin(coin, f * 29, 29, f);
    Canvas big(7 * 32, 32 * kFrames);
    DrawCrystalSheet(big, 32);
    Canvas small(7 * 18, 18 * kFrames);
    DrawCrystalSheet(small, 18);
    Canvas bolt(5 * 52, 528);
    for (int f = 0; f < 5; ++f) DrawBolt(bolt, f * 52, 52, 528, f);
    bool ok = SaveTga(coin, ctx.Out("Graphics/Moneta.tga"));
    ok = SaveTga(big, ctx.Out("Graphics/AllKristals.tga")) && ok;
    ok = SaveTga(small, ctx.Out("Graphics/Small_Kristals.tga")) && ok;
    ok = SaveTga(bolt, ctx.Out("Graphics/Lighting_line.tga")) && ok;
    struct Orb {
        const char* name;
        uint32_t colour;
    };
    const Orb orbs[] = {{"PaintBall.tga", 0x30C0E0}, {"DestroyBall.tga", 0x303030}, {"stop.tga", 0xD02020},
                        {"pricel.tga", 0x30E060},    {"FireBall.tga", 0xFF6A10},    {"FreezeBall.tga", 0x7FD8F0},
                        {"LightBall.tga", 0x7A3ACA}, {"back.tga", 0x2E9A4A},        {"UniversalBall.tga", 0xF0F0F0}};
    for (const Orb& o : orbs) ok = SaveBonusOrb(ctx, o.name, o.colour, std::string(o.name) == "DestroyBall.tga" ? 25 : 30) && ok;
    if (!ctx.previewDir.empty()) SavePreview(big, ctx.previewDir + "/crystals.png", 0, 0, 224, 96, 3, 0x202830);
    return ok;
}
