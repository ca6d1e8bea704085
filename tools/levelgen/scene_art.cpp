/*
 * Paints the scene's pictures in software. A Draw function starts from a fully transparent Picture
 * and lays shapes on it back to front; the shape helpers end in Picture::Over, the one place here
 * that writes pixels, so a later shape covers an earlier one. Variation comes from Unit, which
 * hashes a seed and an index and keeps no state, so the same arguments give the same picture.
 * Colours may run above 1 while painting and are clamped when SaveTga asks Rgba8 for bytes.
 */
#include "scene_art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "hash_bits.h"

namespace {

constexpr float kPi = 3.14159265f;

// Gives a value from 0 to 1, both ends possible, out of the low 16 bits of the hash. It has no
// state, so callers keep their draws apart by index blocks (i, i + 100, i + 200); two draws
// sharing an index would get equal values.
float Unit(std::uint32_t seed, std::uint32_t i) { return (HashBits(seed * 2654435761u + i) & 0xffff) / 65535.0f; }

Rgb Scale(Rgb c, float s) { return {c.r * s, c.g * s, c.b * s}; }
// t is not clamped: 0 gives a, 1 gives b, and anything outside that range extrapolates.
Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// Periodic value noise: the picture tiles seamlessly at period (px, py) lattice cells.
float TileNoise(float x, float y, int px, int py, std::uint32_t seed) {
  // Floor, not a plain cast, so that a negative coordinate falls into the cell below it and fx
  // stays within 0..1.
  const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  float fx = x - xi, fy = y - yi;
  // Smoothing makes the slope zero at the lattice points, so cell borders do not show as creases.
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  auto at = [&](int a, int b) {
    // The remainder of a negative number is negative in C++, hence the second step: with px = 4, a
    // = -1 gives -1, then 3, the last cell.
    a = ((a % px) + px) % px;
    b = ((b % py) + py) % py;
    return Unit(seed, static_cast<std::uint32_t>(a * 7919 + b * 104729));
  };
  // The right and lower neighbours wrap as well. With px = 4 and x = 3.5 the blend is between
  // lattice columns 3 and 0, which is what joins the right edge to the left one.
  const float v00 = at(xi, yi), v10 = at(xi + 1, yi), v01 = at(xi, yi + 1), v11 = at(xi + 1, yi + 1);
  return (v00 + (v10 - v00) * fx) * (1 - fy) + (v01 + (v11 - v01) * fx) * fy;
}

// A shaded disc: light from the upper left, soft edge.
void Dome(Picture& p, float cx, float cy, float r, Rgb c, float alpha = 1) {
  // The box is clipped to the picture, so a disc may hang over an edge; the extra pixel leaves
  // room for the soft border.
  for (int y = std::max(0, static_cast<int>(cy - r - 1)); y <= std::min(p.h - 1, static_cast<int>(cy + r + 1)); ++y)
    for (int x = std::max(0, static_cast<int>(cx - r - 1)); x <= std::min(p.w - 1, static_cast<int>(cx + r + 1)); ++x) {
      const float dx = (x - cx) / r, dy = (y - cy) / r, d = std::sqrt(dx * dx + dy * dy);
      if (d >= 1.02f) continue;
      // Height of a unit sphere above this point, used as the part of the surface normal that
      // faces the viewer.
      const float nz = std::sqrt(std::max(0.0f, 1 - d * d));
      // The centre gets 0.45 + 0.75 * 0.65, about 0.94; the upper left climbs to about 1.2 and the
      // lower right sinks to about 0.3.
      const float light = std::clamp(0.45f + 0.75f * (-0.5f * dx - 0.6f * dy + 0.65f * nz), 0.25f, 1.25f);
      // Multiplying by r turns the distance into pixels, so the edge fades over one pixel at any
      // size: with r = 10, alpha is full up to d = 0.92 and zero at 1.02.
      p.Over(x, y, Scale(c, light), alpha * std::clamp((1.02f - d) * r, 0.0f, 1.0f));
    }
}

void Ellipse(Picture& p, float cx, float cy, float rx, float ry, float turn, Rgb c, float alpha = 1) {
  // The turn can point the long axis anywhere, so the box is taken from the longer radius.
  const float r = std::max(rx, ry);
  const float cs = std::cos(turn), sn = std::sin(turn);
  for (int y = std::max(0, static_cast<int>(cy - r - 1)); y <= std::min(p.h - 1, static_cast<int>(cy + r + 1)); ++y)
    for (int x = std::max(0, static_cast<int>(cx - r - 1)); x <= std::min(p.w - 1, static_cast<int>(cx + r + 1)); ++x) {
      // Turns the offset back into the ellipse's own axes and divides by the radii, so that d < 1
      // means inside. As y grows downwards, a positive turn is clockwise on screen.
      const float lx = ((x - cx) * cs + (y - cy) * sn) / rx, ly = (-(x - cx) * sn + (y - cy) * cs) / ry;
      const float d = std::sqrt(lx * lx + ly * ly);
      if (d >= 1.0f) continue;
      const float light = 0.8f + 0.35f * (-ly) * (1 - d);
      // The fade is measured on the shorter radius. For radii 11 and 5 it begins at d = 0.8.
      p.Over(x, y, Scale(c, light), alpha * std::clamp((1 - d) * std::min(rx, ry), 0.0f, 1.0f));
    }
}

// Fills by the even-odd rule with hard edges. Points may lie outside the picture, and an empty
// list paints nothing because the bounds stay inverted.
void Polygon(Picture& p, const std::vector<std::pair<float, float>>& pts, Rgb c, float alpha = 1) {
  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
  for (auto [x, y] : pts) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  for (int y = std::max(0, static_cast<int>(y0)); y <= std::min(p.h - 1, static_cast<int>(y1)); ++y)
    for (int x = std::max(0, static_cast<int>(x0)); x <= std::min(p.w - 1, static_cast<int>(x1)); ++x) {
      bool inside = false;
      for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const auto [xi, yi] = pts[i];
        const auto [xj, yj] = pts[j];
        // Counts the edges crossed by a ray running right from the pixel's centre. The first test
        // needs the edge's ends on different sides of the ray, so a level edge never reaches the
        // division by yj - yi.
        if ((yi > y + 0.5f) != (yj > y + 0.5f) && x + 0.5f < (xj - xi) * (y + 0.5f - yi) / (yj - yi) + xi) inside = !inside;
      }
      if (inside) p.Over(x, y, c, alpha);
    }
}

