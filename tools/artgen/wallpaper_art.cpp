// The wallpapers and the gallery.
//
// Graphics/wallpaper_1.jpg .. _12.jpg 1024 x 768: a landscape of each stage's theme (meadow,
// desert, forest, glacier, volcano, swamp, lagoon, autumn, crystal caves, night, temple, ember
// throne) under its sky, with a chain of balls winding through it; wallpaper_0.jpg the title
// scene the main menu keeps loaded.
// Graphics/menu_select_wall.jpg 787 x 572 at the screen's centre (its pixel (x, y) is screen
// (x + 6.5, y + 14)): the gallery's panel with a recess behind each thumbnail
// ((i mod 4) x 172 + 140, (i div 4) x 138 + 164) and a plate under "CLOSE".
// Graphics/menu_sw_wall_plashka.jpg 115 x 86: the cover of a wallpaper not yet earned.
// Graphics/menu_sw_ramka_down.tga 115 x 86: the frame on the thumbnail under the mouse.
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "art.h"
#include "ball_palette.h"
#include "canvas.h"
#include "level_art_kit.h"

namespace {

constexpr int kW = 1024, kH = 768;

// One row of the scene table: colours as 0xRRGGBB, positions and sizes in wallpaper pixels.
struct Scene {
    uint32_t skyTop, skyHorizon, sun;
    float sunX, sunY, sunSize;
    uint32_t far, middle, near, ground;  // hills from the horizon to the front
    float ruggedness;                    // 0 rolling hills, 1 peaks
    bool stars;
    uint32_t water;  // 0: none
    int prop;        // what stands in front of the hills (Prop)
    uint32_t propDark, propLight;
};

// The reed has no case of its own in PaintProp: it is drawn by the default branch, so a new prop
// without a case would come out as reeds.
enum Prop { kTree, kPine, kCactus, kRock, kCrystal, kPillar, kReed };

// Indexed by wallpaper number, so the order of the rows decides which file each scene goes to; row
// 0 is the title scene.
const Scene kScenes[13] = {
    {0x1A2A6C, 0xF2B45A, 0xFFE6A0, 512, 470, 90, 0x4A5A8A, 0x3A6A4A, 0x2F5A2A, 0x1F3A1A, 0.4f, true, 0x2A4A8A, kTree, 0x142a18, 0x4a8a4a},  // title
    {0x3A7AD8, 0xCFE8FF, 0xFFF6D0, 760, 150, 70, 0x9AB8D0, 0x6FA84A, 0x4F8F32, 0x3A7A28, 0.2f, false, 0, kTree, 0x1f4a14, 0x6fb03a},
    {0x2A6AC0, 0xF8D8A0, 0xFFFFE0, 260, 170, 80, 0xC8A070, 0xD9B36C, 0xC49A55, 0xA87A40, 0.3f, false, 0, kCactus, 0x2a4a1a, 0x7a9a4a},
    {0x2A5A6A, 0xA8D0B0, 0xF0FFE0, 600, 130, 60, 0x5A8A7A, 0x2F5A2A, 0x254A22, 0x183818, 0.5f, false, 0, kPine, 0x0e2a12, 0x3a6a2e},
    {0x3A6AB0, 0xE8F4FF, 0xFFFFFF, 300, 120, 60, 0xB0C8E0, 0xCFE2EF, 0xA9C9DE, 0x8FB0CC, 0.9f, false, 0x6FA8D8, kPine, 0x2a4a5a, 0xdde8f0},
    {0x1A0A14, 0xC8401A, 0xFFB040, 520, 330, 110, 0x4A2420, 0x3A2A26, 0x2A1D1B, 0x1C1414, 0.9f, true, 0, kRock, 0x140c0a, 0x5a3020},
    {0x3A4A3A, 0xB8C090, 0xF0F0C0, 700, 200, 80, 0x6A7A5A, 0x4F5A2C, 0x3C4A2A, 0x2A3620, 0.2f, false, 0x4F6A4A, kReed, 0x2a3014, 0x8a9a4a},
    {0x2A4A9A, 0xFF9A7A, 0xFFE0A0, 512, 420, 100, 0x5A6A9A, 0x7ABFA0, 0xE8D6A2, 0xD8C08A, 0.3f, false, 0x3FA7B5, kTree, 0x2a5a2a, 0x6ab04a},
    {0x5A6AA8, 0xF8C070, 0xFFE8B0, 220, 200, 80, 0xB08A5A, 0x9A6A2C, 0x7F4F22, 0x5A3414, 0.4f, false, 0, kTree, 0x5a2a0a, 0xe08a2a},
    {0x0A0620, 0x4B3D8E, 0xB8A8FF, 512, 260, 120, 0x2C2444, 0x3A2F55, 0x2C2444, 0x1A1430, 0.8f, true, 0, kCrystal, 0x3a2a7a, 0xc8a8ff},
    {0x050A20, 0x2A3D72, 0xF8F4E0, 780, 140, 40, 0x1F2F4F, 0x17233D, 0x121C32, 0x0C1424, 0.5f, true, 0x2A3D62, kPine, 0x060a18, 0x1a2a48},
    {0x6A7AB0, 0xF8E0B0, 0xFFF0D0, 512, 200, 90, 0xC0B0A0, 0xB8B0A0, 0x9F9888, 0x7A7060, 0.6f, false, 0, kPillar, 0x6a6050, 0xf0e8d0},
    {0x200808, 0xD0501A, 0xFFD060, 512, 300, 130, 0x4A1C14, 0x5A2A1F, 0x3F1C16, 0x2A1008, 1.0f, true, 0, kRock, 0x1a0806, 0x6a2a14},
};

// A fixed pseudo-random value for a number and seed, so every run paints the same picture. The
// result runs from 0 to 1 with 1 included, which matters when it is scaled to an index.
float Hash(int i, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(i) * 374761393u + seed * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// One-dimensional value noise: neighbouring whole numbers get hashed values and the eased fraction
// blends between them. At x = 2.5 the result is the mean of the values at 2 and 3. floor keeps it
// continuous for negative x too.
float Smooth(float x, uint32_t seed) {
    const int i = static_cast<int>(std::floor(x));
    const float f = x - i, t = f * f * (3 - 2 * f);
    return Hash(i, seed) * (1 - t) + Hash(i + 1, seed) * t;
}

// Height (0..1) of a ridge line at x: octaves of smooth noise, sharper for rugged scenes.
float Ridge(float x, uint32_t seed, float rugged, float scale) {
    // norm gathers the weights 1, 0.5, 0.25, 0.125 and 0.0625, and dividing by their sum keeps the
    // result within 0..1.
    float sum = 0, amp = 1, norm = 0, freq = 1.0f / scale;
    for (int o = 0; o < 5; ++o) {
        float n = Smooth(x * freq, seed + o * 17);
        // Folds the noise about its middle so that smooth slopes meet in a crease. At ruggedness 1
        // a noise of 0.5 becomes a peak of 1, while 0 and 1 both drop to 0.3. Scenes at 0.5 or
        // below keep the plain rolling noise.
        if (rugged > 0.5f) n = 1.0f - std::fabs(n * 2 - 1) * (rugged - 0.3f) - (1 - rugged) * 0.3f;
        sum += n * amp;
        norm += amp;
        amp *= 0.5f;
        freq *= 2.1f;
    }
    return sum / norm;
}

void PaintSky(Canvas& c, const Scene& s, uint32_t seed) {
    for (int y = 0; y < kH; ++y) {
        // The horizon colour is reached at y 520 and held below it. The power keeps the upper
        // colour longer: halfway, at y 260, the blend is about 0.41.
        const float t = std::pow(std::min(1.0f, y / 520.0f), 1.3f);
        const Rgba row = Lerp(FromHex(s.skyTop), FromHex(s.skyHorizon), t);
        for (int x = 0; x < kW; ++x) c.At(x, y) = row;
    }
    // A wide faint halo, a full glow and a solid disc make the sun. It belongs to the sky, so the
    // hills painted later can hide part of it.
    c.DrawGlow(s.sunX, s.sunY, s.sunSize * 4, FromHex(s.sun), 0.35f);
    c.DrawGlow(s.sunX, s.sunY, s.sunSize, FromHex(s.sun), 1.0f);
    c.PaintMask(DiscMask(kW, kH, s.sunX, s.sunY, s.sunSize * 0.38f), 0, 0, [&](int, int) { return FromHex(s.sun); });
    if (s.stars)
        for (int i = 0; i < 220; ++i) {
            // The same star number with different seeds gives unrelated x, y, size and brightness.
            // Stars stay above y 380.
            const float x = Hash(i, seed) * kW, y = Hash(i, seed + 9) * 380;
            c.DrawGlow(x, y, 1.0f + 2.0f * Hash(i, seed + 3), FromHex(0xFFFFFF), 0.4f + 0.6f * Hash(i, seed + 5));
        }
    // Soft bands of cloud.
    for (int band = 0; band < 3; ++band) {
        // The centres fall within 120..160, 210..250 and 300..340, so a band 30 pixels either way
        // never leaves the canvas.
        const float cy = 120.0f + band * 90.0f + 40 * Hash(band, seed + 77);
        for (int y = int(cy) - 30; y < int(cy) + 30; ++y)
            for (int x = 0; x < kW; ++x) {
                const float d = (y - cy) / 30.0f;
                // The parabola fades the band to nothing at its upper and lower edges; only noise
                // above 0.45 then shows, which breaks the band into separate clouds of at most
                // 0.275 opacity.
                const float k = Smooth(x / 140.0f + band * 7, seed + band) * (1 - d * d);
                if (k > 0.45f) c.Blend(x, y, FromHex(0xFFFFFF), (k - 0.45f) * 0.5f);
            }
    }
}

// Paints three ridges from the farthest to the nearest, each filled down to the bottom so that it
// covers the foot of the one behind, and then the water over them.
void PaintHills(Canvas& c, const Scene& s, uint32_t seed) {
    const uint32_t layers[3] = {s.far, s.middle, s.near};
    const float base[3] = {470, 540, 610}, height[3] = {220, 160, 110}, scale[3] = {260, 180, 120};
    for (int l = 0; l < 3; ++l) {
        const Rgba haze = FromHex(s.skyHorizon);
        // Distance haze: the far, middle and near layers take 0.35, 0.20 and 0.05 of the horizon
        // colour.
        const Rgba colour = Lerp(FromHex(layers[l]), haze, 0.35f - 0.15f * l);
        for (int x = 0; x < kW; ++x) {
            // The shift in x and the change of seed keep the ridges from repeating one another.
            // The far crest lies between y 250 and 470, the near one between 500 and 610.
            const float top = base[l] - height[l] * Ridge(x + 1000.0f * l, seed + 31 * l, s.ruggedness, scale[l]);
            for (int y = std::max(0, int(top)); y < kH; ++y) {
                // The crest's row is covered only in part to smooth the edge: a top of 300.25
                // gives row 300 a cover of 0.75.
                const float cover = y == int(top) ? 1 - (top - int(top)) : 1.0f;
                const float shade = std::min(1.0f, (y - top) / 140.0f);
                c.Blend(x, y, Lerp(colour, FromHex(s.ground), shade * (0.3f + 0.2f * l)), cover);
            }
        }
    }
    if (s.water) {
        // A lake across the front: its own colour under the sky's, darker with depth, and a
        // column of the sun's light broken by gentle ripples.
        for (int y = 640; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                // The shore wanders between y 648 and 658, so the loop starts a little above it
                // and skips the pixels still on land.
                const float edge = 648 + 10 * Smooth(x / 90.0f, seed + 5);
                if (y < edge) continue;
                const float depth = std::min(1.0f, (y - edge) / 120.0f);
                // Adding y % 7 to the seed gives neighbouring rows different noise, which breaks
                // the light into horizontal streaks; the sine shifts the rows sideways.
                const float ripple = Smooth(x / 23.0f + std::sin(y * 0.21f) * 2.0f, seed + 8 + y % 7);
                Rgba w = Lerp(Lerp(FromHex(s.skyHorizon), FromHex(s.water), 0.55f + 0.35f * depth),
                              FromHex(s.skyTop), 0.25f * depth);
                w = Lerp(w, Opaque(1, 1, 1), 0.08f * ripple);
                // A bell curve around the sun's x, widening from 50 to 90 pixels with depth. One
                // such width away it has fallen to about 0.37.
                const float glint = std::exp(-std::pow((x - s.sunX) / (50.0f + 40 * depth), 2.0f)) * ripple;
                // The water starts half opaque at the shore and is full one pixel below it, which
                // softens the edge.
                c.Blend(x, y, w, std::min(1.0f, (y - edge) / 2.0f + 0.5f));
                c.AddLight(x, y, FromHex(s.sun), glint * 0.45f);
            }
    }
}

// One prop of the given height with its foot at (x, y), lit from the upper left.
void PaintProp(Canvas& c, const Scene& s, float x, float y, float h, uint32_t seed) {
    // A small canvas for the prop with a few pixels to spare. For h = 100 it is 128 x 108, with
    // the middle at x 64 and the foot at y 106.
    const int w = int(h * 1.2f) + 8, hh = int(h) + 8;
    const float cx = w / 2.0f, foot = hh - 2.0f;
    auto inside = [&](float px, float py) {
        // The shapes below are written in units of the prop's height, so one formula serves every
        // size.
        const float u = (px - cx) / h, v = (foot - py) / h;  // v: 0 at the foot, 1 at the top
        switch (s.prop) {
        case kTree:
            return (std::fabs(u) < 0.05f && v < 0.5f) || std::hypot(u, v - 0.62f) < 0.3f ||
                   std::hypot(u + 0.2f, v - 0.48f) < 0.2f || std::hypot(u - 0.2f, v - 0.5f) < 0.21f;
        case kPine:
            // A cone narrowing to the tip, its edge waved by the sine to suggest tiers of
            // branches.
            return (std::fabs(u) < 0.04f && v < 0.2f) ||
                   (v > 0.12f && v < 1.0f && std::fabs(u) < 0.34f * (1.0f - v) + 0.04f * std::sin(v * 30.0f));
        case kCactus:
            return (std::fabs(u) < 0.08f && v < 0.95f) || (u > 0.05f && u < 0.26f && v > 0.4f && v < 0.5f) ||
                   (u > 0.17f && u < 0.27f && v > 0.4f && v < 0.72f) || (u < -0.05f && u > -0.22f && v > 0.3f && v < 0.38f) ||
                   (u < -0.13f && u > -0.23f && v > 0.3f && v < 0.58f) || std::hypot(u, v - 0.95f) < 0.08f;
        case kRock:
            // The seed shifts the ripple of the outline, so rocks in one scene differ; v > 0 cuts
            // the ellipse flat at the ground.
            return std::hypot(u / 0.55f, v / 0.45f) < 1.0f + 0.12f * std::sin(u * 14 + seed) && v > 0;
        case kCrystal:
            return (v > 0 && std::fabs(u) < 0.16f * std::min(1.0f, (1.0f - v) * 3.0f)) ||
                   (v > 0 && v < 0.55f && std::fabs(u - 0.22f) < 0.1f * std::min(1.0f, (0.55f - v) * 4.0f));
        case kPillar:
            return (std::fabs(u) < 0.1f && v < 0.88f) || (std::fabs(u) < 0.16f && (v < 0.06f || (v > 0.86f && v < 0.95f)));
        default:  // reeds
            for (int i = -2; i <= 2; ++i) {
                // Blades stand 0.08 apart and lean outward with the square of the height. For i =
                // 2 the middle of the blade is at u = 0.16 at the foot and 0.19 at v = 0.5. The
                // outer blades reach 0.9, the middle one 0.7.
                const float bend = u - i * 0.08f - 0.06f * v * v * i;
                if (std::fabs(bend) < 0.015f && v < 0.7f + 0.1f * std::fabs(float(i))) return true;
            }
            return false;
        }
    };
    const Mask m = ShapeMask(w, hh, inside);
    // Puts the small canvas where its foot point lands on (x, y), to the whole pixel.
    const int ox = int(x - cx), oy = int(y - foot);
    // Its shadow on the ground, then the prop.
    c.PaintMask(Blurred(Mask(m), 3, 2), ox + int(h * 0.08f), oy + int(h * 0.04f), [](int, int) { return Rgba{0, 0, 0, 1}; }, 0.35f);
    // The prop is finished on its own canvas so that the darker face and the haze touch its pixels
    // and not the landscape behind.
    Canvas part(w, hh);
    PaintBevel(part, m, FromHex(s.propDark), FromHex(s.propLight), std::max(2, int(h / 25)));
    // Faceted and stone props turn a darker face away from the light.
    const bool faces = s.prop == kCrystal || s.prop == kRock || s.prop == kPillar;
    for (int py = 0; py < hh; ++py)
        for (int px = 0; px < w; ++px) {
            Rgba& p = part.At(px, py);
            if (faces && px > cx + (s.prop == kRock ? 0.1f * h : 0.0f) && p.a > 0)
                p = Lerp(p, Rgba{0, 0, 0, p.a}, 0.35f);
            // Props whose foot is higher up count as farther away and take more of the horizon
            // colour: 0.1 at y 600, none from y 640 down. The haze colour is given the pixel's own
            // alpha, so the soft edges stay as they are.
            if (p.a > 0) c.Blend(ox + px, oy + py, Lerp(p, FromHex(s.skyHorizon, p.a), std::max(0.0f, (640 - y) / 400.0f)), 1.0f);
        }
    if (s.prop == kCrystal) c.DrawGlow(x, y - h * 0.5f, h * 0.6f, FromHex(s.propLight), 0.25f);
}

void PaintProps(Canvas& c, const Scene& s, uint32_t seed) {
    // Nine slots 115 pixels apart, each prop shifted by up to 30 either way. They are painted from
    // left to right, not by depth, so where two overlap the right one is in front.
    for (int i = 0; i < 9; ++i) {
        const float x = 60 + i * 115 + 60 * (Hash(i, seed + 40) - 0.5f);
        const float y = 585 + 70 * Hash(i, seed + 41);
        // Only suns below y 380 matter here, which the title scene and wallpaper 7 have.
        if (std::fabs(x - s.sunX) < 40 && s.sunY > 380) continue;  // the sun's glow stays free
        if (Hash(i, seed + 43) > 0.8f) continue;  // a gap here and there
        // The random part of the height grows as the foot comes nearer: at y 585 a prop is at most
        // about 88 high, at y 655 about 167.
        PaintProp(c, s, x, y, 60 + 90 * Hash(i, seed + 42) * (y - 560) / 80.0f, seed + i);
    }
}

// The chain of balls winding across the front, as the game knows it.
void PaintChain(Canvas& c, uint32_t seed, int count, float y0) {
    // count must be at least 2, since the position along the chain divides by count - 1.
    for (int i = 0; i < count; ++i) {
        const float t = i / float(count - 1);
        // The chain runs from x -20 to 1044, so it enters and leaves beyond the picture's edges.
        // With 24 balls the step across is about 46 pixels.
        const float x = -20 + t * (kW + 40), y = y0 + 40 * std::sin(t * 7.0f + seed) + 20 * std::sin(t * 17.0f);
        // Dividing by 3 gives three balls in a row the same hash and so the same colour. The
        // remainder catches a hash of exactly 1, which would give index 7.
        const int colour = int(Hash(i / 3, seed + 101) * 7) % 7;
        // The shadow is drawn just before its own ball, so it can darken the ball before it but is
        // covered by the one it belongs to.
        c.DrawGlow(x + 6, y + 10, 26, Rgba{0, 0, 0, 0.6f}, 0.55f);
        c.DrawBall(x, y, 21, FromHex(kBallColours[colour]));
    }
}

// Paints from back to front: sky, hills and water, props, chain, then the darkened corners over
// everything. n indexes kScenes and must be 0..12; it also sets the seed, so each picture has its
// own shapes.
Canvas Wallpaper(int n) {
    Canvas c(kW, kH);
    const Scene& s = kScenes[n];
    const uint32_t seed = 1000u + static_cast<uint32_t>(n) * 7919u;
    PaintSky(c, s, seed);
    PaintHills(c, s, seed);
    PaintProps(c, s, seed);
    // The title's chain runs about 90 pixels higher than the others and has two more balls.
    PaintChain(c, seed, n == 0 ? 26 : 24, n == 0 ? 600 : 690);
    c.Vignette(0.35f);
    return c;
}

// Does nothing when no preview folder is set, and its outcome does not affect the build's result.
void Preview(const ArtContext& ctx, const Canvas& c, const std::string& name, int scale) {
    if (!ctx.previewDir.empty())
        SavePreview(c, ctx.previewDir + "/" + name, 0, 0, c.Width(), c.Height(), scale, 0x102038);
}

bool MakeGalleryPanel(const ArtContext& ctx) {
    Canvas c(787, 572);
    DrawFramedPanel(c, 26);
    // Without the font the function fails before the panel is saved. The font serves one label and
    // is closed straight after it.
    TTF_Font* title = TTF_OpenFont(ctx.Font("DejaVuSerif-Bold.ttf").c_str(), 24);
    if (!title) return false;
    // The panel's corner on the screen; subtracting it turns the screen positions below into panel
    // pixels.
    constexpr float ox = 6.5f, oy = 14.0f;
    DrawLabel(c, title, "Wallpapers", 393, 64, true, FromHex(0xFFF2B0), FromHex(0xF0A020), FromHex(0x2A1400));
    TTF_CloseFont(title);
    for (int i = 0; i < 12; ++i) {
        // Four to a row: i = 5 is column 1, row 1, which puts its centre at (305.5, 288) on the
        // panel.
        const float x = (i % 4) * 172.0f + 140 - ox, y = (i / 4) * 138.0f + 164 - oy;
        // The recess is 128 x 98, leaving a border of about 6 pixels around a 115 x 86 picture
        // centred in it.
        PaintSocket(c, RoundedRectMask(787, 572, x - 64, y - 49, x + 64, y + 49, 8), FromHex(0x0A1228));
        PaintRim(c, RoundedRectMask(787, 572, x - 64, y - 49, x + 64, y + 49, 8), 1.5f, FromHex(0x6A4010), FromHex(0xFFD880));
    }
    const Mask plate = RoundedRectMask(787, 572, 342.5f - ox, 518.5f - oy, 458.5f - ox, 576.5f - oy, 14);
    PaintSocket(c, plate, FromHex(0x101C40));
    Preview(ctx, c, "menu_select_wall.png", 1);
    return SaveJpg(c, ctx.Out("Graphics/menu_select_wall.jpg"), 92);
}

bool MakePlate(const ArtContext& ctx) {
    Canvas c(115, 86);
    c.FillVertical(FromHex(0x24345E), FromHex(0x0C1430));
    PaintRim(c, RoundedRectMask(115, 86, 3, 3, 112, 83, 6), 1.2f, FromHex(0x304070), FromHex(0x8090C0));
    // A padlock: the shackle, then the body with its keyhole.
    const Mask shackle = MaskMinus(DiscMask(115, 86, 57.5f, 36, 13), DiscMask(115, 86, 57.5f, 36, 8));
    // Keeps the ring above y 40 as the shackle's arch. The body starts at y 38 and is painted
    // afterwards, so it hides the cut ends.
    const Mask upper = ShapeMask(115, 86, [&](float x, float y) { return y < 40 && shackle.At(int(x), int(y)) > 0; });
    PaintBevel(c, upper, FromHex(0x606878), FromHex(0xE8ECF4), 1);
    const Mask body = RoundedRectMask(115, 86, 40, 38, 75, 64, 4);
    PaintBevel(c, body, FromHex(0x8A5A10), FromHex(0xFFE08A), 2);
    PaintSocket(c, DiscMask(115, 86, 57.5f, 49, 3.5f), FromHex(0x201008));
    Preview(ctx, c, "menu_sw_wall_plashka.png", 2);
    return SaveJpg(c, ctx.Out("Graphics/menu_sw_wall_plashka.jpg"), 92);
}

bool MakeFrame(const ArtContext& ctx) {
    Canvas c(115, 86);
    const Mask outer = RoundedRectMask(115, 86, 0.5f, 0.5f, 114.5f, 85.5f, 7);
    const Mask inner = RoundedRectMask(115, 86, 5, 5, 110, 81, 4);
    const Mask ring = MaskMinus(outer, inner);
    // The glow goes down first so that the bevelled ring stays crisp on top of it. The ring nearly
    // fills the canvas, so the glow that can be seen falls mostly inward.
    c.GlowMask(Blurred(ring, 3, 2), 0, 0, [](int, int) { return FromHex(0xFFB040); }, 0.9f);
    PaintBevel(c, ring, FromHex(0xA06010), FromHex(0xFFF0B0), 1);
    Preview(ctx, c, "menu_sw_ramka_down.png", 2);
    // Saved as TGA because the thumbnail must show through the middle, and JPEG has no alpha.
    return SaveTga(c, ctx.Out("Graphics/menu_sw_ramka_down.tga"));
}

}  // namespace

// Stops at the first file that cannot be saved and returns false; the pictures written before it
// stay on disk.
bool MakeWallpaperArt(const ArtContext& ctx) {
    for (int n = 0; n <= 12; ++n) {
        const Canvas c = Wallpaper(n);
        const std::string name = "wallpaper_" + std::to_string(n);
        if (!ctx.previewDir.empty())
            SavePreview(c, ctx.previewDir + "/" + name + ".png", 0, 0, kW, kH, 1, 0);
        if (!SaveJpg(c, ctx.Out("Graphics/" + name + ".jpg"), 90)) return false;
    }
    return MakeGalleryPanel(ctx) && MakePlate(ctx) && MakeFrame(ctx);
}
