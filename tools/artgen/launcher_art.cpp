// The launcher's pictures.
//
// Graphics/Begun.jpg (+ Begun_alpha.jpg): 20 frames of 220 x 64 stacked; frame 0 at rest, frames
// 1..19 one beat of the wings. The game holds the ball 23 px above the frame's centre, and draws
// the next-ball marker into the window at x 101..117, y 34..50 of the frame.
// Graphics/begun_shar.tga: the marker's seven 16 x 16 balls, colours 0..6 from the top.
// Graphics/pricel.tga: the crosshair's aim line, dots that tile seamlessly upward.
#include <cmath>

#include "art.h"
#include "ball_palette.h"
#include "canvas.h"
#include "level_art_kit.h"

namespace {

constexpr int kFrameW = 220;
constexpr int kFrameH = 64;
constexpr int kFrames = 20;
constexpr float kAxisX = 110.0f;    // the ball sits on the launcher's x
constexpr float kCentreY = 32.0f;
constexpr float kBallY = kCentreY - 23.0f;
constexpr float kMarkerX = 109.0f;  // window x 101..117
constexpr float kMarkerY = 42.0f;   // window y 34..50
constexpr float kPi = 3.14159265f;

// One blade of a wing in its own frame: u along the blade from the shoulder, v across it.
bool InBlade(float u, float v, float length, float width) {
    if (u < 0 || u > length) return false;
    const float t = u / length;
    const float half = width * 0.5f * std::pow(std::sin(kPi * std::min(1.0f, t * 1.15f + 0.05f)), 0.6f);
    return std::fabs(v - 4.0f * t * t) <= half;
}

struct Blade {
    float angle, length, width;
};
constexpr Blade kBlades[] = {{-0.30f, 80.0f, 13.0f}, {-0.06f, 72.0f, 12.0f}, {0.20f, 58.0f, 11.0f}};

// Wing of one side (side -1 left, +1 right) turned up by lift radians about its shoulder.
Mask WingMask(float side, float lift, int blade) {
    const float px = kAxisX + side * 24.0f, py = kCentreY + 4.0f;
    const Blade b = kBlades[blade];
    return ShapeMask(kFrameW, kFrameH, [=](float x, float y) {
        const float dx = (x - px) * side, dy = y - py;
        const float a = b.angle - lift;  // negative angle points up-and-out
        const float u = dx * std::cos(a) + dy * std::sin(a);
        const float v = -dx * std::sin(a) + dy * std::cos(a);
        return InBlade(u, v, b.length, b.width);
    });
}

void DrawWings(Canvas& c, float lift) {
    for (int blade = 2; blade >= 0; --blade)
        for (float side : {-1.0f, 1.0f}) {
            const Mask m = WingMask(side, lift * (1.0f - 0.15f * blade), blade);
            PaintRim(c, m, 1.0f, FromHex(0x3A2408), FromHex(0xF0C860));
            const float shade = 1.0f - 0.12f * blade;
            PaintBevel(c, m, FromHex(0x0C3450), Lerp(FromHex(0x3A2408), FromHex(0x7FE0F0), shade), 2);
        }
}

void DrawBody(Canvas& c) {
    // Shadow under the body, then the bronze hull, the cradle that holds the ball and the window.
    const Mask hull = ShapeMask(kFrameW, kFrameH, [](float x, float y) {
        const float dx = (x - kAxisX) / 34.0f, dy = (y - 40.0f) / 17.0f;
        return dx * dx + dy * dy <= 1.0f;
    });
    c.PaintMask(Blurred(Shifted(hull, 0, 3), 2, 2), 0, 0, [](int, int) { return Rgba{0, 0, 0, 1}; }, 0.45f);
    PaintRim(c, hull, 1.2f, FromHex(0x2A1804), FromHex(0xFFE090));
    PaintBevel(c, hull, FromHex(0x5A3210), FromHex(0xF4C25A), 4);

    // The cradle: a crescent under the ball, open at the top.
    const Mask cradle = ShapeMask(kFrameW, kFrameH, [](float x, float y) {
        const float d = std::hypot(x - kAxisX, y - kBallY);
        return d >= 15.5f && d <= 21.0f && y > kBallY + 3.0f;
    });
    PaintRim(c, cradle, 1.0f, FromHex(0x2A1804), FromHex(0xFFE8A0));
    PaintBevel(c, cradle, FromHex(0x6A3A12), FromHex(0xFFE08A), 2);
    // Two claws at the cradle's tips.
    for (float side : {-1.0f, 1.0f}) {
        const Mask claw = DiscMask(kFrameW, kFrameH, kAxisX + side * 17.5f, kBallY + 5.0f, 3.2f);
        PaintBevel(c, claw, FromHex(0x6A3A12), FromHex(0xFFF0B0), 1);
    }

    // The window of the next ball: a dark glass disc in a bright ring.
    const Mask ring = DiscMask(kFrameW, kFrameH, kMarkerX, kMarkerY, 11.0f);
    PaintBevel(c, ring, FromHex(0x7A4A14), FromHex(0xFFF0B0), 2);
    const Mask glass = DiscMask(kFrameW, kFrameH, kMarkerX, kMarkerY, 8.6f);
    c.PaintMask(glass, 0, 0, [](int x, int y) {
        const float d = std::hypot(x + 0.5f - kMarkerX, y + 0.5f - kMarkerY) / 8.6f;
        return Lerp(FromHex(0x102038), FromHex(0x04060C), d);
    });
    // Two rivets on the hull.
    for (float side : {-1.0f, 1.0f})
        PaintBevel(c, DiscMask(kFrameW, kFrameH, kAxisX + side * 24.0f, 44.0f, 2.4f), FromHex(0x5A3210),
                   FromHex(0xFFF0C0), 1);
}

Canvas LauncherFrame(int frame) {
    // One beat: up, down past rest, back to rest; frame 0 is the rest pose.
    const float lift = 0.34f * std::sin(2.0f * kPi * float(frame) / float(kFrames));
    Canvas c(kFrameW, kFrameH);
    DrawWings(c, lift);
    DrawBody(c);
    return c;
}

bool MakeLauncherSheet(const ArtContext& ctx) {
    Canvas sheet(kFrameW, kFrameH * kFrames);
    for (int f = 0; f < kFrames; ++f) sheet.CopyFrom(LauncherFrame(f), 0, 0, kFrameW, kFrameH, 0, f * kFrameH);
    bool ok = SaveJpgWithAlpha(sheet, ctx.Out("Graphics/Begun"), 92);
    if (ok && !ctx.previewDir.empty())
        SavePreview(sheet, ctx.previewDir + "/Begun.png", 0, 0, kFrameW, kFrameH * 6, 2, 0x405070);
    return ok;
}

bool MakeMarkerBalls(const ArtContext& ctx) {
    Canvas sheet(16, 16 * 7);
    for (int k = 0; k < 7; ++k) sheet.DrawBall(8.0f, 16.0f * k + 8.0f, 7.2f, FromHex(kBallColours[k]), 0.0f);
    bool ok = SaveTga(sheet, ctx.Out("Graphics/begun_shar.tga"));
    if (ok && !ctx.previewDir.empty())
        SavePreview(sheet, ctx.previewDir + "/begun_shar.png", 0, 0, 16, 112, 4, 0x102038);
    return ok;
}

bool MakeAimLine(const ArtContext& ctx) {
    // Two beads a tile, each well inside it, so the tile repeats without a seam. A dark rim
    // keeps them readable over snow and sky, the hot core and glow over dark scenes.
    Canvas tile(10, 32);
    for (float cy : {8.0f, 24.0f}) {
        tile.PaintMask(Blurred(DiscMask(10, 32, 5.0f, cy, 4.0f), 1, 1), 0, 0,
                       [](int, int) { return FromHex(0x300804); }, 0.8f);
        tile.PaintMask(DiscMask(10, 32, 5.0f, cy, 3.2f), 0, 0, [cy](int, int y) {
            return Lerp(FromHex(0xFF7A3A), FromHex(0xD01808), (float(y) + 0.5f - (cy - 3.2f)) / 6.4f);
        });
        tile.DrawGlow(5.0f, cy, 3.0f, FromHex(0xFFD080), 0.8f);
        tile.PaintMask(DiscMask(10, 32, 4.2f, cy - 1.0f, 1.1f), 0, 0, [](int, int) { return FromHex(0xFFF6E8); },
                       0.9f);
    }
    bool ok = SaveTga(tile, ctx.Out("Graphics/pricel.tga"));
    if (ok && !ctx.previewDir.empty()) SavePreview(tile, ctx.previewDir + "/pricel.png", 0, 0, 10, 32, 6, 0x203040);
    return ok;
}

}  // namespace

bool MakeLauncherArt(const ArtContext& ctx) {
    return MakeLauncherSheet(ctx) && MakeMarkerBalls(ctx) && MakeAimLine(ctx);
}
