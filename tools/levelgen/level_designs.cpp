/*
 * Turns a background number into the centre lines its balls' paths follow, as dense polylines in
 * screen pixels. MakeLevelDesign sets the name and stage and takes the paths from OrdinaryPaths or
 * BossPaths, which choose the numbers for a few shape makers: serpentine, comb, spiral and closed
 * loop. The makers grow one Poly through Add, LineTo, Curve and Arc; a piece goes on from the last
 * stored point, so the order of the calls is the order of travel. Mirrored and Reversed rework a
 * finished Poly, and Open or Closed wraps it. Nothing here is kept between calls, so several
 * threads may build designs at once.
 */
#include "level_designs.h"

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <functional>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDense = 3.0;  // pixels between polyline points

using Poly = std::vector<DesignPoint>;

// Drops a point less than half a pixel from the last one (0.25 is the squared distance). Pieces
// that begin where the previous one ended therefore leave no doubled point at the joint.
void Add(Poly& p, double x, double y) {
  if (!p.empty()) {
    const double dx = x - p.back().x, dy = y - p.back().y;
    if (dx * dx + dy * dy < 0.25) return;
  }
  p.push_back({x, y});
}

void LineTo(Poly& p, double x, double y) {
  if (p.empty()) {
    Add(p, x, y);
    return;
  }
  // A copy, not a reference: Add may reallocate the vector while the loop still reads the start
  // point.
  const DesignPoint a = p.back();
  const double len = std::hypot(x - a.x, y - a.y);
  // The count is cut down, so steps come out at kDense or a little longer: 10 pixels give 3 steps
  // of 3.33. Anything shorter than two spacings is a single step.
  const int n = std::max(1, static_cast<int>(len / kDense));
  for (int i = 1; i <= n; ++i) Add(p, a.x + (x - a.x) * i / n, a.y + (y - a.y) * i / n);
}

// A curve f(u), u in [0, 1], sampled finely and thinned to the dense spacing.
void Curve(Poly& p, const std::function<DesignPoint(double)>& f, int steps = 4000) {
  for (int i = 0; i <= steps; ++i) {
    const DesignPoint q = f(static_cast<double>(i) / steps);
    // The last sample skips the thinning so that the curve reaches f(1) and the next piece can
    // join there; the final gap may be shorter than kDense.
    if (!p.empty() && i != steps && std::hypot(q.x - p.back().x, q.y - p.back().y) < kDense) continue;
    Add(p, q.x, q.y);
  }
}

// With y pointing down, growing angles run clockwise on screen: -pi/2 is the top and pi/2 the
// bottom. Passing a1 below a0 runs the arc the other way.
void Arc(Poly& p, double cx, double cy, double r, double a0, double a1) {
  Curve(p, [&](double u) {
    const double a = a0 + (a1 - a0) * u;
    return DesignPoint{cx + r * std::cos(a), cy + r * std::sin(a)};
  });
}

struct Mirror {
  bool x = false, y = false;
};

// Reflects about x = 400 and y = 249, so y 60 becomes 438. The order of the points stays, which
// means a path that entered from the left now enters from the right.
Poly Mirrored(Poly p, Mirror m) {
  for (DesignPoint& q : p) {
    if (m.x) q.x = 800.0 - q.x;
    if (m.y) q.y = (kPathTop + kPathBottom) - q.y;
  }
  return p;
}

// Horizontal lanes joined by half-turns; a wave of k half-periods rides on every lane, and
// loops (curls) may sit on chosen lanes.
struct Serpentine {
  int lanes = 4;
  double top = 60, bottom = 440, left = 110, right = 690;
  double waveAmp = 0;
  int waveHalves = 2;
  // Lanes count from 0 at the top; this has no effect while curlsPerLane is 0.
  std::vector<int> curlLanes;  // lanes that get loops
  int curlsPerLane = 0;
  double curlSize = 40;  // radius of the loop
  double entry = 0;  // length of the straight run-in from the screen edge
};

