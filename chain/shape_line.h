#pragma once

#include <vector>

#include "chain/bezier_path.h"

// One vertex of a shape line, already in screen pixels. Knots end and start segments and carry
// the value of the segment that starts there; interpolated points shape the segment between.
struct ShapeVertex {
  bool knot = true;
  float x = 0, y = 0;
  float value = 0;
};

// The inner control points that make the cubic pass through q1 at t1 and q2 at t2; start,
// end and value are kept from the given segment.
CPathSegment FitBezierControlPoints(float t1, float t2, const CPathSegment& segment,
                                    const CVector2& q1, const CVector2& q2);

// Turns one shape line into its segments: n knots give n - 1 segments. Without interpolated
// points a segment is straight; with one it bends through that point at the middle; with two
// or more it passes the first two at 1/(m+1) and 2/(m+1). Fewer than two knots give no
// segment (with a note in the log).
std::vector<CPathSegment> SegmentsFromShapeLine(const std::vector<ShapeVertex>& vertices);
