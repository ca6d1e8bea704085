/*
 * Paints and saves pictures held as float colour and alpha. The noise is built in layers: Hash01
 * gives a number per integer, Lattice one per grid corner, Noise blends four corners and Fbm adds
 * four octaves of that. The shapes and Paste work out a coverage per pixel and hand it to
 * Picture::Over, without clipping to the picture themselves. Nothing is kept between calls, so
 * equal arguments give equal results. SaveJpg is the last step, where floats become bytes.
 */
#include "map_paint.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "hash_bits.h"

namespace map_paint {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The edges may be given in falling order for a falling ramp: Smooth(14, 6, 10) is 0.5, and 14 or
// more gives 0. They must differ, since their difference is the divisor.
float Smooth(float e0, float e1, float v) {
  const float t = Clamp01((v - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// t is not clamped, so a value outside 0..1 runs past the two colours.
Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

Rgb Scale(Rgb c, float f) { return {Clamp01(c.r * f), Clamp01(c.g * f), Clamp01(c.b * f)}; }

Rgb Hex(std::uint32_t rgb) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f};
}

// Keeps 24 bits, which a float holds exactly. Both 0 and 1 can occur.
float Hash01(std::uint32_t n) { return (HashBits(n) & 0xFFFFFF) / 16777215.0f; }

namespace {
float Lattice(int x, int y, int px, int py, std::uint32_t seed) {
  // The double remainder keeps negative cells in range: with a period of 8, x = -1 becomes 7.
  if (px > 0) x = ((x % px) + px) % px;
  if (py > 0) y = ((y % py) + py) % py;
  return Hash01(static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^ seed * 83492791u);
}
}  // namespace

float Noise(float x, float y, int px, int py, std::uint32_t seed) {
  // floor, not a plain cast, so that -0.3 falls in cell -1 with fraction 0.7. The smoothed
  // fractions below flatten the slope at cell borders, which hides the grid.
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = x - x0, fy = y - y0;
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  const float a = Lattice(x0, y0, px, py, seed), b = Lattice(x0 + 1, y0, px, py, seed);
  const float c = Lattice(x0, y0 + 1, px, py, seed), d = Lattice(x0 + 1, y0 + 1, px, py, seed);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

float Fbm(float x, float y, int px, int py, std::uint32_t seed) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < 4; ++o) {
    sum += amp * Noise(x, y, px, py, seed + o * 101);
    // The four weights add up to 0.9375, and dividing by that sum brings the result back to 0..1.
    // The periods double along with the coordinates, so the octaves repeat over the same distance;
    // a period of 0 stays 0.
    norm += amp;
    x *= 2;
    y *= 2;
    px *= 2;
    py *= 2;
    amp *= 0.5f;
  }
  return sum / norm;
}

void Disc(Picture& p, float cx, float cy, float r, Rgb c, float a) {
  for (int y = static_cast<int>(cy - r - 1); y <= cy + r + 1; ++y)
    for (int x = static_cast<int>(cx - r - 1); x <= cx + r + 1; ++x) {
      const float d = std::hypot(x - cx, y - cy);
      // The edge fades over one pixel: full coverage half a pixel inside the radius, none half a
      // pixel outside.
      p.Over(x, y, c, a * Clamp01(r - d + 0.5f));
    }
}

// The end is exclusive and there is no soft edge: 2.5 to 5 paints pixels 2, 3 and 4 in full.
void Box(Picture& p, float x0, float y0, float x1, float y1, Rgb c, float a) {
  for (int y = static_cast<int>(std::floor(y0)); y < y1; ++y)
    for (int x = static_cast<int>(std::floor(x0)); x < x1; ++x) p.Over(x, y, c, a);
}

void Triangle(Picture& p, float ax, float ay, float bx, float by, float cx, float cy, Rgb c, float a) {
  const int x0 = static_cast<int>(std::min({ax, bx, cx})), x1 = static_cast<int>(std::max({ax, bx, cx})) + 1;
  const int y0 = static_cast<int>(std::min({ay, by, cy})), y1 = static_cast<int>(std::max({ay, by, cy})) + 1;
  auto edge = [](float x0e, float y0e, float x1e, float y1e, float x, float y) {
    return (x1e - x0e) * (y - y0e) - (y1e - y0e) * (x - x0e);
  };
  // Signed, so dividing by it makes the weights positive inside for either order of the corners. A
  // triangle with next to no area is skipped before that division.
  const float area = edge(ax, ay, bx, by, cx, cy);
  if (std::fabs(area) < 1e-3f) return;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      int inside = 0;
      // Four samples a pixel for a soft edge.
      for (int s = 0; s < 4; ++s) {
        const float sx = x + 0.25f + 0.5f * (s & 1), sy = y + 0.25f + 0.5f * (s >> 1);
        const float w0 = edge(bx, by, cx, cy, sx, sy) / area, w1 = edge(cx, cy, ax, ay, sx, sy) / area;
        const float w2 = 1 - w0 - w1;
        inside += w0 >= 0 && w1 >= 0 && w2 >= 0;
      }
      p.Over(x, y, c, a * inside / 4.0f);
    }
}

void Paste(Picture& dst, const Picture& src, int ox, int oy) {
  for (int y = 0; y < src.h; ++y)
    for (int x = 0; x < src.w; ++x) {
      const float* s = src.At(x, y);
      dst.Over(ox + x, oy + y, Rgb{s[0], s[1], s[2]}, s[3]);
    }
}

// Spreads the alpha: a pixel takes the highest alpha found within width of it, and the original is
// then pasted on top. The result keeps the size of p, so p needs an empty margin for a whole rim.
Picture Outlined(const Picture& p, Rgb rim, float width) {
  Picture out(p.w, p.h);
  const int r = static_cast<int>(std::ceil(width));
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      float a = 0;
      for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
          const int sx = x + dx, sy = y + dy;
          if (sx < 0 || sy < 0 || sx >= p.w || sy >= p.h || dx * dx + dy * dy > width * width) continue;
          a = std::max(a, p.At(sx, sy)[3]);
        }
      out.Over(x, y, rim, a * 0.85f);
    }
  Paste(out, p, 0, 0);
  return out;
}

namespace {
bool SaveRgb(const std::vector<std::uint8_t>& rgb, int w, int h, const std::string& path) {
  // The surface borrows the pixels of rgb instead of copying them, so rgb must outlive it.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgb.data()), w, h, 24, w * 3,
                                                      SDL_PIXELFORMAT_RGB24);
  const bool ok = s && IMG_SaveJPG(s, path.c_str(), 90) == 0;
  SDL_FreeSurface(s);
  return ok;
}
}  // namespace

bool SaveJpg(const Picture& p, const std::string& path, const std::string& alphaPath) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(p.w) * p.h * 3), grey(rgb.size());
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      const float* s = p.At(x, y);
      const std::size_t i = (static_cast<std::size_t>(y) * p.w + x) * 3;
      for (int c = 0; c < 3; ++c) {
        // Adding 0.5 rounds to the nearest byte: 0.5 becomes 128. Colour is stored without being
        // multiplied by alpha.
        rgb[i + c] = static_cast<std::uint8_t>(Clamp01(s[c]) * 255 + 0.5f);
        grey[i + c] = static_cast<std::uint8_t>(Clamp01(s[3]) * 255 + 0.5f);
      }
    }
  return SaveRgb(rgb, p.w, p.h, path) && (alphaPath.empty() || SaveRgb(grey, p.w, p.h, alphaPath));
}

}  // namespace map_paint