// Turtle steps in screen pixels; heading 0 is to the right, positive angles turn left (up).
struct Turtle {
  Poly points{{0, 0}};
  double x = 0, y = 0, heading = 0;
  void Forward(double len) {
    x += len * std::cos(heading);
    y -= len * std::sin(heading);
    LineTo(points, x, y);
  }
  void Turn(double angle, double radius) {
    const double side = angle > 0 ? 1 : -1;
    // The centre lies at a right angle to the heading, on the left for a positive angle and on the
    // right for a negative one. From heading 0 a left turn has its centre straight above the
    // turtle.
    const double cx = x - side * radius * std::sin(heading), cy = y - side * radius * std::cos(heading);
    const double h0 = heading;
    Curve(points, [&](double u) {
      const double h = h0 + angle * u;
      return DesignPoint{cx + side * radius * std::sin(h), cy + side * radius * std::cos(h)};
    }, 600);
    heading = h0 + angle;
    // Takes the position from the stored polyline, so the next step starts exactly where the drawn
    // arc ended.
    x = points.back().x;
    y = points.back().y;
  }
};

// A loop that rises from a lane and crosses itself at a right angle: up at 45 degrees, round
// three quarters of a circle of radius r, down at 45 degrees over the way up, back onto the lane.
Poly CurlShape(double r) {
  Turtle t;
  // After three quarters of a circle the two legs cross r away from the loop; the other 30 pixels
  // of the leg lead from the crossing down to the bend at the lane.
  const double bend = 30, leg = r + 30;
  t.Turn(kPi / 4, bend);
  t.Forward(leg);
  t.Turn(1.5 * kPi, r);
  t.Forward(leg);
  t.Turn(kPi / 4, bend);
  return t.points;
}

// Only x follows dir, so loops rise above the lane in both directions of travel.
void Curl(Poly& p, double x0, double y0, double dir, double r) {
  for (const DesignPoint& q : CurlShape(r)) Add(p, x0 + dir * q.x, y0 + q.y);
}

// The way gained along the lane, from the last point, which is back at lane height. The radius
// cancels out: the bends give 2 * 30 * sin 45, the legs 2 * (r + 30) * cos 45, and the loop takes
// back 2 * r * sin 45, leaving about 84.9 pixels. A larger r makes the loop taller, not longer.
double CurlWidth(double r) { return CurlShape(r).back().x; }

Poly MakeSerpentine(const Serpentine& s) {
  Poly p;
  // Needs at least two lanes. With 4 lanes from 70 to 430 the gap is 120, the lanes lie at 70,
  // 190, 310 and 430, and the half-turns reach 60 pixels beyond left and right, which the caller
  // has to leave free.
  const double gap = (s.bottom - s.top) / (s.lanes - 1);
  const double r = gap / 2;
  double x = s.left - s.entry;
  Add(p, x, s.top);
  LineTo(p, s.left, s.top);
  for (int lane = 0; lane < s.lanes; ++lane) {
    const double y = s.top + lane * gap;
    const bool rightward = lane % 2 == 0;
    const double from = rightward ? s.left : s.right, to = rightward ? s.right : s.left;
    const double dir = rightward ? 1 : -1;
    bool curls = false;
    for (int c : s.curlLanes) curls |= c == lane;
    const int nCurls = curls ? s.curlsPerLane : 0;
    const double span = std::abs(to - from);
    const double cw = CurlWidth(s.curlSize);
    // Lay out the lane: straight pieces (with the wave) between curls.
    const double straight = (span - nCurls * cw) / (nCurls + 1);
    double pos = from;
    for (int piece = 0; piece <= nCurls; ++piece) {
      const double a = pos, b = pos + dir * straight;
      Curve(p, [&](double u) {
        const double xx = a + (b - a) * u;
        // Measured over the whole lane and not over the piece, so the wave keeps its phase past a
        // curl. A whole waveHalves makes the sine zero at both lane ends, where the half-turns
        // join.
        const double t = std::abs(xx - from) / span;
        return DesignPoint{xx, y + s.waveAmp * std::sin(s.waveHalves * kPi * t)};
      }, 1200);
      pos = b;
      if (piece < nCurls) {
        const double t = std::abs(pos - from) / span;
        // Starts at the height the wave has reached. A curl returns to the height it left, so the
        // designs with curls keep waveAmp at 0.
        Curl(p, pos, y + s.waveAmp * std::sin(s.waveHalves * kPi * t), dir, s.curlSize);
        pos += dir * cw;
      }
    }
    if (lane + 1 < s.lanes) {
      // Half-turn on the outer side.
      if (rightward) Arc(p, s.right, y + r, r, -kPi / 2, kPi / 2);
      else Arc(p, s.left, y + r, r, -kPi / 2, -3 * kPi / 2);
    }
  }
  return p;
}

