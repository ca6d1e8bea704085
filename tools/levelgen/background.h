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

// A scene picture drawn over the background: it throws its shadow into the shadow picture.
struct ShadowCaster {
  const struct Picture* picture = nullptr;
  float x = 0, y = 0;  // top-left corner, screen pixels
};

// What the scene around the tracks needs of the background: a boss scene is darker.
struct BackgroundScene {
  std::vector<ShadowCaster> casters;
  bool dark = false;
};

// Channel sums (0..3) that the background keeps on the stretches where balls run under its
// masked copy: covers (bridge decks, well rims) at least kCoverSum, so that the copy is opaque
// over the balls; the visible groove at most kGrooveSum, so that the balls show.
inline constexpr float kCoverSum = 2.3f, kGrooveSum = 1.2f;
// The balls run under the scenery over this distance before a well.
inline constexpr float kWellApproach = 72.0f;

struct LevelPictures {
  // RGB bytes, row by row, 820 x 620: themed ground, a groove along every path, a bright bridge
  // deck where a path crosses over a stretch that runs under it (that stretch's groove dark),
  // and a well at every open path's end (bright rim, dark hole and approach).
  std::vector<std::uint8_t> background;
  // The level's shadow picture, drawn over the balls: the brighter, the darker the scene
  // becomes (at most 45 %). Balls dim as they pass under a bridge and sink into the well; the
  // scene's pictures throw their shadows to the lower right; the edges darken a little.
  std::vector<std::uint8_t> shadow;
};

LevelPictures RenderBackground(const StageTheme& theme, const std::vector<BackgroundPath>& paths,
                               std::uint32_t seed, const BackgroundScene& scene = {});
