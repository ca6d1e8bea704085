/*
 * Draws the particle shapes as white pictures with the shape in alpha and lays them side by side
 * in one strip. The snowflake, reticle and chevron are worked out here: Cell asks a formula for
 * the alpha at each pixel, and the formulas turn distances to lines or circles into soft edges
 * with Smooth. The other shapes come from the particle art functions. EffectSheet places them all
 * with Put, and its slots must agree with the offsets effect_xml.cpp writes.
 */
#include "effect_sheet.h"

#include <algorithm>
#include <cmath>

#include "particle_art.h"

namespace {

constexpr int kCell = 64;
constexpr float kPi = 3.14159265f;

// Rises from 0 at edge0 to 1 at edge1, flat at both ends; halfway gives 0.5. The edges must
// differ. One minus this makes a line that is solid up to edge0 and gone at edge1.
float Smooth(float edge0, float edge1, float x)
{
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Distance from a point to the segment a..b.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by)
{
    // The two ends must differ, or the division below is by zero. Clamping t makes points beyond
    // an end measure to that end, which rounds the line's tips.
    const float vx = bx - ax, vy = by - ay;
    const float t = std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
    return std::hypot(px - ax - vx * t, py - ay - vy * t);
}

// Samples pixel centres: x = 0 gives u = -0.984 and x = 63 gives 0.984. v grows downwards. The
// clamp lets a shape add up parts beyond 1.
template <class AlphaAt>
Image Cell(AlphaAt alpha)
{
    Image img(kCell, kCell);
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            // Coordinates -1..1 from the cell's centre.
            const float u = (x + 0.5f) / (kCell / 2.0f) - 1.0f, v = (y + 0.5f) / (kCell / 2.0f) - 1.0f;
            float* p = img.At(x, y);
            p[0] = p[1] = p[2] = 1.0f;
            p[3] = std::clamp(alpha(u, v), 0.0f, 1.0f);
        }
    return img;
}

Image Snowflake()
{
    return Cell([](float u, float v) {
        float d = 1.0f;
        for (int arm = 0; arm < 6; ++arm) {
            const float a = arm * kPi / 3.0f, cx = std::cos(a), sy = std::sin(a);
            d = std::min(d, SegmentDistance(u, v, 0, 0, 0.8f * cx, 0.8f * sy));
            // Two twigs on each arm.
            for (float at : {0.4f, 0.6f})
                for (float side : {-1.0f, 1.0f}) {
                    // Twigs lean 0.8 radians, about 46 degrees, off the arm. The outer pair
                    // reaches about 0.75 along it, short of the tip at 0.8.
                    const float b = a + side * 0.8f;
                    d = std::min(d, SegmentDistance(u, v, at * cx, at * sy, at * cx + 0.22f * std::cos(b),
                                                    at * sy + 0.22f * std::sin(b)));
                }
        }
        const float r = std::hypot(u, v);
        // The faint glow adds to the lines; at the centre 1 + 0.35 is clamped to 1 by Cell.
        return (1.0f - Smooth(0.03f, 0.08f, d)) + 0.35f * std::exp(-r * r * 6.0f);
    });
}

Image Reticle()
{
    return Cell([](float u, float v) {
        const float r = std::hypot(u, v);
        const float ring = 1.0f - Smooth(0.03f, 0.07f, std::fabs(r - 0.62f));
        const bool onCross = std::fabs(u) < 0.05f || std::fabs(v) < 0.05f;
        // The cross starts at 0.25, leaving a gap around the dot, which is gone at 0.1, and fades
        // out towards 0.92.
        const float cross = onCross && r > 0.25f && r < 0.92f ? 1.0f - Smooth(0.85f, 0.92f, r) : 0.0f;
        const float dot = 1.0f - Smooth(0.06f, 0.1f, r);
        return std::max({ring, cross * (1.0f - Smooth(0.02f, 0.05f, std::min(std::fabs(u), std::fabs(v)))), dot});
    });
}

Image Chevron()
{
    // An arrow head pointing up (particles facing their motion lead with it).
    return Cell([](float u, float v) {
        const float d = std::min(SegmentDistance(u, v, -0.55f, 0.25f, 0, -0.35f), SegmentDistance(u, v, 0.55f, 0.25f, 0, -0.35f));
        // The same head again, 0.4 lower, thinner and at 0.6 strength, as a trailing echo.
        const float d2 = std::min(SegmentDistance(u, v, -0.55f, 0.65f, 0, 0.05f), SegmentDistance(u, v, 0.55f, 0.65f, 0, 0.05f));
        return (1.0f - Smooth(0.06f, 0.13f, d)) + 0.6f * (1.0f - Smooth(0.05f, 0.12f, d2));
    });
}

// Overwrites the sheet's pixels without blending. Only the height is clipped, so left plus the
// cell's width must fit in the sheet.
void Put(Image& sheet, const Image& cell, int left)
{
    for (int y = 0; y < cell.height && y < sheet.height; ++y)
        for (int x = 0; x < cell.width; ++x) {
            const float* s = const_cast<Image&>(cell).At(x, y);
            std::copy(s, s + 4, sheet.At(left + x, y));
        }
}

} // namespace

Image EffectSheet()
{
    Image sheet(kCell * 8, kCell);
    Put(sheet, SoftDot(kCell), 0);
    Put(sheet, Star(kCell, 4), kCell);
    Put(sheet, Ring(kCell), 2 * kCell);
    Put(sheet, Flare(kCell), 3 * kCell);
    Put(sheet, Snowflake(), 4 * kCell);
    Put(sheet, Reticle(), 5 * kCell);
    Put(sheet, Chevron(), 6 * kCell);
    // The streak is 16 wide, so 24 centres it in its 64 pixel slot: it covers columns 472 to 487.
    Put(sheet, Spark(16, kCell), 7 * kCell + 24);
    return sheet;
}