void Bush(Picture& p, Rgb c, std::uint32_t seed) {
  const float cx = p.w / 2.0f, cy = p.h / 2.0f, r = p.w * 0.42f;
  for (int i = 0; i < 26; ++i) {
    // The square root spreads the clumps evenly over the area; without it they would crowd at the
    // centre.
    const float a = Unit(seed, i) * 2 * kPi, d = std::sqrt(Unit(seed, i + 100)) * r * 0.62f;
    // A clump lies at most 0.62 r out and has a radius up to 0.44 r, together 1.06 r or about 0.45
    // of the width, so the bush is not cut by a square picture's edge.
    const float lr = r * (0.28f + 0.16f * Unit(seed, i + 200));
    Dome(p, cx + std::cos(a) * d, cy + std::sin(a) * d, lr, Scale(c, 0.75f + 0.35f * Unit(seed, i + 300)));
  }
}

void Rock(Picture& p, Rgb c, std::uint32_t seed) {
  const float cx = p.w / 2.0f, cy = p.h / 2.0f;
  std::vector<std::pair<float, float>> pts;
  for (int i = 0; i < 9; ++i) {
    const float a = i * 2 * kPi / 9, r = p.w * (0.32f + 0.12f * Unit(seed, i));
    pts.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r * 0.8f});
  }
  // A darker outline shape goes down first, so any pixel the facets leave out still shows stone.
  Polygon(p, pts, Scale(c, 0.7f));
  // Facets: lighter towards the upper left.
  for (int i = 0; i < 9; ++i) {
    const auto [ax, ay] = pts[i];
    const auto [bx, by] = pts[(i + 1) % 9];
    const float mid = std::atan2((ay + by) / 2 - cy, (ax + bx) / 2 - cx);
    const float light = 0.75f + 0.4f * -std::cos(mid + 0.9f);
    // All facets meet at one point slightly off the centre, which makes them unequal.
    Polygon(p, {{cx - 2, cy - 3}, {ax, ay}, {bx, by}}, Scale(c, light));
  }
}

