// The land of the world map: its three strips, the sky, the lakes' beds and water.
#include <algorithm>
#include <cmath>
#include <string>

#include "map_art.h"
#include "map_paint.h"
#include "menus/map/stage_pictures.h"

using namespace map_paint;
using map_layout::kHeight;
using map_layout::Horizon;
using map_layout::kWidth;

namespace {

// Meadows in the west, forest, autumn hills, dry plains and frost in the east.
Rgb GroundAt(float x, float y, float n) {
  struct Stop {
    float x;
    Rgb a, b;
  };
  static const Stop stops[] = {
      {0, Hex(0x6fa842), Hex(0x8cbf55)},    {650, Hex(0x5f9a3a), Hex(0x7fb24a)},
      {1050, Hex(0x3f6f33), Hex(0x55853d)}, {1450, Hex(0x9a7a3c), Hex(0xb8923f)},
      {1900, Hex(0xc9b078), Hex(0xd8c290)}, {2400, Hex(0xc8d8e0), Hex(0xe8f0f4)},
  };
  // The noise runs from 0 to 1, so the wobble shifts x by up to 130 pixels either way and the
  // bands meet in ragged borders instead of straight vertical lines.
  const float wobble = (Fbm(x / 140, y / 140, 0, 0, 77) - 0.5f) * 260;
  const float at = std::clamp(x + wobble, 0.0f, 2399.0f);
  // Ends at i = 4 at the latest, so that i + 1 is still a stop. With at = 1200, i ends at 2 and t
  // is 0.375 smoothed to about 0.32: mostly forest with some autumn in it.
  int i = 0;
  while (i + 2 < static_cast<int>(std::size(stops)) && stops[i + 1].x < at) ++i;
  const float t = Smooth(stops[i].x, stops[i + 1].x, at);
  // t blends both tones towards the next stop, and n then picks a shade between the two results.
  return Mix(Mix(stops[i].a, stops[i + 1].a, t), Mix(stops[i].b, stops[i + 1].b, t), n);
}

// The far mountains' tops: jagged ridges standing on the horizon.
float MountainTop(float x) {
  // Folding the noise about 0.5 gives a crest of 1 where it crosses 0.5, and squaring narrows that
  // crest. The top stays 8 to 48 pixels above the horizon, as y grows downwards.
  const float ridge = 1 - std::fabs(2 * Fbm(x / 70.0f, 3.5f, 0, 0, 21) - 1);
  return Horizon(x) - 8 - 40 * ridge * ridge;
}

float Height(float x, float y) { return Fbm(x / 60.0f, y / 60.0f, 0, 0, 5); }

bool NearBox(float x, float y, float margin) {
  for (const StagePicturePlace& s : kStagePictures)
    if (x > s.left - margin && x < s.left + s.width + margin && y > s.top - margin && y < s.top + s.height + margin)
      return true;
  return false;
}

struct RoadMask {
  Picture mask{kWidth, kHeight};  // alpha: the road
  // Measures to the road's points, not to the lines between them, so the points must lie close
  // together. An empty road gives 1e9, which keeps no tree away.
  float NearestDistance(float x, float y, const std::vector<map_layout::Point>& road) const {
    float best = 1e9f;
    for (const auto& p : road) best = std::min(best, std::hypot(p.x - x, p.y - y));
    return best;
  }
};

void PaintGround(Picture& land) {
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const float fx = static_cast<float>(x), fy = static_cast<float>(y);
      const float top = MountainTop(fx), horizon = Horizon(fx);
      // Pixels above the ridge stay unpainted, and edge rises from 0 to 1 over the last pixel
      // before the top, which gives the silhouette a soft alpha.
      if (fy < top - 1) continue;
      const float edge = Clamp01(fy - top + 1);
      if (fy < horizon) {
        // Mountains: bluish rock, snow on the tops, lit from the west.
        const float slope = MountainTop(fx + 1) - MountainTop(fx - 1);
        // The edges are passed in falling order: snow is 1 down to 4 pixels below the top, 0.5 at
        // 8 pixels and 0 from 12.
        const float snow = Smooth(top + 12, top + 4, fy);
        Rgb rock = Mix(Hex(0x7f8aa0), Hex(0x5a6278), Clamp01(0.5f + slope * 0.3f));
        rock = Mix(rock, Hex(0xf4f8ff), snow * 0.9f);
        rock = Mix(rock, Hex(0xa9b8c8), Clamp01((fy - top) / (horizon - top + 1)) * 0.5f);
        land.Over(x, y, rock, edge);
        continue;
      }
      const float n = Fbm(fx / 22, fy / 22, 0, 0, 3);
      const float patch = Fbm(fx / 120, fy / 120, 0, 0, 4);
      // Two noises of 0.5 give 0.35 + 0.25 - 0.1 = 0.5, the middle shade. The extremes reach -0.1
      // and 1.1, hence the clamp.
      Rgb g = GroundAt(fx, fy, Clamp01(n * 0.7f + patch * 0.5f - 0.1f));
      // Relief from a height field, lit from the upper left.
      const float hx = Height(fx + 1.5f, fy) - Height(fx - 1.5f, fy);
      const float hy = Height(fx, fy + 1.5f) - Height(fx, fy - 1.5f);
      const float light = 1.0f - (hx + hy) * 9.0f;
      g = Scale(g, std::clamp(light, 0.7f, 1.25f) * (0.92f + 0.12f * n));
      // The land darkens a little into the distance near the horizon.
      g = Mix(g, Hex(0x9fb0a8), Smooth(horizon + 30, horizon, fy) * 0.35f);
      land.Over(x, y, g, 1);
    }
}