// Vertical columns joined by half-turns at top and bottom.
Poly MakeComb(int columns, double left, double right, double top, double bottom, double waveAmp) {
  Poly p;
  // Needs at least two columns. Seven columns from 90 to 710 lie 103.3 apart, so r is 51.7 and the
  // straight parts shrink from 40..462 to 91.7..410.3; top and bottom then bound the half-turns
  // too.
  const double gap = (right - left) / (columns - 1);
  const double r = gap / 2;
  // The half-turns reach r beyond the columns' ends.
  top += r;
  bottom -= r;
  // The path starts 40 pixels above the first column, a run-in before its wave begins.
  Add(p, left, top - 40);
  for (int c = 0; c < columns; ++c) {
    const double x = left + c * gap;
    const bool down = c % 2 == 0;
    const double from = down ? top : bottom, to = down ? bottom : top;
    Curve(p, [&](double u) {
      const double yy = from + (to - from) * u;
      // A full sine period is zero at both ends, so the column meets its half-turns without a
      // step.
      return DesignPoint{x + waveAmp * std::sin(2 * kPi * u), yy};
    }, 1200);
    if (c + 1 < columns) {
      // Falling from pi to 0 passes pi/2, the lowest point on screen; the turn at the top rises
      // from pi to 2 pi through the highest.
      if (down) Arc(p, x + r, bottom, r, kPi, 0);
      else Arc(p, x + r, top, r, kPi, 2 * kPi);
    }
  }
  return p;
}

// Inward spiral around (cx, cy); e < 1 squares it off.
struct Spiral {
  double cx = 400, cy = 250, rx = 350, ry = 205;
  double spacing = 52;  // between turns, vertically
  double turns = 3.2;
  double start = kPi;  // angle of the outer end
  double dir = 1;      // 1 clockwise on screen
  // Exponent on the cosine and sine: 1 keeps the ellipse, smaller values push points out towards
  // the corners.
  double squareness = 1;
};

DesignPoint SpiralPoint(const Spiral& s, double turn) {
  const double a = s.start + s.dir * 2 * kPi * turn;
  // The scale shrinks evenly with the turns: with the defaults one turn takes it to 1 - 52 / 205,
  // a vertical radius of 153 instead of 205. Keep turns * spacing below ry, or the scale passes
  // zero and the path comes out on the far side of the centre.
  const double f = 1 - turn * s.spacing / s.ry;
  // The power is taken of the absolute value and the sign put back, because pow of a negative base
  // with a fractional exponent is not a number. With 0.55, a cosine of 0.5 becomes 0.68.
  auto shape = [&](double c) { return std::copysign(std::pow(std::abs(c), s.squareness), c); };
  return {s.cx + s.rx * f * shape(std::cos(a)), s.cy + s.ry * f * shape(std::sin(a))};
}

void AddSpiral(Poly& p, const Spiral& s) {
  Curve(p, [&](double u) { return SpiralPoint(s, s.turns * u); }, 8000);
}

// A straight run-in along the spiral's first direction, as long as the screen allows.
Poly MakeSpiral(const Spiral& s, double entry) {
  // Two points 0.002 of a turn apart stand in for the tangent at the outer end.
  const DesignPoint first = SpiralPoint(s, 0), next = SpiralPoint(s, 0.002);
  const double len = std::hypot(next.x - first.x, next.y - first.y);
  const double dx = (next.x - first.x) / len, dy = (next.y - first.y) / len;
  // Shortens the run-in by 2 pixels at a time until its start is on the field. In design 2 the
  // spiral leaves (50, 250) upwards, so the start lies below it, and 220 becomes 218 to stay above
  // y 468. An entry of 0 skips the run-in.
  while (entry > 0) {
    const double x = first.x - dx * entry, y = first.y - dy * entry;
    if (x >= 8 && x <= 792 && y >= 8 && y <= kPathBottom + 6) break;
    entry -= 2;
  }
  Poly p;
  Add(p, first.x - dx * entry, first.y - dy * entry);
  LineTo(p, first.x, first.y);
  AddSpiral(p, s);
  return p;
}

