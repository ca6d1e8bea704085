// Graphics/Kursor.tga: a column of 26 x 36 cells, cell 0 the arrow, cell k + 1 the ball of
// colour k. The game centres a cell on (mouse x + 9, mouse y + 15), so the hot spot is at (4, 3).
#include <algorithm>
#include <cmath>
#include <vector>

#include "art.h"
#include "ball_palette.h"
#include "canvas.h"

namespace {

constexpr int kCellW = 26;
constexpr int kCellH = 36;
constexpr float kHotX = 4.0f;
constexpr float kHotY = 3.0f;

struct Pt {
    float x, y;
};

bool InsidePolygon(const std::vector<Pt>& poly, float x, float y) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Pt &a = poly[i], &b = poly[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// Antialiased coverage of a polygon by 4 x 4 supersampling.
Mask PolygonMask(const std::vector<Pt>& poly, int w, int h) {
    Mask m(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    hits += InsidePolygon(poly, x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4);
            m.Ref(x, y) = hits / 16.0f;
        }
    return m;
}

std::vector<Pt> ArrowShape(float scale) {
    // Classic pointer with a tail, tip at the hot spot.
    std::vector<Pt> p = {{0, 0}, {0, 17}, {4.2f, 13.2f}, {7.2f, 20.0f}, {10.0f, 18.8f}, {7.2f, 12.3f}, {12.6f, 12.3f}};
    for (Pt& q : p) q = {kHotX + q.x * scale, kHotY + q.y * scale};
    return p;
}

void DrawArrow(Canvas& c, int cellY, float scale) {
    Mask body = PolygonMask(ArrowShape(scale), kCellW, kCellH);
    Mask ring = Dilated(body, 1.2f);
    Mask shadow = Blurred(Shifted(Dilated(body, 1.0f), 2, 2), 1, 2);
    c.PaintMask(shadow, 0, cellY, [](int, int) { return Rgba{0, 0, 0, 1}; }, 0.45f);
    c.PaintMask(ring, 0, cellY, [](int, int) { return FromHex(0x14182A); });
    c.PaintMask(body, 0, cellY, [&](int x, int y) {
        // Light from the upper left: white at the tip, a cool grey towards the tail.
        float t = std::clamp(((x - kHotX) * 0.4f + (y - cellY - kHotY)) / (22.0f * scale), 0.0f, 1.0f);
        return Lerp(Opaque(1, 1, 1), Opaque(0.70f, 0.78f, 0.90f), t);
    });
}

}  // namespace

bool MakeCursor(const ArtContext& ctx) {
    Canvas sheet(kCellW, kCellH * 8);
    DrawArrow(sheet, 0, 1.0f);
    for (int k = 0; k < 7; ++k) {
        int cellY = kCellH * (k + 1);
        // The ball under a small pointer, so the player still sees where the hot spot is.
        sheet.DrawGlow(14.5f, cellY + 23.0f, 13.0f, FromHex(kBallColours[k], 0.5f), 0.9f);
        sheet.DrawBall(14.5f, cellY + 22.5f, 9.5f, FromHex(kBallColours[k]), 0.35f);
        DrawArrow(sheet, cellY, 0.62f);
    }
    bool ok = SaveTga(sheet, ctx.Out("Graphics/Kursor.tga"));
    if (ok && !ctx.previewDir.empty()) SavePreview(sheet, ctx.previewDir + "/Kursor.png", 0, 0, kCellW, kCellH * 8, 4, 0x50607A);
    return ok;
}
