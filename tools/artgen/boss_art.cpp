// The boss snakes and the lava runner:
//   Graphics/Boss_hvost_NN.tga   per stage 01..12: four body pieces 44 x 44 facing +x, a column
//                                of frames: 0 a full ring (also the neck under the head), 1..3
//                                tapering to the tail's tip
//   Graphics/Boss_golova_NN.tga  per stage: the head 77 x 53 facing +x, seen from above, with
//                                the stage's own horns, jaws, crest or frills
//   Graphics/Boss_wing_12.tga    the last stage's wing pair 53 x 106, spread across the path
//   Graphics/sb_Skorpion.jpg     the lava runner facing +x, 31 frames of 34 x 34 down a column
//                                (30 of a run cycle and the first again), with its _alpha mask
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "art.h"
#include "canvas.h"

namespace {

constexpr float kPi = 3.14159265f;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

struct Palette {
  uint32_t body, belly, accent, eye;
  int feature;  // 0 horns, 1 jaws, 2 crest, 3 frills
  float scale;  // size of the scale pattern
};

// Each stage's snake, unlike the others.
constexpr Palette kPalettes[12] = {
    {0x4E9A2A, 0xC8E070, 0x2C5A14, 0xFFD020, 2, 5.0f},  // 1 meadow green, yellow crest
    {0xB8641E, 0xF0C080, 0x5A2A08, 0x40FF60, 0, 4.5f},  // 2 rust brown, long horns
    {0x3A78C8, 0xB0E0FF, 0x1A3A78, 0xFFFFFF, 1, 5.5f},  // 3 ice blue, fangs
    {0xA01C28, 0x301010, 0xF0D0A0, 0xFFF060, 3, 4.0f},  // 4 crimson, bone frills
    {0x6A2C9A, 0xE0C040, 0x301050, 0xFF60A0, 2, 5.0f},  // 5 violet with gold
    {0x1E9A8A, 0xF0FFF8, 0x0A4A44, 0xFF8030, 0, 6.0f},  // 6 teal, white belly
    {0xC8A050, 0xFFF0B0, 0x6A4A10, 0x60E0FF, 1, 4.5f},  // 7 desert sand
    {0xC83C9A, 0xFFC0E0, 0x5A1048, 0x80FF40, 3, 5.0f},  // 8 orchid
    {0x4A5A6E, 0x9AE8F0, 0x20303A, 0x30FFF0, 2, 4.0f},  // 9 slate with cyan
    {0xD0501A, 0xFFD040, 0x601808, 0xFFFFFF, 0, 5.0f},  // 10 ember orange
    {0x1C7A3A, 0xE8C850, 0x0C3A18, 0xFF3030, 1, 5.5f},  // 11 emerald and gold
    {0x2A2030, 0xFF6A20, 0x100810, 0xFFE040, 3, 4.5f},  // 12 obsidian dragon, fiery belly
};

Rgba Shade(const Rgba& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// A lit, scaly body ellipse. Light from the upper left; scales as a rounded diamond pattern
// with the accent along the back and the belly colour on the rim.
void ScalyEllipse(Canvas& c, float cx, float cy, float rx, float ry, const Palette& p, float alpha = 1.0f) {
  const Rgba body = FromHex(p.body), belly = FromHex(p.belly), accent = FromHex(p.accent);
  for (int y = int(cy - ry - 2); y <= int(cy + ry + 2); ++y)
    for (int x = int(cx - rx - 2); x <= int(cx + rx + 2); ++x) {
      if (x < 0 || y < 0 || x >= c.Width() || y >= c.Height()) continue;
      float cover = 0;
      Rgba acc;
      for (int s = 0; s < 4; ++s) {
        const float px = (x + 0.25f + 0.5f * (s & 1) - cx) / rx, py = (y + 0.25f + 0.5f * (s >> 1) - cy) / ry;
        const float rr = px * px + py * py;
        if (rr > 1.0f) continue;
        const float nz = std::sqrt(1.0f - rr);
        const float light = 0.35f + 0.8f * std::max(0.0f, -0.4f * px - 0.5f * py + 0.77f * nz);
        // Scales: a diamond lattice in pixels.
        const float sx = (x - cx) / p.scale, sy = (y - cy) / p.scale;
        const float lattice = std::fabs(std::sin(kPi * (sx + sy))) * std::fabs(std::sin(kPi * (sx - sy)));
        Rgba col = Lerp(body, belly, Clamp01((std::fabs(py) - 0.62f) * 3.0f));
        col = Lerp(col, accent, Clamp01(0.35f - std::fabs(py)) * 1.2f);
        col = Shade(col, light * (0.82f + 0.3f * lattice));
        acc.r += col.r, acc.g += col.g, acc.b += col.b;
        cover += 0.25f;
      }
      if (cover <= 0) continue;
      const float k = 0.25f / cover;
      c.Blend(x, y, Rgba{acc.r * k, acc.g * k, acc.b * k, 1.0f}, cover * alpha);
    }
}

// A filled triangle with soft edges, shaded flat.
void Triangle(Canvas& c, float ax, float ay, float bx, float by, float qx, float qy, const Rgba& col) {
  const int x0 = int(std::min({ax, bx, qx})) - 1, x1 = int(std::max({ax, bx, qx})) + 1;
  const int y0 = int(std::min({ay, by, qy})) - 1, y1 = int(std::max({ay, by, qy})) + 1;
  auto edge = [](float x0_, float y0_, float x1_, float y1_, float x, float y) {
    const float ex = x1_ - x0_, ey = y1_ - y0_, len = std::hypot(ex, ey);
    return ((x - x0_) * ey - (y - y0_) * ex) / std::max(len, 1e-4f);
  };
  const float sign = edge(ax, ay, bx, by, qx, qy) > 0 ? 1.0f : -1.0f;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      if (x < 0 || y < 0 || x >= c.Width() || y >= c.Height()) continue;
      const float px = x + 0.5f, py = y + 0.5f;
      const float d = std::min({sign * edge(ax, ay, bx, by, px, py), sign * edge(bx, by, qx, qy, px, py),
                                sign * edge(qx, qy, ax, ay, px, py)});
      const float cover = Clamp01(d + 0.5f);
      if (cover > 0) c.Blend(x, y, col, cover);
    }
}

// One body piece in a 44 x 44 cell: 0 a full ring, 1..3 smaller, the last a pointed tip.
void DrawTailPiece(Canvas& c, int top, int frame, const Palette& p) {
  const float cy = top + 22.0f;
  if (frame == 3) {
    const Rgba tip = Shade(FromHex(p.body), 0.9f);
    Triangle(c, 34, cy - 9, 34, cy + 9, 3, cy, tip);
    ScalyEllipse(c, 30, cy, 9, 9, p);
    Triangle(c, 30, cy - 2, 30, cy + 2, 6, cy, Shade(FromHex(p.accent), 1.0f));
    return;
  }
  const float rx[] = {21.0f, 19.0f, 16.0f}, ry[] = {21.0f, 16.5f, 12.5f};
  ScalyEllipse(c, 22, cy, rx[frame], ry[frame], p);
  // Spines along the back, pointing backwards.
  const Rgba spine = Shade(FromHex(p.accent), 1.1f);
  Triangle(c, 26, cy - 2.5f, 26, cy + 2.5f, 22 - rx[frame] * 0.9f, cy, spine);
}

void DrawEye(Canvas& c, float x, float y, const Palette& p) {
  c.DrawGlow(x, y, 5.5f, FromHex(p.eye), 0.55f);
  for (int yy = int(y - 4); yy <= int(y + 4); ++yy)
    for (int xx = int(x - 4); xx <= int(x + 4); ++xx) {
      const float dx = (xx + 0.5f - x) / 3.6f, dy = (yy + 0.5f - y) / 2.6f;
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d < 1.0f) c.Blend(xx, yy, FromHex(p.eye), Clamp01((1.0f - d) * 3.0f));
      const float slit = std::fabs(xx + 0.5f - x) / 0.8f + std::fabs(yy + 0.5f - y) / 2.4f;
      if (slit < 1.0f) c.Blend(xx, yy, FromHex(0x100808), 1.0f - slit);
    }
}

