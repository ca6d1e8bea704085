// The world map's small pictures: landmarks, level signs, the coin, the scroll arrow, the panel.
#include <algorithm>
#include <cmath>
#include <string>

#include "map_art.h"
#include "map_paint.h"
#include "menus/map/stage_pictures.h"

using namespace map_paint;

namespace {

// Each picture is painted from simple shapes in code and then saved, so no source images are
// needed. Shapes are laid back to front: a later call covers an earlier one, and shadows, shading
// and details depend on that order. Landmarks scale with the sizes in the stage picture table,
// while the other pictures use fixed sprite grids whose cell sizes are repeated in their loops.
// The goal colours are shared by the plaques, the coins and the landmark roofs.
constexpr float kPi = 3.14159265f;
// The index is the goal kind: the plaque row and the coin column both follow this order, so
// reordering changes both pictures.
const Rgb kGoalColours[4] = {Hex(0x3a8ee8), Hex(0xe0402a), Hex(0x3fbf4a), Hex(0xf0a020)};

// Stone with a little light from the left.
Rgb Stone(Rgb base, float x, float w, std::uint32_t seed, int px, int py) {
  // x is measured from the wall's left edge, so brightness falls from 1.1 there to 0.75 at width
  // w. Callers pass px and py as pixel coordinates divided by a block size, which gives all pixels
  // of one block the same hash and so the same shade.
  return Scale(base, 1.1f - 0.35f * x / w + 0.12f * (Hash01(seed + px * 31 + py * 977) - 0.5f));
}

// Sizes are mostly fractions of the picture, so the tower follows whatever size the stage table
// gives.
void Tower(Picture& p, Rgb wall, Rgb roof) {
  const float w = static_cast<float>(p.w), h = static_cast<float>(p.h);
  const float x0 = w * 0.28f, x1 = w * 0.72f, top = h * 0.34f;
  for (int y = static_cast<int>(top); y < h - 2; ++y)
    for (int x = static_cast<int>(x0); x < x1; ++x)
      p.Over(x, y, Stone(wall, x - x0, x1 - x0, 5, x / 6, y / 5), 1);
  Box(p, x0 - 3, top - 2, x1 + 3, top + 4, Scale(wall, 0.8f));
  Triangle(p, x0 - 5, top - 1, x1 + 5, top - 1, w * 0.5f, 2, roof);
  // Covers the right half of the roof again in a darker tone, matching the light from the left.
  Triangle(p, w * 0.5f, top - 1, x1 + 5, top - 1, w * 0.5f, 2, Scale(roof, 0.75f));
  Box(p, w * 0.45f, h * 0.5f, w * 0.55f, h * 0.62f, Hex(0x2a1a10));
  Box(p, w * 0.43f, h - 14, w * 0.57f, h - 2, Hex(0x3a2414));
}

void Castle(Picture& p, Rgb wall, Rgb roof) {
  const float w = static_cast<float>(p.w), h = static_cast<float>(p.h);
  const float top = h * 0.45f;
  for (int y = static_cast<int>(top); y < h - 2; ++y)
    for (int x = static_cast<int>(w * 0.1f); x < w * 0.9f; ++x) p.Over(x, y, Stone(wall, x, w, 9, x / 7, y / 5), 1);
  // Battlements 5 pixels wide every 8, leaving gaps of 3.
  for (float x = w * 0.1f; x < w * 0.9f - 3; x += 8) Box(p, x, top - 5, x + 5, top, Scale(wall, 0.9f));
  for (float cx : {w * 0.16f, w * 0.84f, w * 0.5f}) {
    // The exact float comparison works because the list above holds the same expression. The
    // middle tower starts higher, at 0.18 of the height, so its roof peak just reaches the top
    // edge.
    const float tw = w * 0.13f, tt = cx == w * 0.5f ? h * 0.18f : h * 0.3f;
    for (int y = static_cast<int>(tt); y < h - 2; ++y)
      for (int x = static_cast<int>(cx - tw); x < cx + tw; ++x)
        p.Over(x, y, Stone(wall, x - cx + tw, 2 * tw, 11, x / 5, y / 5), 1);
    Triangle(p, cx - tw - 3, tt, cx + tw + 3, tt, cx, tt - h * 0.18f, roof);
  }
  Box(p, w * 0.44f, h * 0.7f, w * 0.56f, h - 2, Hex(0x2a1a10));
}

void Windmill(Picture& p, Rgb wall, Rgb roof) {
  const float w = static_cast<float>(p.w), h = static_cast<float>(p.h);
  Triangle(p, w * 0.3f, h - 2, w * 0.7f, h - 2, w * 0.5f, h * 0.3f, wall);
  Triangle(p, w * 0.5f, h - 2, w * 0.7f, h - 2, w * 0.5f, h * 0.3f, Scale(wall, 0.8f));
  Triangle(p, w * 0.38f, h * 0.38f, w * 0.62f, h * 0.38f, w * 0.5f, h * 0.22f, roof);
  // The sails stand on the diagonals, so each reaches only about 0.7 r sideways and up or down.
  const float cx = w * 0.5f, cy = h * 0.36f, r = std::min(w, h) * 0.46f;
  for (int k = 0; k < 4; ++k) {
    const float a = kPi / 4 + k * kPi / 2, ex = cx + std::cos(a) * r, ey = cy + std::sin(a) * r;
    // A 5-pixel offset across the sail. The cloth triangle uses it at the tip and the spar a third
    // of it at the hub, so the cloth widens outwards.
    const float nx = -std::sin(a) * 5, ny = std::cos(a) * 5;
    Triangle(p, cx, cy, ex, ey, ex + nx, ey + ny, Hex(0xf0e6d0));
    Triangle(p, cx, cy, ex, ey, cx + nx * 0.3f, cy + ny * 0.3f, Hex(0x8a6a42));
  }
  Disc(p, cx, cy, 2.5f, Hex(0x4a3020));
  Box(p, w * 0.46f, h - 12, w * 0.54f, h - 2, Hex(0x3a2414));
}

// A volcano or a stepped temple: a wide peak.
void Peak(Picture& p, Rgb side, Rgb tip, bool steps) {
  const float w = static_cast<float>(p.w), h = static_cast<float>(p.h);
  if (steps) {
    for (int k = 0; k < 5; ++k) {
      // Steps count from the bottom, each 8 percent of the width further in on both sides. The
      // fifth spans 0.37 to 0.63 of the width with its top at y = 6, wide enough to carry the
      // block drawn last.
      const float inset = w * 0.08f * k, y0 = h - 2 - (h - 8) * (k + 1) / 5.0f, y1 = h - 2 - (h - 8) * k / 5.0f;
      Box(p, w * 0.05f + inset, y0, w * 0.95f - inset, y1, Scale(side, 1.05f - 0.06f * k));
      Box(p, w * 0.5f, y0, w * 0.95f - inset, y1, Scale(side, 0.85f - 0.05f * k));
    }
    Box(p, w * 0.42f, 2, w * 0.58f, h * 0.2f, tip);
    return;
  }
  Triangle(p, 1, h - 2, w - 1, h - 2, w * 0.5f, h * 0.12f, side);
  Triangle(p, w * 0.5f, h - 2, w - 1, h - 2, w * 0.5f, h * 0.12f, Scale(side, 0.75f));
  // At this height the mountain is about 0.13 w wide on each side of the centre; 0.14 w makes the
  // tip cover both flanks.
  Triangle(p, w * 0.36f, h * 0.35f, w * 0.64f, h * 0.35f, w * 0.5f, h * 0.12f, tip);
  Disc(p, w * 0.5f, h * 0.1f, w * 0.12f, Hex(0xffd060), 0.8f);
}

void Flag(Picture& p, Rgb cloth) {
  const float w = static_cast<float>(p.w), h = static_cast<float>(p.h);
  Box(p, 3, 1, 5, h - 1, Hex(0x5a3a22));
  for (int y = 2; y < h * 0.75f; ++y)
    for (int x = 5; x < w - 2; ++x) {
      const float wave = std::sin(x / 5.0f) * 2;
      // Both edges move with the same wave, so the cloth keeps its height while it ripples.
      if (y > 2 + wave && y < h * 0.7f + wave) p.Over(x, y, Scale(cloth, 0.85f + 0.2f * std::sin(x / 5.0f + 1)), 1);
    }
}

bool SaveLandmarks(const std::string& g) {
  bool ok = true;
  for (const StagePicturePlace& place : kStagePictures) {
    // Drawn 4 pixels smaller than its place and pasted 2 pixels in, which leaves a border for the
    // 1.5-pixel outline while the file keeps the exact size of the table.
    Picture p(static_cast<int>(place.width) - 4, static_cast<int>(place.height) - 4);
    const Rgb wall = Mix(Hex(0xd8ccb0), Hex(0x9aa0b0), Hash01(place.stage));
    const Rgb roof = kGoalColours[place.stage % 4];
    // A stage without a case of its own gets a castle, so adding one to the table still yields a
    // picture.
    switch (place.stage) {
      case 2: Windmill(p, Hex(0xe8dcc0), Hex(0xa04a2a)); break;
      case 3: case 6: case 9: Tower(p, wall, roof); break;
      case 5: Peak(p, Hex(0x6a4a3a), Hex(0xe05a20), false); break;
      case 10: Peak(p, Hex(0xc8b890), Hex(0xe0c040), true); break;
      case 12: Flag(p, Hex(0xe03a3a)); break;
      default: Castle(p, wall, roof); break;
    }
    Picture framed(static_cast<int>(place.width), static_cast<int>(place.height));
    Paste(framed, Outlined(p, Hex(0x2a1e14), 1.5f), 2, 2);
    // File numbers start at 0: stage 1 is map_bild_0.tga. After one failure no further landmark is
    // saved.
    ok = ok && SaveTga(framed, g + "map_bild_" + std::to_string(place.stage - 1) + ".tga");
  }
  return ok;
}

// A small round plaque per goal kind, one row each.
bool SavePoints(const std::string& g) {
  Picture p(25, 80);
  for (int k = 0; k < 4; ++k) {
    const float cy = k * 20 + 10.0f;
    Disc(p, 12.5f, cy + 1, 8.5f, Hex(0x201810), 0.6f);
    Disc(p, 12.5f, cy, 8, Hex(0xf4ecd0));
    Disc(p, 12.5f, cy, 6, kGoalColours[k]);
    Disc(p, 10.5f, cy - 2, 2.2f, Hex(0xffffff), 0.7f);
  }
  return SaveTga(p, g + "map_points.tga");
}

// A gold coin turning about its upright axis, 30 frames down each goal kind's column.
bool SaveCoin(const std::string& g) {
  // Four columns of 35 by thirty rows of 32.
  Picture p(140, 960);
  for (int k = 0; k < 4; ++k)
    for (int f = 0; f < 30; ++f) {
      const float cx = k * 35 + 17.5f, cy = f * 32 + 16.0f;
      // The width follows the cosine, so frame 0 and frame 15 are full and frame 30 would equal
      // frame 0, closing the loop. The minimum of 1.5 keeps the edge-on coin visible and the
      // division by rx harmless.
      const float turn = std::cos(2 * kPi * f / 30.0f), rx = std::max(1.5f, 13 * std::fabs(turn));
      for (int y = static_cast<int>(cy - 14); y <= cy + 14; ++y)
        for (int x = static_cast<int>(cx - 14); x <= cx + 14; ++x) {
          // Distances are in coin radii, so the rim, emblem and highlight narrow together with the
          // coin.
          const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / 13.0f, d = std::hypot(dx, dy);
          if (d > 1.05f) continue;
          const float cover = Clamp01((1.05f - d) * 8);
          Rgb c = Mix(Hex(0xffe27a), Hex(0xc08a20), Clamp01(0.5f + dx * 0.4f + dy * 0.3f));
          if (d > 0.78f) c = Scale(c, 0.8f);  // the rim
          // The emblem is left out when the coin is nearly edge-on: frames 7, 8, 22 and 23.
          if (d < 0.4f && std::fabs(turn) > 0.3f) c = Mix(c, kGoalColours[k], 0.85f);
          if (std::hypot(dx + 0.35f, dy + 0.4f) < 0.2f) c = Mix(c, Hex(0xffffff), 0.7f);
          p.Over(x, y, c, cover);
        }
    }
  return SaveTga(p, g + "map_moneta.tga");
}

// The scroll arrow pointing left: at rest, and held (brighter, pressed in).
bool SaveArrow(const std::string& g) {
  Picture p(57, 194);
  for (int row = 0; row < 2; ++row) {
    // The held arrow sits 1.5 pixels further right, which reads as pressed in.
    const float oy = row * 97.0f, shift = row ? 1.5f : 0.0f;
    const Rgb body = row ? Hex(0xffd86a) : Hex(0xe0b040);
    Triangle(p, 6 + shift, oy + 48.5f + shift, 44 + shift, oy + 14 + shift, 44 + shift, oy + 83 + shift, Hex(0x3a2410), 0.8f);
    Triangle(p, 9 + shift, oy + 48.5f, 41 + shift, oy + 19, 41 + shift, oy + 78, body);
    Triangle(p, 9 + shift, oy + 48.5f, 41 + shift, oy + 48.5f, 41 + shift, oy + 78, Scale(body, 0.78f));
    Box(p, 40 + shift, oy + 36, 52 + shift, oy + 61, Scale(body, 0.9f));
  }
  return SaveTga(p, g + "map_menu_strelka.tga");
}

// The panel under the map: a wooden board with rounded ends and a compass in the middle.
bool SavePanel(const std::string& g) {
  Picture p(614, 145);
  const float r = 40;
  for (int y = 0; y < 145; ++y)
    for (int x = 0; x < 614; ++x) {
      // Measures the distance to an inner rectangle 40 pixels from each edge, so one test handles
      // sides and corners alike. Pixel (10, 10) is 42.4 away and stays clear; (20, 20) is 28.3
      // away and is painted.
      const float cx = std::clamp(static_cast<float>(x), r, 614 - r), cy = std::clamp(static_cast<float>(y), r, 145 - r);
      const float d = std::hypot(x - cx, y - cy);
      if (d > r) continue;
      // Noise stretched twenty times further along x than y gives lengthwise grain.
      const float grain = Fbm(x / 60.0f, y / 3.0f, 0, 0, 17);
      Rgb wood = Mix(Hex(0x6a4424), Hex(0x9a6a3a), grain);
      const float rim = Smooth(r - 12, r - 6, d);
      wood = Mix(wood, Hex(0xc89a50), rim * 0.8f);
      wood = Scale(wood, 1.15f - 0.35f * y / 145.0f);
      p.Over(x, y, wood, Clamp01(r - d));
    }
  // The MENU and PLAY buttons glow over these plates.
  for (const float left : {43.0f, 456.0f}) {
    Box(p, left - 3, 50, left + 119, 99, Hex(0x2a1a0c), 0.7f);
    for (int y = 53; y < 96; ++y)
      for (int x = static_cast<int>(left); x < left + 116; ++x)
        p.Over(x, y, Scale(Mix(Hex(0xc8923a), Hex(0x7a4a1c), (y - 53) / 43.0f), 0.95f + 0.1f * Fbm(x / 9.0f, y / 3.0f, 0, 0, 23)), 1);
    Box(p, left, 53, left + 116, 55, Hex(0xf0c878), 0.8f);
  }
  for (int i = 0; i < 4; ++i) Disc(p, i < 2 ? 30.0f : 584.0f, i % 2 ? 115.0f : 30.0f, 4, Hex(0xd8c090));
  const float cx = 307, cy = 80;
  Disc(p, cx, cy, 30, Hex(0x3a2414), 0.7f);
  Disc(p, cx, cy, 27, Hex(0xe8d8a8));
  for (int k = 0; k < 4; ++k) {
    // With y growing downwards, k = 3 is the upward needle, the one painted red.
    const float a = k * kPi / 2, ex = cx + std::cos(a) * 24, ey = cy + std::sin(a) * 24;
    const float nx = -std::sin(a) * 5, ny = std::cos(a) * 5;
    Triangle(p, cx + nx, cy + ny, cx - nx, cy - ny, ex, ey, k == 3 ? Hex(0xc03a2a) : Hex(0x4a3a2a));
  }
  Disc(p, cx, cy, 3, Hex(0xd8b060));
  // JPEG has no alpha channel, so the rounded outline goes into a second file that belongs with
  // the first.
  return SaveJpg(p, g + "map_menu.jpg", g + "map_menu_alpha.jpg");
}

}  // namespace

// The Graphics folder must already exist. Writing stops at the first picture that fails, leaving
// the earlier files in place.
bool WriteMapIcons(const std::filesystem::path& out) {
  const std::string g = (out / "Graphics").string() + "/";
  return SaveLandmarks(g) && SavePoints(g) && SaveCoin(g) && SaveArrow(g) && SavePanel(g);
}
