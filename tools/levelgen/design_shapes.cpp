/*
 * Turns a level's dense path points into evenly spaced knots with two points between neighbours,
 * and writes them as ASE text. DesignShapeLines measures each path by arc length, asks UnderFlags
 * where it runs beneath something drawn earlier, and marks the knot that opens such a segment.
 * AseText takes those lines in the order of the design's paths and adds a well position for each
 * open one. Path order matters: where two cross, the later goes under.
 */
#include "design_shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double kKnotSpacing = 56;
constexpr double kUnderReach = 36;    // closer than this to an earlier stretch: it crosses
constexpr double kOwnNeighbour = 150;  // along-path distance below which points are neighbours

std::vector<double> ArcLengths(const std::vector<DesignPoint>& p) {
  std::vector<double> s(p.size(), 0.0);
  for (std::size_t i = 1; i < p.size(); ++i)
    s[i] = s[i - 1] + std::hypot(p[i].x - p[i - 1].x, p[i].y - p[i - 1].y);
  return s;
}

// Interpolates at arc length d, clamped to the curve's ends. With lengths 0, 10, 30 and d = 15 the
// result lies a quarter of the way from the second point to the third. p must not be empty.
DesignPoint At(const std::vector<DesignPoint>& p, const std::vector<double>& s, double d) {
  const auto it = std::lower_bound(s.begin(), s.end(), d);
  if (it == s.begin()) return p.front();
  if (it == s.end()) return p.back();
  const std::size_t i = static_cast<std::size_t>(it - s.begin());
  const double span = s[i] - s[i - 1];
  const double f = span > 0 ? (d - s[i - 1]) / span : 0;
  return {p[i - 1].x + (p[i].x - p[i - 1].x) * f, p[i - 1].y + (p[i].y - p[i - 1].y) * f};
}

// The point of a closed curve at arc length d, moved by `reach` along its direction there.
DesignPoint Along(const std::vector<DesignPoint>& p, const std::vector<double>& s, double d, double reach) {
  const double total = s.back();
  // Wraps a distance onto the loop; the second fmod is there for negative ones: with a total of
  // 100, -2 becomes 98. The direction at the seam thus uses points on both sides of it.
  auto wrapped = [&](double x) { return At(p, s, std::fmod(std::fmod(x, total) + total, total)); };
  const DesignPoint at = wrapped(d), before = wrapped(d - 2.0), after = wrapped(d + 2.0);
  const double tx = after.x - before.x, ty = after.y - before.y, len = std::hypot(tx, ty);
  if (len <= 0) return at;
  return {at.x + tx / len * reach, at.y + ty / len * reach};
}

// Per dense point: does it pass under something drawn before it?
std::vector<bool> UnderFlags(const LevelDesign& d, std::size_t pathIndex) {
  const DesignPath& path = d.paths[pathIndex];
  const std::vector<double> s = ArcLengths(path.points);
  const double total = s.empty() ? 0 : s.back();
  std::vector<bool> under(path.points.size(), false);
  const double reach2 = kUnderReach * kUnderReach;
  for (std::size_t k = 0; k < path.points.size(); ++k) {
    const DesignPoint& q = path.points[k];
    // Only earlier points count, so of two stretches that cross, the later is flagged and the
    // earlier stays on top.
    for (std::size_t j = 0; j < k && !under[k]; ++j) {
      double along = s[k] - s[j];
      // On a loop the shorter way round counts: with a length of 1000, points at 990 and 10 are 20
      // apart, not 980, and so are neighbours.
      if (path.closed) along = std::min(along, total - along);
      if (along < kOwnNeighbour) continue;
      const double dx = q.x - path.points[j].x, dy = q.y - path.points[j].y;
      under[k] = dx * dx + dy * dy < reach2;
    }
    for (std::size_t other = 0; other < pathIndex && !under[k]; ++other) {
      for (const DesignPoint& o : d.paths[other].points) {
        const double dx = q.x - o.x, dy = q.y - o.y;
        if (dx * dx + dy * dy < reach2) {
          under[k] = true;
          break;
        }
      }
    }
  }
  return under;
}

}  // namespace

