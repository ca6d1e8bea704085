#include "background.h"

#include <algorithm>
#include <cmath>

#include "hash_bits.h"
#include "scene_art.h"

namespace {

constexpr int W = kPictureWidth, H = kPictureHeight;
constexpr float kBig = 1e9f;

// Groove profile, in pixels from the centre line.
constexpr float kFloorRadius = 15, kLipTop = 18, kTrackOuter = 23;
constexpr float kWellHole = 22, kWellOuter = 34;
constexpr float kGateHole = 17, kGateOuter = 28;
// Grooves darken gradually over this distance towards a stretch that must show.
constexpr float kFadeLength = 40;

float Lattice(int x, int y, std::uint32_t seed) {
  return (HashBits(static_cast<std::uint32_t>(x) * 73856093U ^ static_cast<std::uint32_t>(y) * 19349663U ^
               seed) & 0xffff) / 65535.0f;
}

float ValueNoise(float x, float y, std::uint32_t seed) {
  const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  float fx = x - xi, fy = y - yi;
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  const float a = Lattice(xi, yi, seed), b = Lattice(xi + 1, yi, seed);
  const float c = Lattice(xi, yi + 1, seed), d = Lattice(xi + 1, yi + 1, seed);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

float Fbm(float x, float y, std::uint32_t seed) {
  return 0.55f * ValueNoise(x / 110, y / 110, seed) + 0.3f * ValueNoise(x / 37, y / 37, seed + 1) +
         0.15f * ValueNoise(x / 11, y / 11, seed + 2);
}

Rgb Mix(Rgb a, Rgb b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Scale(Rgb a, float s) { return {a.r * s, a.g * s, a.b * s}; }

struct Field {
  std::vector<float> d2 = std::vector<float>(W * H, kBig);
  void Stamp(float cx, float cy, float reach) {
    const int x0 = std::max(0, static_cast<int>(cx - reach)), x1 = std::min(W - 1, static_cast<int>(cx + reach) + 1);
    const int y0 = std::max(0, static_cast<int>(cy - reach)), y1 = std::min(H - 1, static_cast<int>(cy + reach) + 1);
    for (int y = y0; y <= y1; ++y) {
      float* row = &d2[y * W];
      const float dy = y - cy;
      for (int x = x0; x <= x1; ++x) {
        const float dx = x - cx;
        row[x] = std::min(row[x], dx * dx + dy * dy);
      }
    }
  }
  float Dist(int i) const { return std::sqrt(d2[i]); }
};

CVector2 CubicPoint(const CPathSegment& s, float t) {
  const float u = 1 - t;
  const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
  return CVector2(a * s.x0 + b * s.x1 + c * s.x2 + d * s.x3, a * s.y0 + b * s.y1 + c * s.y2 + d * s.y3);
}

struct TrackPoint {
  CVector2 at;  // picture pixels
  int path, segment;
};

// Segments this close along one path are neighbours: one running out of the other is no crossing.
bool Neighbours(const TrackPoint& a, const TrackPoint& b, const std::vector<BackgroundPath>& paths) {
  if (a.path != b.path) return false;
  const BackgroundPath& p = paths[static_cast<std::size_t>(a.path)];
  int gap = std::abs(a.segment - b.segment);
  if (p.closed) gap = std::min(gap, static_cast<int>(p.segments.size()) - gap);
  return gap <= 2;
}

// Stamps every segment into the open or the covered field, in picture pixels, and into the
// bridge field the open stretches that cross over a covered one.
void StampPaths(const std::vector<BackgroundPath>& paths, Field& open, Field& covered, Field& bridges) {
  std::vector<TrackPoint> openPoints, coveredPoints;
  for (std::size_t pi = 0; pi < paths.size(); ++pi) {
    const BackgroundPath& p = paths[pi];
    for (std::size_t si = 0; si < p.segments.size(); ++si) {
      const CPathSegment& s = p.segments[si];
      const bool under = s.value > 0;
      Field& f = under ? covered : open;
      const float chord = std::hypot(s.x3 - s.x0, s.y3 - s.y0) + std::hypot(s.leg1x, s.leg1y) +
                          std::hypot(s.leg2x, s.leg2y) + std::hypot(s.leg3x, s.leg3y);
      const int steps = std::max(8, static_cast<int>(chord / 1.5f));
      for (int i = 0; i <= steps; ++i) {
        const CVector2 q = CubicPoint(s, static_cast<float>(i) / steps);
        const CVector2 at(q.x + kPictureMargin, q.y + kPictureMargin);
        f.Stamp(at.x, at.y, under ? kTrackOuter + kFadeLength + 2 : kTrackOuter + 8);
        (under ? coveredPoints : openPoints).push_back({at, static_cast<int>(pi), static_cast<int>(si)});
      }
    }
  }
  for (const TrackPoint& o : openPoints)
    for (const TrackPoint& c : coveredPoints)
      if (std::hypot(o.at.x - c.at.x, o.at.y - c.at.y) < kTrackOuter + 6 && !Neighbours(o, c, paths)) {
        bridges.Stamp(o.at.x, o.at.y, kTrackOuter + 8);
        break;
      }
}

float TrackHeight(float d) {
  if (d < kFloorRadius) return -6.0f * (1 - (d / kFloorRadius) * (d / kFloorRadius));
  if (d < kLipTop) return 2.5f * std::sin((d - kFloorRadius) / (kLipTop - kFloorRadius) * 1.5708f);
  if (d < kTrackOuter) return 2.5f * std::cos((d - kLipTop) / (kTrackOuter - kLipTop) * 1.5708f);
  return 0;
}

float WellHeight(float d) {
  if (d < kWellHole) return -14.0f * (1 - d / kWellHole) - 2;
  if (d < kWellOuter) return 4.0f * std::sin((d - kWellHole) / (kWellOuter - kWellHole) * 3.14159f);
  return 0;
}

enum Material : std::uint8_t {
  kGround, kFloor, kRim, kCoverFloor, kCoverRim, kBridge, kWellInside, kWellStone, kGateInside, kGateStone, kDeco1,
  kDeco2
};

// How bright a pixel must be for the masked copy: free, a cover, or a groove that must show.
enum Brightness : std::uint8_t { kFree, kCover, kShows };

constexpr float kMaxShadow = 0.43f;  // 45 % with room for the JPEG's error
constexpr float kDeckReach = kTrackOuter + 6;  // the deck spans the covered groove and a margin

struct Decoration {
  float x, y, r;
  Material m;
};

std::vector<Decoration> ScatterDecorations(const StageTheme& theme, const Field& open, const Field& covered,
                                           std::uint32_t seed) {
  std::vector<Decoration> out;
  const int count = static_cast<int>(theme.decoDensity * W * H / 10000.0f);
  for (int i = 0; i < count; ++i) {
    const std::uint32_t h = HashBits(seed * 977u + static_cast<std::uint32_t>(i));
    const float x = (h & 0x3ff) / 1023.0f * W, y = ((h >> 10) & 0x3ff) / 1023.0f * H;
    // Small and flat, so that no stone passes for a ball at a glance.
    const float r = 2.0f + ((h >> 20) & 0xf) / 15.0f * 3.5f;
    const int idx = std::clamp(static_cast<int>(y), 0, H - 1) * W + std::clamp(static_cast<int>(x), 0, W - 1);
    const float clear = kTrackOuter + r + 4;
    if (open.d2[idx] < clear * clear || covered.d2[idx] < clear * clear) continue;
    out.push_back({x, y, r, (h >> 24) & 1 ? kDeco1 : kDeco2});
  }
  return out;
}

// The alpha of the scene's pictures, shifted down and right and softened: their shadows.
std::vector<float> CasterShadows(const BackgroundScene& scene) {
  std::vector<float> shade(W * H, 0.0f);
  constexpr int kDx = 6, kDy = 8, kSoft = 2;
  for (const ShadowCaster& c : scene.casters) {
    const Picture& p = *c.picture;
    const int ox = static_cast<int>(c.x) + kPictureMargin + kDx, oy = static_cast<int>(c.y) + kPictureMargin + kDy;
    for (int y = -kSoft; y < p.h + kSoft; ++y) {
      for (int x = -kSoft; x < p.w + kSoft; ++x) {
        const int tx = ox + x, ty = oy + y;
        if (tx < 0 || ty < 0 || tx >= W || ty >= H) continue;
        float sum = 0;
        int n = 0;
        for (int sy = -kSoft; sy <= kSoft; sy += kSoft)
          for (int sx = -kSoft; sx <= kSoft; sx += kSoft, ++n) {
            const int px = x + sx, py = y + sy;
            if (px >= 0 && py >= 0 && px < p.w && py < p.h) sum += p.At(px, py)[3];
          }
        shade[ty * W + tx] = std::max(shade[ty * W + tx], 0.32f * sum / n);
      }
    }
  }
  return shade;
}

std::vector<std::uint8_t> RenderShadow(const Field& open, const Field& covered, const Field& wells,
                                       const Field& gates, const BackgroundScene& scene) {
  const std::vector<float> casters = CasterShadows(scene);
  const float vignette = scene.dark ? 0.5f : 0.22f;
  std::vector<std::uint8_t> grey(W * H * 3);
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      const int i = y * W + x;
      const float vx = (x - W / 2.0f) / (W / 2.0f), vy = (y - H / 2.0f) / (H / 2.0f);
      float s = vignette * std::max(0.0f, vx * vx + vy * vy - 0.55f) + (scene.dark ? 0.08f : 0.0f);
      // Under a bridge: the balls dim, softly at the tunnel mouths.
      const float dc = covered.Dist(i), dOpen = open.Dist(i);
      // Soft at the groove's sides too: a hard edge would ring in the JPEG beyond the limit.
      if (dc < kTrackOuter && dOpen > kFloorRadius)
        s = std::max(s, kMaxShadow * std::min(1.0f, (dOpen - kFloorRadius) / 12) * std::min(1.0f, (kTrackOuter - dc) / 6));
      const float dw = wells.Dist(i);
      if (dw < kWellHole) s = std::max(s, 0.65f * (1 - dw / kWellHole));
      const float dg = gates.Dist(i);
      if (dg < kGateHole) s = std::max(s, 0.5f * (1 - dg / kGateHole));
      s = std::max(s, casters[i]);
      const auto v = static_cast<std::uint8_t>(std::clamp(s, 0.0f, kMaxShadow) * 255.0f);
      grey[i * 3] = grey[i * 3 + 1] = grey[i * 3 + 2] = v;
    }
  }
  return grey;
}

// Keeps a pixel's channel sum where the masked copy needs it: lifts a cover towards white,
// dims a groove that must show.
Rgb Enforce(Rgb c, Brightness b, float fade) {
  const float sum = c.r + c.g + c.b;
  // Towards the stretch the groove darkens gradually, so the cap shows as shade, not an edge.
  if (b == kFree && fade > 0 && sum > kGrooveSum) return Scale(c, 1 - fade * (1 - kGrooveSum / sum));
  if (b == kCover && sum < kCoverSum) {
    const float room = 3 - sum, t = room > 0 ? (kCoverSum - sum) / room : 0;
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t};
  }
  if (b == kShows && sum > kGrooveSum) return Scale(c, kGrooveSum / sum);
  return c;
}

}  // namespace