Poly Reversed(Poly p) {
  std::reverse(p.begin(), p.end());
  return p;
}

// Out of one spiral along the top and into another: the path starts and ends in a centre.
Poly MakeDoubleSpiral() {
  Spiral a;
  a.cx = 215;
  a.rx = 180;
  a.ry = 200;
  a.spacing = 60;
  a.turns = 2.3;
  a.start = -kPi / 2;
  a.dir = -1;
  Spiral b = a;
  b.cx = 585;
  b.dir = 1;
  Poly p;
  // Walked from the centre outwards. Turning opposite ways, the first spiral arrives at its top
  // (215, 50) heading right and the second leaves (585, 50) heading right, so the line between
  // them joins without a corner.
  Curve(p, [&](double u) { return SpiralPoint(a, a.turns * (1 - u)); }, 8000);
  const DesignPoint bFirst = SpiralPoint(b, 0);
  LineTo(p, bFirst.x, bFirst.y);
  AddSpiral(p, b);
  return p;
}

// Closed boss tracks, r(angle) in polar form around (cx, cy) with separate x and y scales.
Poly MakeLoop(const std::function<DesignPoint(double)>& f) {
  Poly p;
  Curve(p, f, 8000);
  return p;
}

// Rounds off sharp corners of a closed shape: a few passes of a moving average along it.
Poly SmoothedLoop(Poly p, int reach, int passes) {
  const int n = static_cast<int>(p.size()) - 1;  // the last point repeats the first
  for (int pass = 0; pass < passes; ++pass) {
    // A pass reads p and writes q, so points already averaged don't leak into their neighbours.
    Poly q(p.size());
    for (int i = 0; i < n; ++i) {
      double x = 0, y = 0;
      for (int k = -reach; k <= reach; ++k) {
        // The index wraps round the loop. C++ keeps the sign in %, hence the second step: with n =
        // 500, -12 becomes 488.
        const DesignPoint& o = p[((i + k) % n + n) % n];
        x += o.x;
        y += o.y;
      }
      q[i] = {x / (2 * reach + 1), y / (2 * reach + 1)};
    }
    // The first point has moved, so its repeat at the end must be set again.
    q[n] = q[0];
    p = std::move(q);
  }
  return p;
}

DesignPath Open(Poly p) { return DesignPath{std::move(p), false}; }
// Overwrites the last point with the first, so that the ends match exactly in spite of rounding in
// the sines. The shape must already return to its start, as the old last point is lost.
DesignPath Closed(Poly p) {
  DesignPath d{std::move(p), true};
  if (!d.points.empty()) d.points.back() = d.points.front();
  return d;
}

constexpr double kMidY = (kPathTop + kPathBottom) / 2;

