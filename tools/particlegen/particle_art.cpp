/*
 * Computes each picture pixel by pixel from formulas, with no source art. The particle shapes turn
 * a pixel's offset or distance from the centre into an alpha value, mostly through shared helpers
 * that take the shape as a lambda. Smoke and the backdrop add layered noise built on an integer
 * hash with fixed seeds, so repeated runs agree. Shape formulas may overshoot 1, because alpha is
 * clamped when it is stored.
 */
#include "particle_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr float kPi = 3.14159265f;

// An S-shaped step from 0 at edge0 to 1 at edge1, flat at both ends: Smooth(0, 0.45, 0.225) is
// 0.5. The edges must differ, or the division is by zero. Callers write 1 - Smooth(...) for a
// falloff.
float Smooth(float edge0, float edge1, float x)
{
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Deterministic value noise (the pictures must be the same on every build).
float Hash(int x, int y, int seed)
{
    // The arithmetic is unsigned so that overflow wraps in a defined way; negative coordinates
    // work too.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // The low 16 bits become a value from 0 to 1, both ends included.
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// Blends the hashes of the four surrounding grid points. floor, not a plain cast, keeps cells the
// same width below zero, and the eased weights sx and sy hide the grid lines. At whole coordinates
// the result is exactly that point's hash.
float Noise(float x, float y, int seed)
{
    const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    const float fx = x - xi, fy = y - yi;
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = Hash(xi, yi, seed), b = Hash(xi + 1, yi, seed);
    const float c = Hash(xi, yi + 1, seed), d = Hash(xi + 1, yi + 1, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Adds four layers, each twice as fine and half as strong as the one before. The weights add up to
// 0.9375, so the result stays below 1. It uses seeds seed to seed + 3, so fields meant to be
// unrelated need seeds at least 4 apart.
float Fractal(float x, float y, int seed)
{
    float sum = 0.0f, amp = 0.5f;
    for (int octave = 0; octave < 4; ++octave) {
        sum += amp * Noise(x, y, seed + octave);
        x *= 2.0f;
        y *= 2.0f;
        amp *= 0.5f;
    }
    return sum;
}

void SetWhite(Image& img, int x, int y, float alpha)
{
    float* p = img.At(x, y);
    p[0] = p[1] = p[2] = 1.0f;
    p[3] = std::clamp(alpha, 0.0f, 1.0f);
}

// Distance of a pixel centre from the picture centre, in units of the half size.
float RadiusAt(int x, int y, int w, int h)
{
    // The 0.5 samples the middle of the pixel and keeps the picture symmetric: at width 32,
    // columns 15 and 16 give -0.03125 and +0.03125.
    const float dx = (x + 0.5f - w / 2.0f) / (w / 2.0f);
    const float dy = (y + 0.5f - h / 2.0f) / (h / 2.0f);
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace

// A white square picture whose alpha depends on where a pixel lies from its centre: the offset
// (dx, dy) and the distance r, in half-widths (r is 1 at the middle of an edge).
template <class AlphaOfOffset>
Image CentredWhite(int size, AlphaOfOffset alpha)
{
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (x + 0.5f - size / 2.0f) / (size / 2.0f);
            const float dy = (y + 0.5f - size / 2.0f) / (size / 2.0f);
            // In the corners r comes close to 1.41, so a shape must have faded out by r = 1 to
            // avoid showing the square.
            SetWhite(img, x, y, alpha(dx, dy, std::sqrt(dx * dx + dy * dy)));
        }
    return img;
}

// The same for an alpha that depends only on the distance from the centre.
template <class AlphaOfRadius>
Image RadialWhite(int size, AlphaOfRadius alpha)
{
    return CentredWhite(size, [&](float, float, float r) { return alpha(r); });
}

Image SoftDot(int size)
{
    return RadialWhite(size, [](float r) {
        const float core = 1.0f - Smooth(0.0f, 0.45f, r);
        // Without the max, squaring would turn negative values positive and the corners would
        // light up again. The sum at the centre is about 1.25 and is clamped to 1.
        const float halo = std::pow(std::max(0.0f, 1.0f - r), 2.0f);
        return 0.55f * core + 0.7f * halo;
    });
}

Image Halo(int size)
{
    // Gaussian falloff, nudged to zero at the rim so the square never shows.
    return RadialWhite(size, [](float r) { return std::exp(-4.5f * r * r) * (1.0f - Smooth(0.85f, 1.0f, r)); });
}

Image Spark(int width, int height)
{
    Image img(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // 0 on the long axis, 1 at the left and right edges.
            const float across = std::abs((x + 0.5f) / width * 2.0f - 1.0f);
            const float along = (y + 0.5f) / height;  // 0 at the head
            const float body = std::pow(std::max(0.0f, 1.0f - across), 2.5f);
            // The head is brightest 0.18 of the way down and gone by 0.43; from there the tail
            // alone carries the streak.
            const float head = 1.0f - Smooth(0.0f, 0.25f, std::abs(along - 0.18f));
            // The short ramp over the first 0.08 softens the top edge, where the tail would
            // otherwise start at full strength.
            const float tail = std::pow(std::max(0.0f, 1.0f - along), 1.5f) * Smooth(0.0f, 0.08f, along);
            SetWhite(img, x, y, body * std::max(tail, head));
        }
    return img;
}

Image Star(int size, int points)
{
    return CentredWhite(size, [points](float dx, float dy, float r) {
        const float angle = std::atan2(dy, dx) - kPi / 2.0f;
        // The cosine peaks once every 360 / points degrees, 72 for five points, and the high power
        // narrows the peaks into spikes. With a whole number of points the jump in atan2 leaves no
        // seam.
        const float spikes = std::pow(std::abs(std::cos(angle * points / 2.0f)), 12.0f);
        // The star's outline: 1 along a spike, 0.25 between spikes. Alpha is full up to 60 percent
        // of it and then falls to zero.
        const float reach = 0.25f + 0.75f * spikes;
        const float arms = 1.0f - Smooth(reach * 0.6f, reach, r);
        const float glow = std::pow(std::max(0.0f, 1.0f - r), 3.0f);
        return std::max(arms, glow * 0.8f);
    });
}

Image SmokePuffs(int size, int rows)
{
    Image img(size, size * rows);
    for (int row = 0; row < rows; ++row)
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // y counts within the cell, so every puff is centred in its own square; the row
                // offset comes in only when the pixel is stored.
                const float r = RadiusAt(x, y, size, size);
                // Seeds move by 5 per row, more than the 4 that Fractal uses, so no two puffs
                // share a noise layer.
                const float n = Fractal((x + 0.5f) / size * 4.0f, (y + 0.5f) / size * 4.0f, 17 + row * 5);
                const float edge = 0.75f + 0.25f * row / static_cast<float>(rows);
                // Noise shifts the distance before the falloff, which makes the rim ragged instead
                // of round. The edge widens from 0.75 in row 0 to 0.9375 in the last of four rows.
                const float body = 1.0f - Smooth(edge * 0.35f, edge, r + (n - 0.5f) * 0.45f);
                const float shade = 0.82f + 0.18f * n;
                float* p = img.At(x, row * size + y);
                p[0] = p[1] = p[2] = shade;
                // Later puffs are fainter: the last factor is 1 in row 0 and 0.46 in row 3. It
                // drops below zero from row 6 on, so a taller column would end in empty cells.
                p[3] = std::clamp(body * (0.55f + 0.45f * n) * (1.0f - 0.18f * row), 0.0f, 1.0f);
            }
    return img;
}

Image Ring(int size)
{
    return RadialWhite(size, [](float r) {
        // A band centred on r = 0.8 that is gone at 0.68 and 0.92; the next line adds a faint fill
        // inside it.
        const float band = 1.0f - Smooth(0.0f, 0.12f, std::abs(r - 0.8f));
        const float inner = 0.25f * Smooth(0.2f, 0.8f, r) * (1.0f - Smooth(0.8f, 0.95f, r));
        return band + inner;
    });
}

Image Flare(int size)
{
    return CentredWhite(size, [](float dx, float dy, float r) {
        const float core = std::exp(-r * r * 40.0f);
        const float glow = std::pow(std::max(0.0f, 1.0f - r), 2.2f) * 0.6f;
        // Each term is large only near one axis, which gives a vertical and a horizontal line,
        // hence four rays. At an offset of 0.05 a ray is down to about 0.22 of its strength.
        const float rays = (std::exp(-dx * dx * 600.0f) + std::exp(-dy * dy * 600.0f)) *
                           std::pow(std::max(0.0f, 1.0f - r), 1.5f) * 0.5f;
        return core + glow + rays;
    });
}

Image Backdrop()
{
    const int w = 800, h = 600;
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float fy = y / static_cast<float>(h);
            const float fx = x / static_cast<float>(w);
            // Dusk sky: deep blue above, a soft violet glow towards the horizon.
            float r = 0.05f + 0.22f * fy * fy, g = 0.07f + 0.12f * fy, b = 0.18f + 0.22f * fy;
            // A glow centred at (0.68, 0.58) of the picture, about pixel (544, 348), wider than it
            // is tall.
            const float sun = std::exp(-((fx - 0.68f) * (fx - 0.68f) * 18.0f + (fy - 0.58f) * (fy - 0.58f) * 30.0f));
            r += 0.35f * sun;
            g += 0.18f * sun;
            b += 0.12f * sun;
            // Two lines of hills.
            const float far = 0.56f + 0.05f * std::sin(fx * 7.0f + 1.0f) + 0.03f * Fractal(fx * 6.0f, 0.5f, 3);
            const float near = 0.66f + 0.06f * std::sin(fx * 4.0f + 2.5f) + 0.03f * Fractal(fx * 9.0f, 1.5f, 9);
            if (fy > far) {
                // The far hills darken the sky colour, so some of the glow shows through; the near
                // hills below replace it outright.
                r = r * 0.45f + 0.03f;
                g = g * 0.5f + 0.05f;
                b = b * 0.55f + 0.08f;
            }
            if (fy > near) {
                r = 0.03f + 0.02f * Fractal(fx * 30.0f, fy * 30.0f, 5);
                g = 0.06f + 0.03f * Fractal(fx * 30.0f, fy * 30.0f, 6);
                b = 0.09f;
            }
            // A lake below, mirroring the glow.
            if (fy > 0.8f) {
                // Runs from 0 to 1 in thin horizontal bands, with noise bending them. The near
                // ridge stays above 0.75, so the lake's edge at 0.8 always lies below it.
                const float ripple = 0.5f + 0.5f * std::sin(fy * 260.0f + Fractal(fx * 8.0f, fy * 40.0f, 11) * 6.0f);
                const float mirror = std::exp(-(fx - 0.68f) * (fx - 0.68f) * 14.0f) * ripple;
                r = 0.04f + 0.2f * mirror;
                g = 0.06f + 0.12f * mirror;
                b = 0.14f + 0.1f * mirror;
            }
            // Faint stars in the upper sky.
            if (fy < 0.45f && Hash(x, y, 77) > 0.9985f) {
                // About 0.15 percent of the pixels pass the test. The limit of 0.45 is above the
                // highest point of the far ridge, so no star lands on a hill; a second seed varies
                // the brightness.
                const float s = 0.5f + 0.5f * Hash(x, y, 78);
                r += s * 0.6f;
                g += s * 0.6f;
                b += s * 0.7f;
            }
            // Vignette.
            const float v = 1.0f - 0.35f * ((fx - 0.5f) * (fx - 0.5f) + (fy - 0.5f) * (fy - 0.5f)) * 2.0f;
            float* p = img.At(x, y);
            // The darkening factor is 1 in the middle and about 0.65 in the corners.
            p[0] = r * v;
            p[1] = g * v;
            p[2] = b * v;
            p[3] = 1.0f;
        }
    return img;
}