// The head seen from above, snout to +x, in a 77 x 53 picture.
void DrawHead(Canvas& c, const Palette& p) {
  const Rgba accent = FromHex(p.accent), light = FromHex(p.belly);
  const float cy = 26.5f;
  // Behind the skull: horns, frills or crest spikes.
  if (p.feature == 0) {
    Triangle(c, 30, cy - 12, 22, cy - 6, 2, cy - 24, Shade(light, 0.9f));
    Triangle(c, 30, cy + 12, 22, cy + 6, 2, cy + 24, Shade(light, 0.75f));
  } else if (p.feature == 3) {
    for (int i = 0; i < 4; ++i) {
      const float a = 0.5f + 0.28f * i;
      Triangle(c, 26, cy - 8, 20, cy - 2, 24 - 22 * std::cos(a), cy - 4 - 22 * std::sin(a), Shade(accent, 0.9f + 0.05f * i));
      Triangle(c, 26, cy + 8, 20, cy + 2, 24 - 22 * std::cos(a), cy + 4 + 22 * std::sin(a), Shade(accent, 0.75f + 0.05f * i));
    }
  }
  if (p.feature == 1) {
    // Mandibles reaching forward past the snout.
    Triangle(c, 52, cy - 14, 60, cy - 8, 76, cy - 3, Shade(light, 0.95f));
    Triangle(c, 52, cy + 14, 60, cy + 8, 76, cy + 3, Shade(light, 0.8f));
  }
  ScalyEllipse(c, 30, cy, 24, 19, p);
  ScalyEllipse(c, 52, cy, 20, 13.5f, p);
  if (p.feature == 2) {
    for (int i = 0; i < 4; ++i) Triangle(c, 44 - 8 * i, cy - 2.5f, 44 - 8 * i, cy + 2.5f, 30 - 8 * i, cy, Shade(accent, 1.2f));
    Triangle(c, 16, cy - 3, 16, cy + 3, 1, cy, Shade(accent, 1.2f));
  }
  // Nostrils and eyes.
  c.Blend(68, int(cy - 4), FromHex(0x100808), 0.8f);
  c.Blend(68, int(cy + 3), FromHex(0x100808), 0.8f);
  DrawEye(c, 46, cy - 11, p);
  DrawEye(c, 46, cy + 11, p);
}

