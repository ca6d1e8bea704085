#pragma once

#include <vector>

// The world map's layout in world pixels (2400 x 600, y down): the lakes that the map's strips
// leave open over the water, the landmarks' boxes and the road of the level signs.
namespace map_layout {

constexpr int kWidth = 2400, kHeight = 600;

struct Ellipse {
  float cx, cy, rx, ry;
};
// A lake is the union of its ellipses, inside the box of its water bed.
struct Lake {
  float x, y, w, h;  // the bed's box, as the map mode places it
  std::vector<Ellipse> parts;
};
const std::vector<Lake>& Lakes();

// Signed distance-like measure: below 0 inside the lake's water, 0 on its shore.
float LakeDistance(const Lake& lake, float x, float y);
// The smallest LakeDistance over all lakes.
float NearestLakeDistance(float x, float y);

struct Point {
  float x, y;
};
// The knots of the map path: a start knot, then one per level, stage by stage, given how many
// levels each stage has.
std::vector<Point> RoadKnots(const std::vector<int>& levelsPerStage);

// Where the land begins below the sky and the far mountains.
float Horizon(float x);

// Where the villages stand (their chimneys smoke in the map's scene file).
const std::vector<Point>& Villages();

}  // namespace map_layout
