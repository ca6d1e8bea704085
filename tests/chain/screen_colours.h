#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "chain/ball/ball.h"
#include "tests/support/test_env.h"

// Reading the game's colours off an 800 x 600 screenshot, for the chain's screen tests.
struct Rgb {
  int r, g, b;
};

inline Rgb PixelAt(const std::vector<uint32_t>& argb, float x, float y) {
  const int ix = std::clamp(static_cast<int>(x), 0, 799), iy = std::clamp(static_cast<int>(y), 0, 599);
  const uint32_t p = argb[static_cast<size_t>(iy) * 800 + ix];
  return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
}

// The ball's own colour, away from its centre's highlight: the mean of four points 8 pixels out.
inline Rgb BallColourAt(const std::vector<uint32_t>& argb, const CBall& ball) {
  Rgb sum{0, 0, 0};
  const float offsets[4][2] = {{8, 0}, {-8, 0}, {0, 8}, {0, -8}};
  for (const auto& o : offsets) {
    const Rgb p = PixelAt(argb, ball.posX + o[0], ball.posY + o[1]);
    sum.r += p.r, sum.g += p.g, sum.b += p.b;
  }
  return {sum.r / 4, sum.g / 4, sum.b / 4};
}

// Whether a pixel colour reads as the ball colour of the index (red, green, blue, yellow, purple).
inline bool LooksLike(const Rgb& c, int colour) {
  switch (colour) {
    case 0: return c.r > 120 && c.r > 2 * c.g && c.r > 2 * c.b;
    case 1: return c.g > 100 && c.g > c.r * 1.4 && c.g > c.b * 1.4;
    case 2: return c.b > 120 && c.b > c.r * 1.5 && c.b > c.g * 1.1;
    case 3: return c.r > 130 && c.g > 100 && c.r > 2 * c.b && c.g > 2 * c.b;
    case 4: return c.r > 80 && c.b > 110 && c.g * 1.5 < c.b;
    default: return false;
  }
}

// Where a screen test saves its screenshot: $ORMEL_CHAIN_SHOTS, else the tests' scratch folder.
inline std::string ChainShotPath(const std::string& name) {
  const char* folder = std::getenv("ORMEL_CHAIN_SHOTS");
  return (folder ? std::string(folder) : ormel_test::ScratchDir()) + "/" + name;
}