std::vector<std::vector<ShapeVertex>> DesignShapeLines(const LevelDesign& d) {
  std::vector<std::vector<ShapeVertex>> lines;
  for (std::size_t pi = 0; pi < d.paths.size(); ++pi) {
    const std::vector<DesignPoint>& pts = d.paths[pi].points;
    const std::vector<double> s = ArcLengths(pts);
    const std::vector<bool> under = UnderFlags(d, pi);
    const double total = s.back();
    // Rounding the count first and then dividing puts the last knot on the path's end: a length of
    // 1000 gives 18 segments of about 55.6.
    const int segments = std::max(2, static_cast<int>(std::lround(total / kKnotSpacing)));
    const double step = total / segments;
    std::vector<ShapeVertex> line;
    for (int i = 0; i <= segments; ++i) {
      const double a = i * step;
      bool segmentUnder = false;
      if (i < segments) {
        // One flagged point anywhere in the segment, both ends included, marks all of it. The last
        // knot opens no segment and keeps 0.
        auto k = static_cast<std::size_t>(std::lower_bound(s.begin(), s.end(), a) - s.begin());
        for (; k < pts.size() && s[k] <= a + step; ++k) segmentUnder = segmentUnder || under[k];
      }
      const DesignPoint knot = At(pts, s, a);
      line.push_back({true, static_cast<float>(knot.x), static_cast<float>(knot.y),
                      (segmentUnder && i < segments) ? kUnderValue : 0.0f});
      if (i == segments) break;
      if (d.paths[pi].closed) {
        // A loop's segments leave and meet every knot along the curve's own direction, the
        // seam too, so that the snake circles it without a kink.
        // The interpolated points lie on the segment at a third and two thirds: those of the
        // cubic whose inner control points follow the direction at both knots.
        const DesignPoint k0 = At(pts, s, a), k1 = At(pts, s, std::min(a + step, total));
        // Control points a third of a step from either knot. Along wraps a + step at the seam, so
        // the last segment arrives in the direction in which the first one leaves.
        const DesignPoint c1 = Along(pts, s, a, step / 3.0), c2 = Along(pts, s, a + step, -step / 3.0);
        for (double t : {1.0 / 3.0, 2.0 / 3.0}) {
          const double u = 1 - t, w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
          const double x = w0 * k0.x + w1 * c1.x + w2 * c2.x + w3 * k1.x, y = w0 * k0.y + w1 * c1.y + w2 * c2.y + w3 * k1.y;
          line.push_back({false, static_cast<float>(x), static_cast<float>(y), 0.0f});
        }
        continue;
      }
      for (double f : {1.0 / 3.0, 2.0 / 3.0}) {
        const DesignPoint q = At(pts, s, a + f * step);
        line.push_back({false, static_cast<float>(q.x), static_cast<float>(q.y), 0.0f});
      }
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string AseText(const LevelDesign& d, const std::vector<std::vector<ShapeVertex>>& lines) {
  std::string out;
  char buf[160];
  auto put = [&](const char* fmt, auto... args) {
    std::snprintf(buf, sizeof buf, fmt, args...);
    out += buf;
  };
  put("*3DSMAX_ASCIIEXPORT\t200\n*COMMENT \"Level geometry %s\"\n", d.name.c_str());
  for (std::size_t li = 0; li < lines.size(); ++li) {
    const std::vector<ShapeVertex>& line = lines[li];
    put("*SHAPEOBJECT {\n\t*NODE_NAME \"Line%02d\"\n\t*SHAPE_LINECOUNT 1\n", static_cast<int>(li + 1));
    put("\t*SHAPE_LINE 0 {\n\t\t*SHAPE_VERTEXCOUNT %d\n", static_cast<int>(line.size()));
    int index = 0;
    // An unmarked knot writes a plain 0.0, since negating its value would print -0.0000. The
    // screen point (500, 100) becomes X 100 and Z 200.
    for (const ShapeVertex& v : line) {
      // File axes: X to the right and Z up from the screen centre; -Y holds the value.
      put("\t\t*%s %d\t%.4f\t%.4f\t%.4f\n", v.knot ? "SHAPE_VERTEX_KNOT" : "SHAPE_VERTEX_INTERP",
          index++, v.x - 400.0, v.knot && v.value != 0 ? -static_cast<double>(v.value) : 0.0, 300.0 - v.y);
    }
    out += "\t}\n}\n";
  }
  // Wells are numbered over open paths only and stay in screen pixels, unlike the centred vertices
  // above. lines must hold one entry per path, in the same order.
  int well = 1;
  for (std::size_t pi = 0; pi < d.paths.size(); ++pi) {
    if (d.paths[pi].closed) continue;
    const ShapeVertex& end = lines[pi].back();
    put("*KOLODEC_POS_%d %d %d\n", well++, static_cast<int>(std::lround(end.x - 21)),
        static_cast<int>(std::lround(end.y - 21)));
  }
  return out;
}