LevelPictures RenderBackground(const StageTheme& theme, const std::vector<BackgroundPath>& paths,
                               std::uint32_t seed, const BackgroundScene& scene) {
  Field open, covered, wells, gates, bridges;
  StampPaths(paths, open, covered, bridges);
  for (const BackgroundPath& p : paths) {
    if (p.closed || p.segments.empty()) continue;
    const CPathSegment& last = p.segments.back();
    // Far enough to reach along the approach, where the balls go under the well's rim.
    wells.Stamp(last.x3 + kPictureMargin, last.y3 + kPictureMargin, kWellApproach + kTrackOuter + kFadeLength + 2);
    // A path that starts inside the screen comes out of a burrow.
    const CPathSegment& first = p.segments.front();
    if (first.x0 > 24 && first.x0 < 776 && first.y0 > 24 && first.y0 < 576)
      gates.Stamp(first.x0 + kPictureMargin, first.y0 + kPictureMargin, kWellOuter + 10);
  }
  const std::vector<Decoration> decorations = ScatterDecorations(theme, open, covered, seed);

  std::vector<float> height(W * H);
  std::vector<Material> material(W * H, kGround);
  std::vector<Brightness> brightness(W * H, kFree);
  std::vector<float> fade(W * H, 0.0f);  // 0..1: how near a groove is to a stretch that must show
  std::vector<float> ground(W * H);
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      const int i = y * W + x;
      const float n = Fbm(static_cast<float>(x), static_cast<float>(y), seed);
      ground[i] = n;
      float h = 3.0f * n;
      Material m = kGround;
      // The stretches under the scenery: a dim groove in the bridge's shade.
      const float dc = covered.Dist(i);
      if (dc < kTrackOuter) {
        h = 0.6f * TrackHeight(dc) + 0.6f * n;
        m = dc < kFloorRadius ? kCoverFloor : kCoverRim;
      }
      Brightness b = dc < kTrackOuter ? kShows : kFree;
      const float d = open.Dist(i);
      if (d < kTrackOuter) {
        h = TrackHeight(d) + 0.6f * n;
        m = d < kFloorRadius ? kFloor : kRim;
        // Where an open stretch crosses one that runs underneath, it is a bridge deck.
        if (dc < kDeckReach && bridges.Dist(i) < kTrackOuter) {
          m = kBridge;
          h = 1.5f + 0.3f * n;
          b = kCover;
        }
      }
      const float dg = gates.Dist(i);
      if (dg < kGateOuter) {
        h = 0.6f * WellHeight(dg * kWellOuter / kGateOuter);
        m = dg < kGateHole ? kGateInside : kGateStone;
      }
      const float dw = wells.Dist(i);
      // The approach to a well shows its groove until the rim covers it.
      if (m == kFloor || m == kRim) {
        if (dw < kWellApproach + kTrackOuter) b = kShows;
        else fade[i] = std::max(0.0f, 1 - (dw - kWellApproach - kTrackOuter) / kFadeLength);
      }
      if (m == kFloor || m == kRim || m == kCoverFloor || m == kCoverRim)
        if (dc > kTrackOuter && dc < kTrackOuter + kFadeLength && m != kBridge)
          fade[i] = std::max(fade[i], 1 - (dc - kTrackOuter) / kFadeLength);
      if (dw < kWellOuter) {
        h = WellHeight(dw);
        m = dw < kWellHole ? kWellInside : kWellStone;
        b = dw < kWellHole ? kShows : kCover;
      }
      height[i] = h;
      material[i] = m;
      brightness[i] = b;
    }
  }
  for (const Decoration& dec : decorations) {
    const int x0 = std::max(0, static_cast<int>(dec.x - dec.r)), x1 = std::min(W - 1, static_cast<int>(dec.x + dec.r) + 1);
    const int y0 = std::max(0, static_cast<int>(dec.y - dec.r)), y1 = std::min(H - 1, static_cast<int>(dec.y + dec.r) + 1);
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const float q = std::hypot(x - dec.x, y - dec.y) / dec.r;
        if (q >= 1) continue;
        const int i = y * W + x;
        height[i] = std::max(height[i], dec.r * 0.4f * std::sqrt(1 - q * q));
        material[i] = dec.m;
      }
    }
  }

  // Light from the upper left.
  const float lx = -0.55f, ly = -0.7f, lz = 0.9f;
  const float lLen = std::sqrt(lx * lx + ly * ly + lz * lz);
  std::vector<std::uint8_t> rgb(W * H * 3);
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      const int i = y * W + x;
      const float hx = height[y * W + std::min(x + 1, W - 1)] - height[y * W + std::max(x - 1, 0)];
      const float hy = height[std::min(y + 1, H - 1) * W + x] - height[std::max(y - 1, 0) * W + x];
      const float nx = -hx * 0.5f, ny = -hy * 0.5f, nz = 1.0f;
      const float nLen = std::sqrt(nx * nx + ny * ny + nz * nz);
      float light = (nx * lx + ny * ly + nz * lz) / (nLen * lLen) / (lz / lLen);
      light = std::clamp(light, 0.35f, 1.5f);
      const float g = ground[i];
      Rgb c;
      switch (material[i]) {
        case kFloor:
          c = Scale(Mix(theme.floor, theme.rim, 0.15f * g), 0.85f + 0.15f * (open.Dist(i) / kFloorRadius));
          break;
        case kRim: c = Mix(theme.rim, theme.floor, 0.25f * g); break;
        case kCoverFloor:
        case kCoverRim: {
          c = Mix(material[i] == kCoverFloor ? theme.floor : theme.rim, theme.cover, 0.5f);
          // The bridge over it throws its shadow.
          const float bridge = open.Dist(i) - kTrackOuter;
          c = Scale(c, bridge < 10 ? 0.45f + 0.025f * std::max(bridge, 0.0f) : 0.7f);
          break;
        }
        case kBridge: {
          // Planks across the deck.
          const float plank = 0.5f + 0.5f * std::sin((x * 0.7f + y * 0.7f) * 0.9f);
          c = Mix(Rgb{0.93f, 0.83f, 0.64f}, Rgb{0.8f, 0.68f, 0.5f}, plank * 0.6f + 0.2f * g);
          break;
        }
        case kWellInside: c = Scale(Mix(theme.floor, Rgb{0, 0, 0}, 0.6f), wells.Dist(i) / kWellHole); break;
        case kWellStone: c = Mix(Mix(theme.wellRim, Rgb{0.9f, 0.88f, 0.82f}, 0.6f), theme.wellRim, 0.4f * g); break;
        case kGateInside: c = Scale(theme.floor, 0.35f + 0.4f * gates.Dist(i) / kGateHole); break;
        case kGateStone: c = Mix(theme.rim, theme.wellRim, 0.5f); break;
        case kDeco1: c = Mix(theme.deco1, theme.groundA, 0.35f); break;
        case kDeco2: c = Mix(theme.deco2, theme.groundA, 0.35f); break;
        default: {
          c = Mix(theme.groundA, theme.groundB, g * 1.6f - 0.3f);
          // Turned and layered so that the patches lose the lattice's square look.
          const float u = 0.8f * x + 0.6f * y, v = -0.6f * x + 0.8f * y;
          const float patch = 0.65f * ValueNoise(u / 75.0f, v / 75.0f, seed + 9) +
                              0.35f * ValueNoise(v / 23.0f, u / 23.0f, seed + 10);
          if (patch > 0.6f) c = Mix(c, theme.patch, (patch - 0.6f) * 6);
          // Shade of the groove and the cover on the ground next to them.
          const float near = std::min(open.Dist(i), covered.Dist(i) + 2);
          if (near < kTrackOuter + 8) c = Scale(c, 0.8f + 0.2f * (near - kTrackOuter) / 8);
          break;
        }
      }
      const float grain = 0.94f + 0.12f * (HashBits(static_cast<std::uint32_t>(i) ^ seed) & 0xff) / 255.0f;
      // A light vignette keeps the eye on the play field.
      const float vx = (x - W / 2.0f) / (W / 2.0f), vy = (y - H / 2.0f) / (H / 2.0f);
      const float vignette = 1 - 0.18f * (vx * vx + vy * vy);
      const float s = light * grain * vignette * (scene.dark && brightness[i] == kFree ? 0.8f : 1.0f);
      c = Enforce({std::min(1.0f, c.r * s), std::min(1.0f, c.g * s), std::min(1.0f, c.b * s)}, brightness[i], fade[i]);
      rgb[i * 3 + 0] = static_cast<std::uint8_t>(std::clamp(c.r * 255.0f, 0.0f, 255.0f));
      rgb[i * 3 + 1] = static_cast<std::uint8_t>(std::clamp(c.g * 255.0f, 0.0f, 255.0f));
      rgb[i * 3 + 2] = static_cast<std::uint8_t>(std::clamp(c.b * 255.0f, 0.0f, 255.0f));
    }
  }
  return {std::move(rgb), RenderShadow(open, covered, wells, gates, scene)};
}