// Must run after the other painters: it lays the beach over whatever they painted near the water
// and then cuts the alpha, so that no road or tree is left floating on a lake.
void PaintLakes(Picture& land) {
  for (const map_layout::Lake& lake : map_layout::Lakes())
    for (int y = static_cast<int>(lake.y) - 20; y < lake.y + lake.h + 20; ++y)
      for (int x = static_cast<int>(lake.x) - 20; x < lake.x + lake.w + 20; ++x) {
        // At is used directly here, so a lake near the map's border needs this check before its 20
        // pixel margin is visited.
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
        const float d = map_layout::LakeDistance(lake, static_cast<float>(x), static_cast<float>(y));
        if (d > 14) continue;
        float* p = land.At(x, y);
        // Sand, a wet dark line at the water, then open water (no land at all).
        const Rgb sand = Scale(Hex(0xd8c38a), 0.9f + 0.15f * Fbm(x / 6.0f, y / 6.0f, 0, 0, 8));
        const Rgb shore = Mix(sand, Hex(0x8a7a52), Smooth(4, 0.5f, d));
        // The beach is solid up to 6 pixels from the shore and has faded into the ground at 14,
        // where the test above stops.
        const float t = Smooth(14, 6, d);
        const Rgb base{p[0], p[1], p[2]};
        const Rgb c = Mix(base, shore, t);
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        // Alpha is 0 from 2.5 pixels inside the water, about 0.68 on the shore and 1 from 1.5
        // pixels outside. Taking the minimum means that this step can't make a transparent pixel
        // solid again.
        p[3] = std::min(p[3], Smooth(-2.5f, 1.5f, d));
      }
}

void PaintRoad(Picture& land, const std::vector<map_layout::Point>& road) {
  // The discs go into a mask first, so where they overlap the earth is still laid on the land once
  // per pixel.
  Picture mask(kWidth, kHeight);
  for (const auto& p : road) Disc(mask, p.x, p.y, 4.2f, Rgb{1, 1, 1});
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const float a = mask.At(x, y)[3];
      if (a <= 0) continue;
      // Trodden earth with a darker rim.
      const float rim = 1 - a;
      const Rgb dirt = Scale(Mix(Hex(0xc9a06a), Hex(0x8a6a42), rim * 1.5f), 0.9f + 0.2f * Hash01(x * 7919u + y));
      // The road is opaque from a mask alpha of 0.625 up. Multiplying by the land's own alpha
      // keeps it from painting where there is no land.
      land.Over(x, y, dirt, std::min(1.0f, a * 1.6f) * land.At(x, y)[3]);
    }
}

void PaintVillages(Picture& land) {
  // k runs on across the villages, so that the hashes vary from house to house and not just within
  // one village.
  int k = 0;
  for (const auto& v : map_layout::Villages())
    for (int i = 0; i < 4; ++i, ++k) {
      // Two columns 22 pixels apart and two rows 16 apart, with up to 6 pixels of shift to the
      // right. The upper row is drawn first, so the lower houses overlap it.
      const float x = v.x + (i % 2) * 22 - 11 + 6 * Hash01(k), y = v.y + (i / 2) * 16 - 8;
      const Rgb wall = Scale(Hex(0xe8dcc0), 0.9f + 0.1f * Hash01(k + 9));
      const Rgb roof = Mix(Hex(0xb04a30), Hex(0x7a4a2a), Hash01(k + 3));
      Box(land, x - 7, y + 2, x + 9, y + 7, Rgb{0.1f, 0.1f, 0.05f}, 0.25f);  // shadow
      Box(land, x - 8, y - 4, x + 6, y + 5, wall);
      Triangle(land, x - 10, y - 3, x + 8, y - 3, x - 1, y - 12, roof);
      Box(land, x - 3, y, x, y + 5, Hex(0x5a3a22));
    }
}

