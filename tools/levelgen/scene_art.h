#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "themes.h"

// A picture of the scene: straight-alpha RGBA floats, top row first.
struct Picture {
  int w = 0, h = 0;
  std::vector<float> px;  // r, g, b, a per pixel
  Picture() = default;
  Picture(int width, int height) : w(width), h(height), px(static_cast<std::size_t>(width) * height * 4, 0.0f) {}
  float* At(int x, int y) { return &px[(static_cast<std::size_t>(y) * w + x) * 4]; }
  const float* At(int x, int y) const { return &px[(static_cast<std::size_t>(y) * w + x) * 4]; }
  // Source-over of a straight colour with coverage a.
  void Over(int x, int y, Rgb c, float a);
  std::vector<std::uint8_t> Rgba8() const;
};

enum class PropKind { kBush, kRock, kCrystal, kFlowers, kPillar };
enum class Creature { kFish, kBird, kButterfly, kBeetle };

struct CreatureFrames {
  int w, h, frames, type;  // one frame's size, the strip's length, how the swarm turns
};
CreatureFrames FramesOf(Creature c);

Picture DrawProp(PropKind kind, Rgb colour, int size, std::uint32_t seed);
// Leaves hanging into the picture from one side (0 top, 1 left, 2 right).
Picture DrawFoliage(Rgb colour, int w, int h, int side, std::uint32_t seed);
// A pool: its floor, a stone frame that hides the water's edges, a seamless water tile.
Picture DrawBasinFloor(const StageTheme& theme, int w, int h, std::uint32_t seed);
Picture DrawBasinRim(const StageTheme& theme, int w, int h, std::uint32_t seed);
Picture DrawWaterTile(Rgb colour, int w, int h, std::uint32_t seed);
Picture DrawGlint(int size, Rgb colour);
// Frames one below the other, facing left.
Picture DrawCreatureStrip(Creature c, Rgb colour);

bool SaveTga(const Picture& p, const std::string& path);