void Crystal(Picture& p, Rgb c, std::uint32_t seed) {
  const float base = p.h * 0.85f;
  for (int i = 0; i < 5; ++i) {
    const float x = p.w * (0.25f + 0.5f * Unit(seed, i)), hgt = p.h * (0.35f + 0.4f * Unit(seed, i + 10));
    const float half = p.w * (0.07f + 0.05f * Unit(seed, i + 20)), lean = (Unit(seed, i + 30) - 0.5f) * p.w * 0.3f;
    // Every shard stands on the same base line; the lean moves just its upper points, so the foot
    // stays put.
    Polygon(p, {{x - half, base}, {x + half, base}, {x + half + lean, base - hgt}, {x + lean, base - hgt - half * 1.6f},
                {x - half + lean, base - hgt}},
            Scale(c, 0.7f), 0.92f);
    // A paler left half over the same shard reads as a second face.
    Polygon(p, {{x - half, base}, {x, base}, {x + lean, base - hgt - half * 1.6f}, {x - half + lean, base - hgt}},
            Mix(c, Rgb{1, 1, 1}, 0.45f), 0.9f);
  }
}

void Flowers(Picture& p, Rgb c, std::uint32_t seed) {
  Bush(p, Rgb{0.25f, 0.45f, 0.2f}, seed);
  for (int i = 0; i < 9; ++i) {
    // Indices start at 400 because Bush has used those up to 325 with the same seed.
    const float a = Unit(seed, i + 400) * 2 * kPi, d = std::sqrt(Unit(seed, i + 500)) * p.w * 0.3f;
    const float x = p.w / 2.0f + std::cos(a) * d, y = p.h / 2.0f + std::sin(a) * d, r = p.w * 0.06f;
    // 1.2566 is a fifth of a full turn, so the petals are evenly spaced.
    for (int k = 0; k < 5; ++k)
      Dome(p, x + std::cos(k * 1.2566f) * r, y + std::sin(k * 1.2566f) * r, r * 0.8f, c);
    Dome(p, x, y, r * 0.6f, Rgb{1.0f, 0.85f, 0.3f});
  }
}

void Pillar(Picture& p, Rgb c, std::uint32_t) {
  // Seen from above: a round capital over its own column.
  Dome(p, p.w / 2.0f, p.h / 2.0f, p.w * 0.44f, Scale(c, 0.8f));
  Dome(p, p.w / 2.0f, p.h / 2.0f, p.w * 0.34f, c);
  // Twelve studs, 30 degrees apart. Their centres at 0.39 plus a radius of 0.05 end flush with the
  // 0.44 capital.
  for (int i = 0; i < 12; ++i) {
    const float a = i * kPi / 6;
    Dome(p, p.w / 2.0f + std::cos(a) * p.w * 0.39f, p.h / 2.0f + std::sin(a) * p.w * 0.39f, p.w * 0.05f, Scale(c, 0.9f));
  }
}

}  // namespace

void Picture::Over(int x, int y, Rgb c, float a) {
  // Painting outside the picture is ignored, so callers need not clip.
  if (x < 0 || y < 0 || x >= w || y >= h || a <= 0) return;
  a = std::min(a, 1.0f);
  float* p = At(x, y);
  const float outA = a + p[3] * (1 - a);
  if (outA <= 0) return;
  // Stored colour is not multiplied by alpha, so the weighted sum is divided by the new alpha.
  // Half-covering white over opaque black gives 0.5 at alpha 1; over an empty pixel the colour
  // arrives unchanged.
  p[0] = (c.r * a + p[0] * p[3] * (1 - a)) / outA;
  p[1] = (c.g * a + p[1] * p[3] * (1 - a)) / outA;
  p[2] = (c.b * a + p[2] * p[3] * (1 - a)) / outA;
  p[3] = outA;
}

std::vector<std::uint8_t> Picture::Rgba8() const {
  std::vector<std::uint8_t> out(px.size());
  for (std::size_t i = 0; i < px.size(); ++i)
    out[i] = static_cast<std::uint8_t>(std::lround(std::clamp(px[i], 0.0f, 1.0f) * 255.0f));
  return out;
}

