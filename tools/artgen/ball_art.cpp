// The chain's ball pictures: the rolling colour balls (Graphics/Shar_All.tga), the bonus balls,
// their overlays (shadow, ice, plate, bomb) and the gold ball.
//
// Balls are lit from the viewer: the game turns each picture with the path, so a light from
// one side would swing around with it. A rolling picture has 60 rows for one full turn; from
// row to row the surface moves 1/60 turn towards +x, the direction the ball rolls in.
#include <algorithm>
#include <cmath>
#include <functional>

#include "art.h"
#include "ball_palette.h"
#include "canvas.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kRollRows = 60;

struct Rgb {
    float r, g, b;
};

Rgb Hex(uint32_t c) { return {((c >> 16) & 255) / 255.0f, ((c >> 8) & 255) / 255.0f, (c & 255) / 255.0f}; }
Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
float Smooth(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// A point of the ball's surface in its own (rolled) frame, with the view's z of that pixel.
struct Surface {
    float x, y, z;  // material coordinates on the unit sphere
    float px, py;   // position on the picture's disc, -1..1, y down
    float nz;       // facing the viewer: 1 at the centre, 0 at the rim
};
using Material = std::function<Rgb(const Surface&)>;

// A lit sphere in the cell at (ox, oy), turned by `turn` radians about the picture's vertical
// axis; `gloss` scales the highlight.
void PaintSphere(Canvas& c, int ox, int oy, int cell, float radius, float turn, const Material& material,
                 float gloss = 1.0f, float alpha = 1.0f) {
    const float centre = cell / 2.0f;
    const float cs = std::cos(turn), sn = std::sin(turn);
    for (int y = 0; y < cell; ++y)
        for (int x = 0; x < cell; ++x) {
            Rgb acc{0, 0, 0};
            int hits = 0;
            for (int sy = 0; sy < 3; ++sy)
                for (int sx = 0; sx < 3; ++sx) {
                    const float px = (x + (sx + 0.5f) / 3 - centre) / radius;
                    const float py = (y + (sy + 0.5f) / 3 - centre) / radius;
                    const float rr = px * px + py * py;
                    if (rr > 1.0f) continue;
                    const float nz = std::sqrt(1.0f - rr);
                    // View frame: x right, y up, z towards the viewer; turned back into the
                    // ball's own frame.
                    const float vx = px, vy = -py, vz = nz;
                    Surface s{vx * cs - vz * sn, vy, vx * sn + vz * cs, px, py, nz};
                    const Rgb base = material(s);
                    const float light = 0.30f + 0.78f * nz;
                    const float spec = std::exp(-rr * 9.0f) * 0.42f * gloss + std::exp(-rr * 40.0f) * 0.35f * gloss;
                    const float rim = std::pow(1.0f - nz, 3.0f) * 0.25f;
                    acc.r += std::min(1.0f, base.r * light * (1 - rim) + spec);
                    acc.g += std::min(1.0f, base.g * light * (1 - rim) + spec);
                    acc.b += std::min(1.0f, base.b * light * (1 - rim) + spec);
                    ++hits;
                }
            if (!hits) continue;
            const float cov = hits / 9.0f * alpha;
            c.Blend(ox + x, oy + y, Rgba{acc.r / hits * cov, acc.g / hits * cov, acc.b / hits * cov, cov});
        }
}

// Three lighter segments around the roll axis, and a thin band across them: enough surface
// detail that the rolling shows.
Material Segmented(Rgb base) {
    const Rgb light = Mix(base, {1, 1, 1}, 0.45f);
    const Rgb dark = Mix(base, {0, 0, 0}, 0.35f);
    return [=](const Surface& s) {
        const float lon = std::atan2(s.x, s.z);
        const float seg = Smooth(-0.15f, 0.15f, std::sin(3 * lon));
        Rgb c = Mix(base, light, seg * 0.55f);
        const float band = 1.0f - Smooth(0.05f, 0.14f, std::fabs(s.y));
        return Mix(c, dark, band * 0.6f);
    };
}

Material CoinMaterial() {
    const Rgb gold = Hex(0xE8B838), deep = Hex(0x9A6A10);
    return [=](const Surface& s) {
        const float lon = std::atan2(s.x, s.z);
        const float ring = std::fabs(std::sin(lon * 2.0f));
        return Mix(gold, deep, Smooth(0.85f, 0.97f, ring) * 0.8f + (1.0f - Smooth(0.0f, 0.1f, std::fabs(s.y))) * 0.5f);
    };
}

Material FireMaterial() {
    return [](const Surface& s) {
        const float lon = std::atan2(s.x, s.z);
        const float flame = 0.5f + 0.5f * std::sin(4 * lon + 3 * s.y) * std::cos(2 * lon - 2 * s.y);
        return Mix(Hex(0xC81E08), Hex(0xFFD23A), Smooth(0.25f, 0.9f, flame));
    };
}

bool MakeRollingSheet(const ArtContext& ctx) {
    Canvas sheet(8 * 34, kRollRows * 34);
    for (int row = 0; row < kRollRows; ++row) {
        const float turn = 2 * kPi * row / kRollRows;
        for (int colour = 0; colour < 7; ++colour)
            PaintSphere(sheet, colour * 34, row * 34, 34, 16.2f, turn, Segmented(Hex(kBallColours[colour])));
        PaintSphere(sheet, 7 * 34, row * 34, 34, 16.2f, turn, CoinMaterial(), 1.3f);
    }
    if (!ctx.previewDir.empty()) SavePreview(sheet, ctx.previewDir + "/Shar_All.png", 0, 0, 272, 136, 3, 0x304050);
    return SaveTga(sheet, ctx.Out("Graphics/Shar_All.tga"));
}

// An emblem drawn flat over a bonus ball: coverage at (x, y) in -1..1 for frame t (0..1).
using Emblem = std::function<float(float x, float y, float t)>;

float Segment(float x, float y, float ax, float ay, float bx, float by, float width) {
    const float dx = bx - ax, dy = by - ay;
    const float h = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    const float ex = x - ax - dx * h, ey = y - ay - dy * h;
    return 1.0f - Smooth(width * 0.7f, width, std::sqrt(ex * ex + ey * ey));
}

// 60 frames of 36 x 36: a 30-frame loop twice over, the ball and its emblem.
bool MakeBonusSheet(const ArtContext& ctx, const char* file, Rgb base, Rgb emblemColour, const Emblem& emblem) {
    Canvas sheet(36, 60 * 36);
    for (int f = 0; f < 60; ++f) {
        const float t = (f % 30) / 30.0f;
        PaintSphere(sheet, 0, f * 36, 36, 17.0f, 0.0f, Segmented(base), 0.8f);
        for (int y = 0; y < 36; ++y)
            for (int x = 0; x < 36; ++x) {
                float cover = 0;
                for (int s = 0; s < 4; ++s)
                    cover += emblem((x + 0.25f + 0.5f * (s & 1) - 18) / 17.0f, (y + 0.25f + 0.5f * (s >> 1) - 18) / 17.0f, t);
                cover = std::clamp(cover / 4, 0.0f, 1.0f);
                if (cover > 0)
                    sheet.Blend(x, f * 36 + y, Rgba{emblemColour.r * cover, emblemColour.g * cover, emblemColour.b * cover, cover});
            }
    }
    if (!ctx.previewDir.empty())
        SavePreview(sheet, ctx.previewDir + "/" + std::string(file) + ".png", 0, 0, 36, 36 * 6, 4, 0x304050);
    return SaveTga(sheet, ctx.Out(std::string("Graphics/") + file + ".tga"));
}

float Snowflake(float x, float y, float t) {
    const float a = t * kPi / 3;  // a sixth of a turn per loop: seamless
    float c = 0;
    for (int i = 0; i < 3; ++i) {
        const float ang = a + i * kPi / 3;
        const float dx = std::cos(ang) * 0.62f, dy = std::sin(ang) * 0.62f;
        c = std::max(c, Segment(x, y, -dx, -dy, dx, dy, 0.11f));
    }
    return c * (0.85f + 0.15f * std::sin(t * 2 * kPi));
}

float Bolt(float x, float y, float t) {
    const float flicker = 0.75f + 0.25f * std::fabs(std::sin(t * 6 * kPi));
    float c = std::max({Segment(x, y, 0.15f, -0.7f, -0.2f, 0.05f, 0.13f), Segment(x, y, -0.2f, 0.05f, 0.2f, 0.0f, 0.13f),
                        Segment(x, y, 0.2f, 0.0f, -0.15f, 0.72f, 0.13f)});
    return c * flicker;
}

float BackArrow(float x, float y, float t) {
    const float s = 1.0f + 0.08f * std::sin(t * 2 * kPi);
    x /= s, y /= s;
    return std::max({Segment(x, y, 0.55f, 0.0f, -0.45f, 0.0f, 0.13f), Segment(x, y, -0.5f, 0.0f, -0.1f, -0.38f, 0.13f),
                     Segment(x, y, -0.5f, 0.0f, -0.1f, 0.38f, 0.13f)});
}

float Crosshair(float x, float y, float t) {
    const float a = t * kPi / 2;  // a quarter turn per loop
    const float rx = x * std::cos(a) - y * std::sin(a), ry = x * std::sin(a) + y * std::cos(a);
    const float r = std::sqrt(x * x + y * y);
    const float ring = 1.0f - Smooth(0.05f, 0.09f, std::fabs(r - 0.58f));
    const float ticks = std::max({Segment(rx, ry, 0.2f, 0, 0.85f, 0, 0.07f), Segment(rx, ry, -0.2f, 0, -0.85f, 0, 0.07f),
                                  Segment(rx, ry, 0, 0.2f, 0, 0.85f, 0.07f), Segment(rx, ry, 0, -0.2f, 0, -0.85f, 0.07f)});
    return std::max(ring, ticks);
}

float StopBar(float x, float y, float t) {
    const float s = 1.0f + 0.06f * std::sin(t * 2 * kPi);
    return Segment(x / s, y / s, -0.5f, 0, 0.5f, 0, 0.17f);
}

bool MakeFireSheet(const ArtContext& ctx) {
    Canvas sheet(36, kRollRows * 36);
    for (int row = 0; row < kRollRows; ++row)
        PaintSphere(sheet, 0, row * 36, 36, 17.0f, 2 * kPi * row / kRollRows, FireMaterial(), 0.7f);
    return SaveTga(sheet, ctx.Out("Graphics/elem_Fireball.tga"));
}

// A soft round shadow, darkest in the middle.
bool MakeShadow(const ArtContext& ctx) {
    Canvas c(38, 38);
    for (int y = 0; y < 38; ++y)
        for (int x = 0; x < 38; ++x) {
            const float dx = (x + 0.5f - 19) / 18, dy = (y + 0.5f - 19) / 18;
            const float a = (1.0f - Smooth(0.55f, 1.0f, std::sqrt(dx * dx + dy * dy))) * 0.55f;
            c.Blend(x, y, Rgba{0, 0, 0, a});
        }
    return SaveTga(c, ctx.Out("Graphics/shadow_balls.tga"));
}

// Five rows of a frosted, cracked ice shell; the game shows strips of rows 2 and 4.
bool MakeIce(const ArtContext& ctx) {
    Canvas c(38, 190);
    for (int row = 0; row < 5; ++row) {
        PaintSphere(c, 0, row * 38, 38, 18.5f, 0.7f * row,
                    [](const Surface& s) {
                        const float crack = std::fabs(std::sin(7 * s.x + 3 * s.y) * std::sin(5 * s.y - 4 * s.z));
                        return Mix(Hex(0xBFEFFF), Hex(0xFFFFFF), Smooth(0.9f, 1.0f, 1 - crack));
                    },
                    1.4f, 0.72f);
    }
    return SaveTga(c, ctx.Out("Graphics/Freeze_Ball_ice.tga"));
}

// The spinning plate under paint and destroy balls: a dark metal disc with four bolts.
bool MakePlate(const ArtContext& ctx) {
    Canvas c(37, 37);
    PaintSphere(c, 0, 0, 37, 17.5f, 0.0f,
                [](const Surface& s) {
                    const float r = std::sqrt(s.px * s.px + s.py * s.py);
                    float bolt = 0;
                    for (int i = 0; i < 4; ++i) {
                        const float bx = 0.68f * std::cos(i * kPi / 2), by = 0.68f * std::sin(i * kPi / 2);
                        bolt = std::max(bolt, 1.0f - Smooth(0.08f, 0.13f, std::hypot(s.px - bx, s.py - by)));
                    }
                    const Rgb metal = Mix(Hex(0x4A5058), Hex(0x8A949E), Smooth(0.82f, 0.9f, r));
                    return Mix(metal, Hex(0xD8DEE4), bolt);
                },
                0.5f);
    return SaveTga(c, ctx.Out("Graphics/destroy_plashka.tga"));
}

// A bomb per colour: a black ball with a band of its colour, a fuse and a spark.
bool MakeBombs(const ArtContext& ctx) {
    Canvas c(37, 7 * 37);
    for (int colour = 0; colour < 7; ++colour) {
        const Rgb band = Hex(kBallColours[colour]);
        Canvas cell(37, 37);
        PaintSphere(cell, 0, 0, 37, 12.5f, 0.0f,
                    [band](const Surface& s) {
                        return Mix(Hex(0x202228), band, 1.0f - Smooth(0.12f, 0.2f, std::fabs(s.y)));
                    },
                    1.2f);
        for (int y = 0; y < 37; ++y)
            for (int x = 0; x < 37; ++x) {
                const float fx = (x + 0.5f - 18.5f) / 17, fy = (y + 0.5f - 18.5f) / 17;
                const float fuse = Segment(fx, fy, 0.0f, -0.68f, 0.28f, -0.95f, 0.08f);
                if (fuse > 0) cell.Blend(x, y, FromHex(0x9A7A48), fuse);
                const float spark = 1.0f - Smooth(0.02f, 0.12f, std::hypot(fx - 0.3f, fy + 0.96f));
                if (spark > 0) cell.Blend(x, y, FromHex(0xFFE680), spark);
            }
        c.CopyFrom(cell, 0, 0, 37, 37, 0, colour * 37);
    }
    return SaveTga(c, ctx.Out("Graphics/destroy_bomb.tga"));
}

// Column 0: the gold shot; column 1: the gold ball cracking over 31 frames.
bool MakeGold(const ArtContext& ctx) {
    Canvas c(68, 31 * 34);
    const Material gold = [](const Surface& s) {
        const float lon = std::atan2(s.x, s.z);
        return Mix(Hex(0xF6C838), Hex(0xFFF2B0), Smooth(0.6f, 1.0f, std::sin(3 * lon)) * 0.5f);
    };
    for (int f = 0; f < 31; ++f) {
        PaintSphere(c, 0, f * 34, 34, 16.0f, 2 * kPi * f / 31, gold, 1.4f);
        const float crack = f / 30.0f;
        PaintSphere(c, 34, f * 34, 34, 16.0f, 0.0f,
                    [crack, gold](const Surface& s) {
                        Rgb base = gold(s);
                        float lines = 0;
                        for (int i = 0; i < 5; ++i) {
                            const float a = i * 1.2566f + 0.3f;
                            const float d = std::fabs(s.px * std::sin(a) - s.py * std::cos(a) + 0.1f * std::sin(9 * s.px + i));
                            const float reach = std::hypot(s.px, s.py) < crack * 1.2f ? 1.0f : 0.0f;
                            lines = std::max(lines, (1.0f - Smooth(0.03f, 0.06f, d)) * reach);
                        }
                        return Mix(base, Hex(0x5A3A08), lines);
                    },
                    1.4f, 1.0f - 0.6f * std::max(0.0f, crack - 0.8f) * 5);
    }
    // The alpha comes from a companion picture: JPEG keeps no alpha of its own.
    Canvas alpha(68, 31 * 34);
    for (int y = 0; y < alpha.Height(); ++y)
        for (int x = 0; x < alpha.Width(); ++x) {
            const float a = c.At(x, y).a;
            alpha.At(x, y) = Opaque(a, a, a);
        }
    Canvas flat(68, 31 * 34);
    for (int y = 0; y < flat.Height(); ++y)
        for (int x = 0; x < flat.Width(); ++x) {
            const Rgba p = c.At(x, y);
            const float a = std::max(p.a, 1e-4f);
            flat.At(x, y) = p.a > 0 ? Opaque(p.r / a, p.g / a, p.b / a) : Opaque(0, 0, 0);
        }
    return SaveJpg(flat, ctx.Out("Graphics/sb_StopBall.jpg"), 92) &&
           SaveJpg(alpha, ctx.Out("Graphics/sb_StopBall_alpha.jpg"), 95);
}

}  // namespace

bool MakeBallArt(const ArtContext& ctx) {
    return MakeRollingSheet(ctx) && MakeFireSheet(ctx) && MakeShadow(ctx) && MakeIce(ctx) && MakePlate(ctx) &&
           MakeBombs(ctx) && MakeGold(ctx) &&
           MakeBonusSheet(ctx, "elem_FreezeBall", Hex(0x7FD8F0), Hex(0xFFFFFF), Snowflake) &&
           MakeBonusSheet(ctx, "elem_Lightball", Hex(0x5A2A9A), Hex(0xFFE24A), Bolt) &&
           MakeBonusSheet(ctx, "elem_back", Hex(0x2E9A4A), Hex(0xFFFFFF), BackArrow) &&
           MakeBonusSheet(ctx, "elem_pricel", Hex(0x303A48), Hex(0xFF3A2A), Crosshair) &&
           MakeBonusSheet(ctx, "elem_stop", Hex(0xD02020), Hex(0xFFFFFF), StopBar);
}