void PaintTrees(Picture& land, const std::vector<map_layout::Point>& road) {
  const RoadMask finder;
  for (std::uint32_t i = 0; i < 2600; ++i) {
    // A candidate takes three hashes in a row, i * 3 + 1 to i * 3 + 3, for x, y and the density
    // test. The same i therefore gives the same tree on each run.
    const float x = Hash01(i * 3 + 1) * kWidth, y = Hash01(i * 3 + 2) * kHeight;
    if (y < Horizon(x) + 10 || y > kHeight - 6) continue;
    // Woods in the middle of the map, scattered trees elsewhere.
    const float wood = Fbm(x / 180, y / 180, 0, 0, 12) + (x > 900 && x < 1400 ? 0.25f : 0.0f);
    // The chance of a tree is wood squared times 1.2: 0.3 for a noise of 0.5, but 0.675 in the
    // middle band, where 0.25 is added first.
    if (Hash01(i * 3 + 3) > wood * wood * 1.2f) continue;
    if (map_layout::NearestLakeDistance(x, y) < 10 || NearBox(x, y, 6)) continue;
    if (finder.NearestDistance(x, y, road) < 16) continue;
    bool nearVillage = false;
    for (const auto& v : map_layout::Villages()) nearVillage |= std::hypot(v.x - x, v.y - y) < 32;
    if (nearVillage) continue;
    const bool snowy = x > 2050;
    const Rgb leaf = snowy ? Hex(0x3f6a5a) : x > 1350 && x < 1850 ? Hex(0xa8641e) : Hex(0x2f6a26);
    const int size = 12 + static_cast<int>(Hash01(i + 77) * 10);
    const Picture tree = DrawProp(Hash01(i + 5) < 0.12f ? PropKind::kRock : PropKind::kBush, leaf, size, i);
    // The shadow goes down before the tree, shifted right and down, so that the tree covers its
    // upper part.
    Disc(land, x + 3, y + size * 0.35f, size * 0.4f, Rgb{0.05f, 0.08f, 0.03f}, 0.25f);
    Paste(land, tree, static_cast<int>(x - size / 2), static_cast<int>(y - size / 2));
  }
}

Picture Sky() {
  Picture sky(800, 600);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      const float v = y / 600.0f;
      Rgb c = Mix(Hex(0x3f7fc8), Hex(0xbfe0f8), Smooth(0.0f, 0.35f, v));
      // Clouds that repeat across the picture's width, as the sky wraps.
      const float cloud = Fbm(x / 100.0f, y / 60.0f, 8, 10, 31);
      // The noise has 8 cells over 800 pixels and 10 over 600, equal to its periods, so opposite
      // edges join. Below 0.5 the sky stays clear, and from 0.75 a cloud has its full strength.
      const float puff = Smooth(0.5f, 0.75f, cloud);
      c = Mix(c, Mix(Hex(0xffffff), Hex(0xc8d4e8), Smooth(0.8f, 0.5f, cloud)), puff * 0.85f);
      sky.Over(x, y, c, 1);
    }
  return sky;
}

// The bed of a lake in its box: shallow sand at the shore to deep blue-green in the middle.
Picture Bed(const map_layout::Lake& lake, std::uint32_t seed) {
  const int w = static_cast<int>(lake.w), h = static_cast<int>(lake.h);
  Picture bed(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float wx = lake.x + x, wy = lake.y + y;
      // Depth is 0 on the shore and outside the water, and 1 from 40 pixels inside. Its square
      // root below darkens the bed quickly: 10 pixels in, depth 0.25 already gives half the deep
      // colour.
      const float depth = Clamp01(-map_layout::LakeDistance(lake, wx, wy) / 40.0f);
      const float n = Fbm(wx / 14.0f, wy / 14.0f, 0, 0, seed);
      Rgb c = Mix(Hex(0xb8ad7a), Hex(0x1f5a6a), std::sqrt(depth));
      c = Scale(c, 0.85f + 0.3f * n);
      bed.Over(x, y, c, 1);
    }
  for (std::uint32_t i = 0; i < 40; ++i) {
    const float x = Hash01(seed + i * 2) * w, y = Hash01(seed + i * 2 + 1) * h;
    Disc(bed, x, y, 1.5f + 2.5f * Hash01(seed + i + 99), Hex(0x6a7a6a), 0.5f);
  }
  return bed;
}

}  // namespace

bool WriteMapLand(const std::filesystem::path& out, const std::vector<map_layout::Point>& road) {
  const std::string g = (out / "Graphics").string() + "/";
  Picture land(kWidth, kHeight);
  // The order matters: PaintRoad reads the alpha that PaintGround leaves, and houses and trees go
  // over the road. The Graphics folder must exist, as nothing here creates it.
  PaintGround(land);
  PaintRoad(land, road);
  PaintVillages(land);
  PaintTrees(land, road);
  PaintLakes(land);
  bool ok = true;
  for (int i = 0; i < 3; ++i) {
    Picture strip(800, kHeight);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < 800; ++x) std::copy_n(land.At(i * 800 + x, y), 4, strip.At(x, y));
    const std::string name = g + "map_part_0" + std::to_string(i + 1);
    // After the first failure no further picture is saved, but those already written stay.
    ok = ok && SaveJpg(strip, name + ".jpg", name + "_alpha.jpg");
  }
  ok = ok && SaveJpg(Sky(), g + "map_sky.jpg");
  ok = ok && SaveJpg(DrawWaterTile(Rgb{0.45f, 0.7f, 0.85f}, 256, 256, 4242), g + "map_water.jpg");
  // Needs at least two lakes, in the order of the table: the first becomes bed 01, the second bed
  // 02.
  const auto& lakes = map_layout::Lakes();
  ok = ok && SaveJpg(Bed(lakes[0], 61), g + "map_dno_01.jpg") && SaveJpg(Bed(lakes[1], 62), g + "map_dno_02.jpg");
  return ok;
}