// The default case draws design 24. Designs 7, 8, 11, 16, 20 and 23 return two paths.
std::vector<DesignPath> OrdinaryPaths(int n) {
  switch (n) {
    case 1: {
      Serpentine s;
      s.lanes = 4;
      s.top = 70;
      s.bottom = 430;
      s.entry = 80;
      return {Open(MakeSerpentine(s))};
    }
    case 2: {
      Spiral s;
      s.turns = 3.0;
      s.spacing = 56;
      return {Open(MakeSpiral(s, 220))};
    }
    case 3: {
      Serpentine s;
      s.lanes = 3;
      s.top = 80;
      s.bottom = 410;
      s.waveAmp = 30;
      s.waveHalves = 4;
      s.entry = 80;
      return {Open(Mirrored(MakeSerpentine(s), {true, false}))};
    }
    case 4:
      return {Open(MakeComb(7, 90, 710, 40, 462, 0))};
    case 5: {
      Spiral s;
      s.squareness = 0.55;
      s.turns = 3.1;
      s.spacing = 54;
      s.start = -kPi / 2;
      return {Open(MakeSpiral(s, 300))};
    }
    case 6: {
      Serpentine s;
      s.lanes = 2;
      s.top = 170;
      // Loops of radius 40 rise about 127 pixels above their lane, so with the top lane at 170
      // they reach y 43.
      s.bottom = 420;
      s.left = 150;
      s.right = 650;
      s.curlLanes = {0, 1};
      s.curlsPerLane = 2;
      s.entry = 130;
      return {Open(MakeSerpentine(s))};
    }
    case 7: {
      Serpentine top;
      top.lanes = 2;
      top.top = 50;
      top.bottom = 175;
      top.left = 110;
      top.right = 700;
      top.entry = 90;
      Serpentine bottom = top;
      // The two bands lie 140 pixels apart, and mirroring lets the second path enter from the
      // right.
      bottom.top = 315;
      bottom.bottom = 440;
      return {Open(MakeSerpentine(top)), Open(Mirrored(MakeSerpentine(bottom), {true, false}))};
    }
    case 8: {
      Spiral a;
      a.cx = 215;
      a.rx = 180;
      a.ry = 200;
      a.turns = 2.6;
      a.spacing = 58;
      a.start = kPi;
      Spiral b = a;
      // The mirror image of the first spiral about x = 400: centre 800 - 215, start on the
      // opposite side, opposite turn.
      b.cx = 585;
      b.start = 0;
      b.dir = -1;
      return {Open(MakeSpiral(a, 220)), Open(MakeSpiral(b, 220))};
    }
    case 9: {
      Serpentine s;
      s.lanes = 5;
      s.top = 50;
      s.bottom = 450;
      s.left = 100;
      s.right = 700;
      s.waveAmp = 12;
      s.waveHalves = 6;
      s.entry = 70;
      return {Open(Mirrored(MakeSerpentine(s), {true, false}))};
    }
    case 10: {
      Spiral s;
      s.turns = 3.1;
      s.spacing = 54;
      s.start = 0.25 * kPi;
      s.dir = -1;
      return {Open(MakeSpiral(s, 300))};
    }
    case 11:
      return {Open(MakeComb(4, 70, 340, 40, 462, 0)),
              Open(Mirrored(MakeComb(4, 70, 340, 40, 462, 0), {true, false}))};
    case 12: {
      Serpentine s;
      s.lanes = 2;
      // A loop of radius 38 rises about 122 pixels, to y 38 from here, just inside kPathTop.
      s.top = 160;
      s.bottom = 430;
      s.left = 160;
      s.right = 640;
      s.curlLanes = {0};
      s.curlsPerLane = 2;
      s.curlSize = 38;
      s.waveAmp = 0;
      s.entry = 100;
      return {Open(Mirrored(MakeSerpentine(s), {true, false}))};
    }
    case 13: {
      Serpentine s;
      s.lanes = 4;
      s.top = 60;
      s.bottom = 440;
      s.waveAmp = 20;
      s.waveHalves = 5;
      s.entry = 80;
      return {Open(Mirrored(MakeSerpentine(s), {false, true}))};
    }
    case 14: {
      Poly p;
      Add(p, 10, 440);
      LineTo(p, 260, 440);
      Spiral s;
      s.cx = 480;
      s.cy = 235;
      s.rx = 270;
      s.ry = 205;
      s.spacing = 56;
      s.turns = 2.8;
      // The outer end is the lowest point, (480, 440), and the spiral leaves it to the right, so
      // the run-in along y 440 flows straight on into it.
      s.start = 0.5 * kPi;
      s.dir = -1;
      const DesignPoint first = SpiralPoint(s, 0);
      LineTo(p, first.x, first.y);
      AddSpiral(p, s);
      return {Open(p)};
    }
    case 15: {
      // From the centre outwards: the well waits at the edge.
      Spiral s;
      s.turns = 3.0;
      s.spacing = 56;
      s.start = 0;
      s.dir = -1;
      // No run-in, since after reversing it would be a tail. The last point is the outer end at
      // (750, 250), and the line below adds 40 level pixels towards the edge.
      Poly p = Reversed(MakeSpiral(s, 0));
      LineTo(p, 790, p.back().y);
      return {Open(p)};
    }
    case 16:
      return {Open(MakeComb(5, 60, 330, 40, 462, 10)),
              Open(Mirrored(MakeComb(5, 60, 330, 40, 462, 10), {true, true}))};
    case 17: {
      Spiral s;
      s.squareness = 0.6;
      s.turns = 3.0;
      s.spacing = 55;
      s.start = 0.75 * kPi;
      return {Open(MakeSpiral(s, 300))};
    }
    case 18: {
      Serpentine s;
      s.lanes = 3;
      s.top = 160;
      s.bottom = 440;
      s.left = 130;
      s.right = 670;
      s.curlLanes = {0};
      s.curlsPerLane = 2;
      s.curlSize = 38;
      s.entry = 120;
      return {Open(MakeSerpentine(s))};
    }
    case 19: {
      Serpentine s;
      s.lanes = 4;
      s.top = 60;
      s.bottom = 440;
      s.waveAmp = 26;
      s.waveHalves = 3;
      s.entry = 80;
      return {Open(Mirrored(MakeSerpentine(s), {true, true}))};
    }
    case 20: {
      // Two arms winding into one centre.
      Spiral a;
      a.rx = 340;
      a.ry = 205;
      // The arms start half a turn apart, so they interleave: 100 between the turns of one arm
      // leaves 50 between neighbouring stretches. After 1.55 turns the vertical radius is 205 -
      // 155 = 50.
      a.spacing = 100;
      a.turns = 1.55;
      a.start = kPi;
      Spiral b = a;
      b.start = 0;
      return {Open(MakeSpiral(a, 220)), Open(MakeSpiral(b, 220))};
    }
    case 21:
      return {Open(Mirrored(MakeComb(6, 85, 715, 40, 462, 16), {true, false}))};
    case 22:
      return {Open(MakeDoubleSpiral())};
    case 23: {
      Serpentine top;
      top.lanes = 2;
      top.top = 55;
      top.bottom = 190;
      top.left = 120;
      top.right = 690;
      top.waveAmp = 14;
      top.waveHalves = 6;
      top.entry = 100;
      // Mirrored both ways, the same serpentine fills the lower half, between y 308 and 443, and
      // runs from the right upwards.
      return {Open(MakeSerpentine(top)), Open(Mirrored(MakeSerpentine(top), {true, true}))};
    }
    default: {
      Spiral s;
      s.turns = 3.5;
      s.spacing = 50;
      s.start = 1.5 * kPi;
      return {Open(MakeSpiral(s, 300))};
    }
  }
}