// DrawCreatureStrip places its shapes by fixed pixel offsets that suit these frame sizes, so a
// changed size needs changed offsets there too.
CreatureFrames FramesOf(Creature c) {
  switch (c) {
    case Creature::kFish: return {32, 16, 4, 0};
    case Creature::kBird: return {32, 24, 6, 0};
    case Creature::kButterfly: return {24, 24, 6, 1};
    case Creature::kBeetle: return {20, 20, 4, 2};
  }
  return {32, 16, 4, 0};
}

Picture DrawProp(PropKind kind, Rgb colour, int size, std::uint32_t seed) {
  Picture p(size, size);
  switch (kind) {
    case PropKind::kBush: Bush(p, colour, seed); break;
    case PropKind::kRock: Rock(p, colour, seed); break;
    case PropKind::kCrystal: Crystal(p, colour, seed); break;
    case PropKind::kFlowers: Flowers(p, colour, seed); break;
    case PropKind::kPillar: Pillar(p, colour, seed); break;
  }
  return p;
}

Picture DrawFoliage(Rgb colour, int w, int h, int side, std::uint32_t seed) {
  Picture p(w, h);
  // Depth runs inwards from the side the leaves hang on, length along it, so one set of formulas
  // serves all three sides.
  const int depth = side == 0 ? h : w, length = side == 0 ? w : h;
  // Leaf count follows the area: 120 by 50 gives 23, and small pictures still get 8.
  const int leaves = std::max(8, length * depth / 260);
  for (int i = 0; i < leaves; ++i) {
    // Leaves rooted along the side, fewer the further they reach, none cut by the far edges.
    const float len = 7 + 0.22f * depth * Unit(seed, i + 3000);
    const float along = len + Unit(seed, i) * (length - 2 * len);
    // The power pulls values towards the root: 0.5 becomes about 0.29. Leaving out 1.1 leaf
    // lengths keeps tips off the far edge.
    const float reach = std::pow(Unit(seed, i + 1000), 1.8f) * (depth - len * 1.1f);
    float x, y, turn;
    if (side == 0) {
      x = along, y = reach, turn = kPi / 2;
    } else if (side == 1) {
      x = reach, y = along, turn = 0;
    } else {
      x = w - 1 - reach, y = along, turn = 0;
    }
    // Up to 0.8 radians either way from pointing straight inwards.
    turn += (Unit(seed, i + 2000) - 0.5f) * 1.6f;
    const float shade = 0.55f + 0.55f * (1 - reach / depth) * Unit(seed, i + 4000);
    Ellipse(p, x, y, len, len * 0.36f, turn, Scale(colour, shade), 0.97f);
  }
  return p;
}

Picture DrawBasinFloor(const StageTheme& theme, int w, int h, std::uint32_t seed) {
  Picture p(w, h);
  const Rgb deep = Mix(theme.floor, Rgb{0.05f, 0.12f, 0.2f}, 0.7f), shallow = Mix(theme.rim, Rgb{0.4f, 0.5f, 0.45f}, 0.4f);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float ex = std::min(x, w - 1 - x) / (w * 0.5f), ey = std::min(y, h - 1 - y) / (h * 0.5f);
      // Zero at the border, full depth about 45% of the way to the middle: with w = 100, from x =
      // 23 on, if y is as far in.
      const float depth = std::clamp(std::min(ex, ey) * 2.2f, 0.0f, 1.0f);
      // At nine pixels a cell the period is 9000 pixels, so no repeat shows; unlike the water, the
      // floor need not tile.
      const float n = TileNoise(x / 9.0f, y / 9.0f, 1000, 1000, seed);
      p.Over(x, y, Scale(Mix(shallow, deep, depth), 0.85f + 0.3f * n), 1);
    }
  for (int i = 0; i < 18; ++i)
    Dome(p, Unit(seed, i) * w, Unit(seed, i + 50) * h, 2 + 3 * Unit(seed, i + 90), Mix(shallow, theme.rim, 0.5f), 0.8f);
  return p;
}

