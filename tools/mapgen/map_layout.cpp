/*
 * Supplies the map's fixed geometry in world pixels and turns level counts into the knots of the
 * road. The lake, route and village tables are built on first use and handed out by reference, so
 * callers share one copy. RoadKnots picks a route for each stage and lets Spread place the levels
 * on it. Lake distances and the horizon are computed afresh from fixed numbers and seeds, so
 * callers that ask for the same spot get the same answer.
 */
#include "map_layout.h"

#include <algorithm>
#include <cmath>

#include "map_paint.h"

namespace map_layout {

// A lake's ellipses must stay inside its box, because the bed picture covers just that box. In the
// first lake the widest reaches x = 620 + 85 = 705, and the box ends at 714.
const std::vector<Lake>& Lakes() {
  static const std::vector<Lake> lakes = {
      {495, 267, 219, 209, {{620, 390, 85, 72}, {570, 430, 40, 30}}},
      // A kidney round the peninsula of the stage 11 landmark.
      {1634, 199, 465, 286, {{1745, 290, 100, 78}, {1965, 420, 128, 54}, {1830, 400, 60, 50}}},
  };
  return lakes;
}

// Exact on an ellipse's edge, approximate elsewhere, since the smaller radius scales both axes.
// For the first ellipse, x = 722 on its centre line gives 0.2 * 72 = 14.4, though the edge is 17
// pixels away. The minimum over the parts joins them into one lake.
float LakeDistance(const Lake& lake, float x, float y) {
  float best = 1e9f;
  for (const Ellipse& e : lake.parts) {
    const float dx = (x - e.cx) / e.rx, dy = (y - e.cy) / e.ry;
    // Roughly pixels outside the ellipse's edge.
    const float d = (std::sqrt(dx * dx + dy * dy) - 1.0f) * std::min(e.rx, e.ry);
    best = std::min(best, d);
  }
  return best;
}

float NearestLakeDistance(float x, float y) {
  float best = 1e9f;
  for (const Lake& lake : Lakes()) best = std::min(best, LakeDistance(lake, x, y));
  return best;
}

namespace {

// Each stage's road, waypoint to waypoint; its levels lie evenly along it, first and last on
// the ends. The stages of the landmarks' table sit round their landmarks.
const std::vector<std::vector<Point>>& StageRoutes() {
  // A route needs at least two points, as Spread reads the first segment without a check.
  static const std::vector<std::vector<Point>> routes = {
      {{60, 118}, {118, 98}, {172, 150}, {104, 212}, {58, 264}},                  // 1: the start meadows
      {{40, 305}, {60, 382}, {160, 396}, {232, 372}, {246, 302}},                 // 2
      {{250, 262}, {322, 204}, {300, 140}, {316, 96}, {360, 80}},                  // 3
      {{392, 90}, {396, 140}, {376, 214}, {390, 300}, {440, 362}, {498, 366}},    // 4
      {{556, 268}, {600, 186}, {640, 124}, {700, 118}, {770, 104}},               // 5
      {{800, 112}, {880, 126}, {990, 126}, {1012, 170}, {950, 180}, {870, 190}}, // 6
      {{800, 192}, {770, 262}, {800, 332}, {880, 334}, {912, 270}},               // 7
      {{936, 222}, {956, 302}, {968, 382}, {1040, 336}, {1120, 346}, {1140, 396}}, // 8
      {{1180, 320}, {1166, 210}, {1160, 100}, {1230, 80}, {1290, 106}, {1292, 190}}, // 9
      {{1340, 240}, {1400, 320}, {1480, 362}, {1582, 352}, {1600, 272}, {1560, 212}}, // 10
      {{1622, 164}, {1700, 146}, {1770, 176}, {1850, 214}, {1948, 252}, {1978, 332}}, // 11
      {{2050, 280}, {2032, 186}, {1944, 126}, {1872, 98}, {1790, 90}},            // 12
  };
  return routes;
}

// count points evenly spaced along the polyline, ends included.
std::vector<Point> Spread(const std::vector<Point>& line, int count) {
  // lengths[i] is the distance along the line from its start to point i.
  std::vector<float> lengths{0};
  for (std::size_t i = 1; i < line.size(); ++i)
    lengths.push_back(lengths.back() + std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y));
  std::vector<Point> out;
  for (int k = 0; k < count; ++k) {
    // With one level the divisor stays 1 and the level lands on the start. With running lengths 0,
    // 30, 100 and three levels, the middle one is at 50: segment 2, t = 20 / 70.
    const float at = lengths.back() * k / std::max(1, count - 1);
    std::size_t i = 1;
    while (i + 1 < line.size() && lengths[i] < at) ++i;
    // The lower bound avoids a division by zero when two waypoints coincide.
    const float span = std::max(1e-3f, lengths[i] - lengths[i - 1]);
    const float t = std::clamp((at - lengths[i - 1]) / span, 0.0f, 1.0f);
    out.push_back({line[i - 1].x + (line[i].x - line[i - 1].x) * t, line[i - 1].y + (line[i].y - line[i - 1].y) * t});
  }
  return out;
}

}  // namespace

std::vector<Point> RoadKnots(const std::vector<int>& levelsPerStage) {
  std::vector<Point> knots{{24, 150}};  // the start, by the first village
  const auto& routes = StageRoutes();
  for (std::size_t s = 0; s < levelsPerStage.size(); ++s) {
    // Stages beyond the table reuse the routes from the first one on. Counts {3, 2} give 1 + 3 + 2
    // = 6 knots.
    const std::vector<Point> stage = Spread(routes[s % routes.size()], levelsPerStage[s]);
    knots.insert(knots.end(), stage.begin(), stage.end());
  }
  return knots;
}

float Horizon(float x) {
  // Both terms swing by 8 at most, so the horizon lies between 34 and 66.
  return 50 + 8 * std::sin(x / 190.0f) + 16 * (map_paint::Fbm(x / 90.0f, 0.5f, 0, 0, 9) - 0.5f);
}

const std::vector<Point>& Villages() {
  static const std::vector<Point> villages = {{40, 200}, {330, 330}, {1090, 240}, {1420, 420}, {2250, 200}};
  return villages;
}

}  // namespace map_layout