// The default case draws track 12. The lambdas capture cx and cy by reference, which holds because
// MakeLoop has finished with them before the function returns.
std::vector<DesignPath> BossPaths(int n) {
  const double cx = 400, cy = kMidY;
  switch (n) {
    case 1:
      return {Closed(MakeLoop([&](double u) {
        const double a = 2 * kPi * u + kPi;
        return DesignPoint{cx + 320 * std::cos(a), cy + 180 * std::sin(a)};
      }))};
    case 2:
      return {Closed(MakeLoop([&](double u) {
        const double a = 2 * kPi * u;
        // The exponent 0.35 swells the ellipse into a rounded rectangle; the sign is put back as
        // in SpiralPoint.
        auto sq = [](double c) { return std::copysign(std::pow(std::abs(c), 0.35), c); };
        return DesignPoint{cx - 320 * sq(std::cos(a)), cy + 180 * sq(std::sin(a))};
      }))};
    case 3:
      return {Closed(MakeLoop([&](double u) {
        // Starts on the right lobe: a start or end on the crossing would break the bridge.
        const double a = 2 * kPi * u + kPi / 2;
        // sin * cos peaks at 0.5, so the lobes reach 190 * 1.9 * 0.5 = 180.5 pixels above and
        // below the middle.
        return DesignPoint{cx + 330 * std::sin(a), cy + 190 * std::sin(a) * std::cos(a) * 1.9};
      }))};
    case 4:
      return {Closed(MakeLoop([&](double u) {
        const double a = 2 * kPi * u - kPi / 2;
        const double r = 1 + 0.22 * std::cos(3 * a);
        return DesignPoint{cx + 290 * r * std::cos(a), cy + 165 * r * std::sin(a)};
      }))};
    case 5:
      return {Closed(MakeLoop([&](double u) {
        const double a = 2 * kPi * u;
        const double r = 1 + 0.16 * std::cos(4 * a);
        return DesignPoint{cx + 300 * r * std::cos(a), cy + 175 * r * std::sin(a)};
      }))};
    case 6:
      // A kidney: an ellipse pressed in at the top.
      return {Closed(MakeLoop([&](double u) {
        const double a = 2 * kPi * u + kPi / 2;
        // At the top sin(a) is -1, the exponential is 1 and the height shrinks to 0.55, about 107
        // pixels instead of 195. At the bottom the exponential is near 0 and the ellipse stays
        // whole.
        const double dent = 1 - 0.45 * std::exp(-std::pow((std::sin(a) + 1) * 1.6, 2));
        return DesignPoint{cx + 330 * std::cos(a), cy + 195 * std::sin(a) * dent};
      }))};
    case 7:
      // An upright figure eight: the crossing runs under a bridge.
      return {Closed(MakeLoop([&](double u) {
        // Starts at the lowest point; the crossing is where sin(a) is 0, a quarter of the way
        // round.
        const double a = 2 * kPi * u + kPi / 2;
        return DesignPoint{cx + 340 * std::sin(a) * std::cos(a), cy + 205 * std::sin(a)};
      }))};
    case 8:
      return {Closed(MakeLoop([&](double u) {
        const double a = 2 * kPi * u;
        const double r = 1 + 0.12 * std::cos(5 * a);
        return DesignPoint{cx + 300 * r * std::cos(a), cy + 180 * r * std::sin(a)};
      }))};
    case 9:
      return {Closed(MakeLoop([&](double u) {
        const double a = 2 * kPi * u + kPi / 2;
        const double r = 1 + 0.25 * std::cos(3 * a);
        return DesignPoint{cx + 280 * r * std::cos(a), cy + 10 + 160 * r * std::sin(a)};
      }))};
    case 10:
      return {Closed(MakeLoop([&](double u) {
        const double a = 2 * kPi * u;
        const double r = 1 + 0.07 * std::sin(8 * a);
        return DesignPoint{cx + 320 * r * std::cos(a), cy + 185 * r * std::sin(a)};
      }))};
    case 11:
      // A heart around the temple's altar.
      return {Closed(SmoothedLoop(MakeLoop([&](double u) {
        // Starts at the right flank, away from the notch and the tip, the two corners that the
        // smoothing rounds off.
        const double t = 2 * kPi * u + kPi / 2;
        const double hx = 16 * std::pow(std::sin(t), 3);
        const double hy = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        return DesignPoint{cx + 19.5 * hx, cy - 20 - 12.5 * hy};
      }), 12, 3))};
    default:
      return {Closed(MakeLoop([&](double u) {
        const double a = 2 * kPi * u;
        // Crosses itself where sin(a) is -0.3, at about (301, 249); the start at (400, 309) keeps
        // clear of it.
        return DesignPoint{cx + 330 * std::sin(a), cy + 100 * std::sin(2 * a) + 60 * std::cos(a)};
      }))};
  }
}

}  // namespace

// Both groups give stages 1 to 12: backgrounds 1 and 2 share stage 1, 23 and 24 share stage 12,
// and 27 becomes "Fon_Snake_03" with stage 3.
LevelDesign MakeLevelDesign(int background) {
  LevelDesign d;
  char name[32];
  if (background <= 24) {
    std::snprintf(name, sizeof name, "Fon_%02d", background);
    d.stage = (background + 1) / 2;
    d.paths = OrdinaryPaths(background);
  } else {
    std::snprintf(name, sizeof name, "Fon_Snake_%02d", background - 24);
    d.stage = background - 24;
    d.paths = BossPaths(background - 24);
  }
  d.name = name;
  return d;
}