Picture DrawBasinRim(const StageTheme& theme, int w, int h, std::uint32_t seed) {
  Picture p(w, h);
  const Rgb stone = Mix(theme.wellRim, Rgb{0.75f, 0.72f, 0.66f}, 0.4f);
  const float r = 7;
  // Stones all round the edge, over the water's straight borders.
  const int across = w / 11, down = h / 11;
  int i = 0;
  for (int k = 0; k <= across; ++k, ++i) {
    const float x = k * (w - 1.0f) / across;
    Dome(p, x, r, r * (0.8f + 0.4f * Unit(seed, i)), Scale(stone, 0.85f + 0.3f * Unit(seed, i + 400)));
    Dome(p, x, h - 1 - r, r * (0.8f + 0.4f * Unit(seed, i + 200)), Scale(stone, 0.85f + 0.3f * Unit(seed, i + 600)));
  }
  // i runs on from the first loop, so the upright sides do not repeat the stones of the level
  // ones.
  for (int k = 0; k <= down; ++k, ++i) {
    const float y = k * (h - 1.0f) / down;
    Dome(p, r, y, r * (0.8f + 0.4f * Unit(seed, i)), Scale(stone, 0.85f + 0.3f * Unit(seed, i + 400)));
    Dome(p, w - 1 - r, y, r * (0.8f + 0.4f * Unit(seed, i + 200)), Scale(stone, 0.85f + 0.3f * Unit(seed, i + 600)));
  }
  return p;
}

Picture DrawWaterTile(Rgb colour, int w, int h, std::uint32_t seed) {
  Picture p(w, h);
  // Whole cells across the tile are what let the noise wrap; the finer layer doubles coordinates
  // and period together for the same reason.
  const int cellsX = std::max(2, w / 16), cellsY = std::max(2, h / 16);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float u = static_cast<float>(x) / w, v = static_cast<float>(y) / h;
      const float n = 0.6f * TileNoise(u * cellsX, v * cellsY, cellsX, cellsY, seed) +
                      0.4f * TileNoise(u * cellsX * 2, v * cellsY * 2, cellsX * 2, cellsY * 2, seed + 1);
      // Bright crests where the noise ridges.
      const float crest = std::pow(std::max(0.0f, 1 - std::fabs(n - 0.55f) * 6), 3.0f);
      p.Over(x, y, Mix(Scale(colour, 0.8f + 0.3f * n), Rgb{0.95f, 0.98f, 1.0f}, crest * 0.8f), 1);
    }
  return p;
}

Picture DrawGlint(int size, Rgb colour) {
  Picture p(size, size);
  const float c = (size - 1) / 2.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = std::fabs(x - c) / c, dy = std::fabs(y - c) / c;
      const float core = std::max(0.0f, 1 - std::hypot(dx, dy) * 2.2f);
      // Two thin arms, each an eighth of the half size to either side, fading to the tips. Halfway
      // along an arm the core is gone and alpha is 0.8 * 0.5 * 0.5 = 0.2.
      const float rays = std::max(0.0f, 1 - dx * 8) * (1 - dy) + std::max(0.0f, 1 - dy * 8) * (1 - dx);
      const float a = std::clamp(core + 0.8f * rays * rays, 0.0f, 1.0f);
      p.Over(x, y, Mix(colour, Rgb{1, 1, 1}, std::min(1.0f, core * 2)), a);
    }
  return p;
}