// Two membranes spread across the path from the body at the centre.
void DrawWings(Canvas& c, const Palette& p) {
  const Rgba membrane = FromHex(p.belly, 0.85f), bone = FromHex(p.accent);
  for (int side = -1; side <= 1; side += 2) {
    const float by = 53.0f + side * 6.0f;
    for (int i = 0; i < 3; ++i) {
      const float tipX = 12.0f + 14.0f * i, tipY = 53.0f + side * (50.0f - 6.0f * i);
      Triangle(c, 26, by, 40 - 6 * i, by + side * 4.0f, tipX, tipY, Shade(membrane, 0.75f + 0.1f * i));
    }
    for (int i = 0; i < 3; ++i) {
      const float tipX = 12.0f + 14.0f * i, tipY = 53.0f + side * (50.0f - 6.0f * i);
      Triangle(c, 27, by - 1, 27, by + 1, tipX, tipY, bone);
    }
    Triangle(c, 24, by - 2, 30, by + 2, 44, 53.0f + side * 46.0f, bone);
  }
  ScalyEllipse(c, 26, 53, 12, 12, p);
}

// The lava runner: a glowing scorpion facing +x, its legs in a run cycle by phase.
void DrawScorpion(Canvas& c, int top, float phase) {
  const float cy = top + 17.0f;
  const Rgba hot = FromHex(0xFFE060), lava = FromHex(0xFF5A10), crust = FromHex(0x5A1A08);
  c.DrawGlow(17, cy, 16.0f, FromHex(0xFF6010), 0.55f);
  // Legs: four a side, swinging in turn.
  for (int side = -1; side <= 1; side += 2)
    for (int i = 0; i < 4; ++i) {
      const float swing = std::sin(phase + i * kPi / 2 + (side > 0 ? kPi : 0)) * 3.0f;
      const float hx = 12.0f + 4.0f * i, fx = hx + swing - 2.0f;
      Triangle(c, hx - 1, cy, hx + 1, cy, fx, cy + side * 13.0f, crust);
    }
  // Claws forward.
  for (int side = -1; side <= 1; side += 2) {
    const float open = 1.5f + std::sin(phase * 2.0f) * 1.0f;
    Triangle(c, 22, cy + side * 3, 24, cy + side * 6, 31, cy + side * 8, crust);
    Triangle(c, 29, cy + side * (8 - open), 33, cy + side * 8, 30, cy + side * (11 + open), lava);
  }
  // Body and the tail curled over the back towards the head.
  for (int y = int(cy - 8); y <= int(cy + 8); ++y)
    for (int x = 6; x <= 26; ++x) {
      const float dx = (x + 0.5f - 16) / 10.0f, dy = (y + 0.5f - cy) / 6.5f;
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d > 1.0f) continue;
      const float cracks = std::fabs(std::sin(x * 1.7f + y * 0.9f)) * std::fabs(std::sin(x * 0.6f - y * 1.9f));
      Rgba col = Lerp(crust, lava, Clamp01(cracks * 1.6f + (1.0f - d) * 0.4f));
      col = Lerp(col, hot, Clamp01((1.0f - d) - 0.45f));
      c.Blend(x, y, col, Clamp01((1.0f - d) * 6.0f));
    }
  const float sway = std::sin(phase) * 1.5f;
  for (int k = 0; k < 5; ++k) {
    const float t = k / 4.0f;
    const float x = 8.0f - 4.0f * std::sin(t * kPi * 0.9f) + 10.0f * t, y = cy + sway * t;
    c.DrawGlow(x, y, 3.0f - t, lava, 0.9f);
    c.DrawGlow(x, y, 1.5f, hot, 0.7f);
  }
  c.DrawGlow(19.0f, cy + sway, 2.5f, FromHex(0xFFFFC0), 0.9f);  // the sting, white hot
}

