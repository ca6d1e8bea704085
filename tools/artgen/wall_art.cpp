// The statistics wall and the covers of the stages' reward pictures.
//
// Graphics/wall_statistika.jpg 739 x 431, its corner at (31, 85) on the screen: the level's name
// and "COMPLETE" at y 127 and 147, the score at y 257 (label 483, value 566), five figures at
// y 294..390 (labels 460, values 610), the reward picture's frame around (113..379, 233..433)
// and the OK plate at (345, 460).
// Graphics/wall_stat_01..12.jpg 266 x 200 with wall_stat_NN_alpha.tga: a stained-glass cover in
// the stage's colour; the alpha is a threshold per pixel, 25 (L - 1) + 1 .. 25 L for the patches
// that level L of the stage's ten uncovers, growing from each patch's heart outward.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "art.h"
#include "canvas.h"
#include "level_art_kit.h"
#include "meta_art_kit.h"

namespace {

constexpr float kWallX = 31.0f, kWallY = 85.0f;
constexpr int kLevelsPerStage = 10;
constexpr int kPatchesPerLevel = 4;

// The stages' colours, one theme each.
constexpr uint32_t kStageColours[12] = {0x3FA34D, 0x2F8FD0, 0xD08A2A, 0x7A4CC8, 0x2CB3A8, 0xC8443A,
                                        0x6A9A2C, 0x3A5CC8, 0xB8A030, 0x9A3A8A, 0x4AA0B0, 0xD06A20};

float WX(float screenX) { return screenX - kWallX; }
float WY(float screenY) { return screenY - kWallY; }

// Bricks of warm stone behind the glass, faint.
void PaintBricks(Canvas& c, const Rect& r) {
    for (int y = static_cast<int>(r.y0); y < static_cast<int>(r.y1); ++y)
        for (int x = static_cast<int>(r.x0); x < static_cast<int>(r.x1); ++x) {
            const int row = (y - static_cast<int>(r.y0)) / 24;
            const int bx = (x - static_cast<int>(r.x0) + (row % 2) * 30) % 60, by = (y - static_cast<int>(r.y0)) % 24;
            const bool mortar = bx < 2 || by < 2;
            c.Blend(x, y, mortar ? FromHex(0x000000) : FromHex(0x8090C0), mortar ? 0.18f : 0.035f);
        }
}

bool MakeWallPanel(const ArtContext& ctx) {
    Canvas c(739, 431);
    c.FillVertical(FromHex(0x05070E), FromHex(0x020308));
    PaintFramedPanel(c, {0, 0, 739, 431}, 22);
    PaintBricks(c, {8, 8, 731, 423});
    // Title plaque and rule.
    PaintGroove(c, {WX(230), WY(104), WX(571), WY(156)}, 14, FromHex(0x0C1430));
    PaintRule(c, WX(250), WX(551), WY(163));
    // The reward picture's frame.
    PaintGoldFrame(c, {WX(113), WY(233), WX(379), WY(433)}, 7, 3);
    // The figures: the score on its own band, five rows below with dotted leaders.
    PaintGroove(c, {WX(440), WY(236), WX(730), WY(266)}, 10, FromHex(0x1A2448));
    PaintGroove(c, {WX(440), WY(274), WX(730), WY(400)}, 10, FromHex(0x0C1430));
    for (float y : {294.0f, 317.0f, 340.0f, 365.0f, 390.0f})
        for (float x = WX(560); x < WX(600); x += 6) c.DrawGlow(x, WY(y) - 6, 1.4f, FromHex(0xFFC860, 0.6f), 0.6f);
    // The OK button and its caption, which stands above the button's middle.
    PaintGroove(c, {WX(341), WY(441), WX(462), WY(493)}, 14, FromHex(0x0C1430));
    c.Vignette(0.2f);
    return SaveGraphic(ctx, c, "wall_statistika.jpg");
}

// A small fixed generator, so every build draws the same covers.
struct Lcg {
    uint32_t s;
    float Next() {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / 16777216.0f;
    }
};

struct Patch {
    float x, y;
    int level;  // 1..10
};

bool MakeCover(const ArtContext& ctx, int stage) {
    constexpr int w = 266, h = 200;
    Lcg rng{static_cast<uint32_t>(stage) * 7919u + 17u};
    // Patch hearts on a jittered grid, each level's patches spread over the picture.
    std::vector<Patch> patches;
    const int columns = 8, rows = 5;
    std::vector<int> levels;
    for (int i = 0; i < columns * rows; ++i) levels.push_back(1 + i % kLevelsPerStage);
    for (size_t i = levels.size(); i > 1; --i) std::swap(levels[i - 1], levels[static_cast<size_t>(rng.Next() * i)]);
    for (int gy = 0; gy < rows; ++gy)
        for (int gx = 0; gx < columns; ++gx)
            patches.push_back({(gx + 0.2f + 0.6f * rng.Next()) * w / columns, (gy + 0.2f + 0.6f * rng.Next()) * h / rows,
                               levels[static_cast<size_t>(gy * columns + gx)]});
    static_assert(kPatchesPerLevel * kLevelsPerStage == 40);

    Canvas cover(w, h), alpha(w, h);
    const Rgba theme = FromHex(kStageColours[(stage - 1) % 12]);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The nearest and second nearest hearts: the cell and the lead between cells.
            float d1 = 1e9f, d2 = 1e9f;
            size_t nearest = 0;
            for (size_t i = 0; i < patches.size(); ++i) {
                const float d = std::hypot(x + 0.5f - patches[i].x, y + 0.5f - patches[i].y);
                if (d < d1) {
                    d2 = d1;
                    d1 = d;
                    nearest = i;
                } else if (d < d2) {
                    d2 = d;
                }
            }
            const Patch& p = patches[nearest];
            // 0 at the heart, 1 at the cell's edge: the share opens from the heart outward.
            const float spread = std::clamp(d1 / std::max(1.0f, 0.5f * (d1 + d2)), 0.0f, 1.0f);
            const int threshold = 25 * (p.level - 1) + 1 + static_cast<int>(spread * 24.0f);
            const float v = static_cast<float>(threshold) / 255.0f;
            alpha.At(x, y) = Opaque(v, v, v);
            const float lead = std::clamp((d2 - d1) / 2.5f, 0.0f, 1.0f);
            const float shade = 0.55f + 0.35f * std::sin(nearest * 2.1f) + 0.25f * (1.0f - spread);
            Rgba glass = Lerp(FromHex(0x101830), theme, std::clamp(shade, 0.2f, 1.1f) * 0.8f);
            glass = Lerp(glass, FromHex(0xFFFFFF), 0.12f * (1.0f - spread));
            cover.At(x, y) = Lerp(FromHex(0x2A2418), glass, lead);
        }
    char name[32];
    std::snprintf(name, sizeof name, "wall_stat_%02d", stage);
    return SaveGraphic(ctx, cover, std::string(name) + ".jpg") && SaveTga(alpha, ctx.Out("Graphics/" + std::string(name) + "_alpha.tga"));
}

}  // namespace

bool MakeWallArt(const ArtContext& ctx) {
    bool ok = MakeWallPanel(ctx);
    for (int stage = 1; stage <= 12 && ok; ++stage) ok = MakeCover(ctx, stage);
    return ok;
}