Picture DrawCreatureStrip(Creature creature, Rgb colour) {
  const CreatureFrames f = FramesOf(creature);
  Picture p(f.w, f.h * f.frames);
  for (int i = 0; i < f.frames; ++i) {
    // One sine cycle over the strip, so the last frame leads back to the first: four frames give
    // 0, 1, 0, -1.
    const float phase = std::sin(i * 2 * kPi / f.frames);
    // Shapes are clipped to the whole strip, not to a frame, so they must stay within half a frame
    // height of cy or they show up in the neighbouring frame.
    const float cx = f.w / 2.0f, cy = f.h / 2.0f + i * f.h;
    switch (creature) {
      case Creature::kFish:  // head to the left, the tail wags
        Polygon(p, {{cx + 8, cy}, {cx + 15, cy - 5 + phase * 2}, {cx + 15, cy + 5 + phase * 2}}, Scale(colour, 0.8f));
        Ellipse(p, cx - 2, cy, 11, 5, 0, colour);
        Dome(p, cx - 9, cy - 1.5f, 1.3f, Rgb{0.05f, 0.05f, 0.1f});
        break;
      case Creature::kBird: {  // wings up and down
        const float wing = phase * 9;
        Polygon(p, {{cx - 2, cy}, {cx + 4, cy}, {cx + 8, cy - wing}}, Scale(colour, 0.8f));
        Polygon(p, {{cx - 2, cy}, {cx + 4, cy}, {cx - 4, cy - wing * 0.9f}}, Scale(colour, 0.7f));
        Ellipse(p, cx, cy, 9, 3.5f, 0, colour);
        Polygon(p, {{cx + 8, cy - 2}, {cx + 14, cy - 4}, {cx + 14, cy + 3}}, Scale(colour, 0.75f));
        Dome(p, cx - 8, cy - 1, 2.8f, colour);
        Polygon(p, {{cx - 10, cy - 1.5f}, {cx - 14, cy}, {cx - 10, cy + 0.5f}}, Rgb{0.95f, 0.7f, 0.2f});
        break;
      }
      case Creature::kButterfly: {  // wings open and close
        // The absolute value opens the wings twice per strip: 0.35, 0.91, 0.91, then the same
        // again. They never close fully.
        const float open = 0.35f + 0.65f * std::fabs(phase);
        Ellipse(p, cx - 5 * open, cy - 3, 6 * open + 1, 6, 0.5f, colour, 0.95f);
        Ellipse(p, cx + 5 * open, cy - 3, 6 * open + 1, 6, -0.5f, colour, 0.95f);
        Ellipse(p, cx - 4 * open, cy + 5, 4 * open + 1, 4, -0.4f, Scale(colour, 0.8f), 0.95f);
        Ellipse(p, cx + 4 * open, cy + 5, 4 * open + 1, 4, 0.4f, Scale(colour, 0.8f), 0.95f);
        Ellipse(p, cx, cy, 1.5f, 7, 0, Rgb{0.15f, 0.1f, 0.1f});
        break;
      }
      case Creature::kBeetle: {  // legs step
        for (int leg = -1; leg <= 1; ++leg) {
          // The middle leg moves against the outer two, and the lower row against the upper one,
          // so three legs step while three push.
          const float step = (leg % 2 == 0 ? phase : -phase) * 2;
          Ellipse(p, cx + leg * 4 + step, cy - 6, 1, 3, 0, Rgb{0.1f, 0.08f, 0.05f});
          Ellipse(p, cx + leg * 4 - step, cy + 6, 1, 3, 0, Rgb{0.1f, 0.08f, 0.05f});
        }
        // Drawn after the legs to cover their inner ends.
        Ellipse(p, cx + 1, cy, 7, 5, 0, colour);
        Dome(p, cx - 6, cy, 3, Scale(colour, 0.5f));
        break;
      }
    }
  }
  return p;
}

bool SaveTga(const Picture& p, const std::string& path) {
  // The 18-byte TGA header: uncompressed true colour, sizes low byte first (so at most 65535), 32
  // bits a pixel. 0x28 announces 8 alpha bits and the top row first, matching Picture's order.
  std::vector<std::uint8_t> file(18, 0);
  file[2] = 2;
  file[12] = static_cast<std::uint8_t>(p.w & 255);
  file[13] = static_cast<std::uint8_t>(p.w >> 8);
  file[14] = static_cast<std::uint8_t>(p.h & 255);
  file[15] = static_cast<std::uint8_t>(p.h >> 8);
  file[16] = 32;
  file[17] = 0x28;
  const std::vector<std::uint8_t> rgba = p.Rgba8();
  // TGA stores blue, green, red, alpha.
  for (std::size_t i = 0; i < rgba.size(); i += 4)
    file.insert(file.end(), {rgba[i + 2], rgba[i + 1], rgba[i], rgba[i + 3]});
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
  // Closing comes first in the test so that the file is closed even after a short write; a failed
  // close counts as failure because buffered bytes may be lost there.
  return std::fclose(f) == 0 && ok;
}