bool SaveMasked(const Canvas& c, const ArtContext& ctx, const std::string& stem) {
  Canvas flat(c.Width(), c.Height()), alpha(c.Width(), c.Height());
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      const Rgba p = c.At(x, y);
      const float a = std::max(p.a, 1e-4f);
      flat.At(x, y) = p.a > 0 ? Opaque(p.r / a, p.g / a, p.b / a) : Opaque(0, 0, 0);
      alpha.At(x, y) = Opaque(p.a, p.a, p.a);
    }
  return SaveJpg(flat, ctx.Out(stem + ".jpg"), 92) && SaveJpg(alpha, ctx.Out(stem + "_alpha.jpg"), 95);
}

}  // namespace

bool MakeBossArt(const ArtContext& ctx) {
  bool ok = true;
  // The twelve snakes side by side for the preview: head, then the four tail pieces below.
  Canvas sheet(12 * 80, 240);
  for (int s = 1; s <= 12; ++s) {
    const Palette& p = kPalettes[s - 1];
    char nn[8];
    std::snprintf(nn, sizeof nn, "%02d", s);
    Canvas tail(44, 176);
    for (int f = 0; f < 4; ++f) DrawTailPiece(tail, f * 44, f, p);
    Canvas head(77, 53);
    DrawHead(head, p);
    ok = SaveTga(tail, ctx.Out(std::string("Graphics/Boss_hvost_") + nn + ".tga")) && ok;
    ok = SaveTga(head, ctx.Out(std::string("Graphics/Boss_golova_") + nn + ".tga")) && ok;
    sheet.CopyFrom(head, 0, 0, 77, 53, (s - 1) * 80, 0);
    sheet.CopyFrom(tail, 0, 0, 44, 176, (s - 1) * 80 + 16, 60);
    if (s == 12) {
      Canvas wing(53, 106);
      DrawWings(wing, p);
      ok = SaveTga(wing, ctx.Out("Graphics/Boss_wing_12.tga")) && ok;
    }
  }
  Canvas runner(34, 31 * 34);
  for (int f = 0; f <= 30; ++f) DrawScorpion(runner, f * 34, 2.0f * kPi * static_cast<float>(f % 30) / 30.0f);
  ok = SaveMasked(runner, ctx, "Graphics/sb_Skorpion") && ok;
  if (!ctx.previewDir.empty()) {
    SavePreview(sheet, ctx.previewDir + "/boss_snakes.png", 0, 0, 960, 240, 2, 0x303028);
    SavePreview(runner, ctx.previewDir + "/skorpion.png", 0, 0, 34, 340, 4, 0x303028);
  }
  return ok;
}
