/*
 * Turns the vertices of a shape line into cubic Bezier segments. SegmentsFromShapeLine walks the
 * vertices once, gathering interpolated points until a knot closes the working segment; their
 * number picks the straight, bent or fitted form. Each form fills in the inner control points and
 * then calls SetLegs, since the legs are differences of the final control points.
 */
#include "chain/shape_line.h"

#include "engine/log.h"

namespace {

void SetLegs(CPathSegment& s) {
  s.leg1x = s.x1 - s.x0;
  s.leg1y = s.y1 - s.y0;
  s.leg2x = s.x2 - s.x1;
  s.leg2y = s.y2 - s.y1;
  s.leg3x = s.x3 - s.x2;
  s.leg3y = s.y3 - s.y2;
}

CPathSegment StraightSegment(CPathSegment s) {
  // The inner control points sit on the ends, so the first and third legs are zero and the second
  // is the whole chord.
  s.x1 = s.x0;
  s.y1 = s.y0;
  s.x2 = s.x3;
  s.y2 = s.y3;
  SetLegs(s);
  return s;
}

// With a single point to pass, both inner control points coincide so that B(1/2) = q.
CPathSegment BentSegment(CPathSegment s, const CVector2& q) {
  // B(1/2) = (p0 + 3*p1 + 3*p2 + p3) / 8, solved for p1 = p2. With ends 0 and 8 and q = 5 this
  // gives 32/6, and (0 + 32 + 8) / 8 is 5 again.
  s.x1 = s.x2 = (8.0f * q.x - s.x0 - s.x3) / 6.0f;
  s.y1 = s.y2 = (8.0f * q.y - s.y0 - s.y3) / 6.0f;
  SetLegs(s);
  return s;
}

// Solves one axis of the two-point fit.
void FitAxis(float t1, float t2, float p0, float p3, float q1, float q2, float& p1, float& p2) {
  const float u1 = 1.0f - t1, u2 = 1.0f - t2;
  const float a1 = 3.0f * t1 * u1 * u1, b1 = 3.0f * t1 * t1 * u1;
  const float a2 = 3.0f * t2 * u2 * u2, b2 = 3.0f * t2 * t2 * u2;
  const float r1 = q1 - u1 * u1 * u1 * p0 - t1 * t1 * t1 * p3;
  const float r2 = q2 - u2 * u2 * u2 * p0 - t2 * t2 * t2 * p3;
  // Subtracting a2/a1 times the first equation from the second removes p1. This needs t1 and t2
  // different and strictly between 0 and 1, or a divisor becomes zero; 1/3 and 2/3 give a divisor
  // of 1/3.
  p2 = (r2 - r1 * a2 / a1) / (b2 - b1 * a2 / a1);
  p1 = (r1 - b1 * p2) / a1;
}

}  // namespace

CPathSegment FitBezierControlPoints(float t1, float t2, const CPathSegment& segment,
                                    const CVector2& q1, const CVector2& q2) {
  CPathSegment s = segment;
  FitAxis(t1, t2, s.x0, s.x3, q1.x, q2.x, s.x1, s.x2);
  FitAxis(t1, t2, s.y0, s.y3, q1.y, q2.y, s.y1, s.y2);
  SetLegs(s);
  return s;
}

std::vector<CPathSegment> SegmentsFromShapeLine(const std::vector<ShapeVertex>& vertices) {
  std::vector<CPathSegment> segments;
  std::vector<CVector2> pending;
  CPathSegment working;
  bool firstKnot = true;
  for (const ShapeVertex& v : vertices) {
    if (!v.knot) {
      pending.emplace_back(v.x, v.y);
      continue;
    }
    if (!firstKnot) {
      working.x3 = v.x;
      working.y3 = v.y;
      const std::size_t m = pending.size();
      if (m == 0) {
        segments.push_back(StraightSegment(working));
      } else if (m == 1) {
        Log("Shape line: one interpolated point between two knots; bending through it");
        segments.push_back(BentSegment(working, pending[0]));
      } else {
        // Two points give 1/3 and 2/3, three give 1/4 and 1/2; t2 stays below 1 because m is at
        // least 2 here.
        const float t1 = 1.0f / static_cast<float>(m + 1), t2 = 2.0f / static_cast<float>(m + 1);
        segments.push_back(FitBezierControlPoints(t1, t2, working, pending[0], pending[1]));
      }
      pending.clear();
    }
    // The knot that ended one segment also starts the next, so neighbours share that point. The
    // last knot's value reaches no segment.
    working = CPathSegment();
    working.x0 = v.x;
    working.y0 = v.y;
    working.value = v.value;
    firstKnot = false;
  }
  if (segments.empty()) Log("Shape line with fewer than two knots gives no path");
  return segments;
}
