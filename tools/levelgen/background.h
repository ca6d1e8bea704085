#pragma once

#include <cstdint>
#include <vector>

#include "chain/bezier_path.h"
#include "themes.h"

inline constexpr int kPictureWidth = 820, kPictureHeight = 620;
inline constexpr int kPictureMargin = 10;  // the picture reaches 10 pixels past each screen edge

struct BackgroundPath {
  std::vector<CPathSegment> segments;
  bool closed = false;
};

struct LevelPictures {
  // RGB bytes, row by row, 820 x 620: themed ground, a groove along every path (dim and shaded
  // where a segment runs under the scenery) and a well at every open path's end.
  std::vector<std::uint8_t> background;
  // The level's shadow picture, drawn over the balls: the brighter, the darker the scene
  // becomes. Balls dim as they pass under a bridge and sink into the well; the edges darken.
  std::vector<std::uint8_t> shadow;
};

LevelPictures RenderBackground(const StageTheme& theme, const std::vector<BackgroundPath>& paths,
                               std::uint32_t seed);
