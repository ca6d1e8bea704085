/*
 * Checks the path class that turns a list of cubics into a curve addressed by distance. Build
 * samples the cubics and sums the chords into length. After that, points, tangents, segment values
 * and curve parameters are looked up by distance, or points by parameter. The tests cover the
 * accuracy of that lookup, its answers outside the path and the state left by input that cannot be
 * built.
 */
#include "chain/bezier_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

CPathSegment Cubic(CVector2 p0, CVector2 p1, CVector2 p2, CVector2 p3, float value = 0) {
  CPathSegment s;
  s.x0 = p0.x, s.y0 = p0.y, s.x1 = p1.x, s.y1 = p1.y;
  s.x2 = p2.x, s.y2 = p2.y, s.x3 = p3.x, s.y3 = p3.y;
  s.value = value;
  return s;
}

// A horizontal line from (100, 200) to (1100, 200) with its inner points at thirds: the curve
// parameter runs evenly along it.
CPathSegment EvenLine() { return Cubic({100, 200}, {433.33333f, 200}, {766.66667f, 200}, {1100, 200}); }

// The average distance between two neighbouring samples, used as a tolerance where a lookup may
// land one sample off.
float Step(const CBezierPath& p) { return p.length / (1024.0f * p.SegmentCount()); }

TEST(PathBezierTest, StraightLineLengthAndSamples) {
  CBezierPath path;
  path.Build({EvenLine()});
  ASSERT_TRUE(path.IsBuilt());
  // 1024 chords of 1000/1025 each, summed in single precision.
  EXPECT_NEAR(path.length, 999.015f, 0.01f);
  // Distance 0 lies at the first samples (parameter 1/1025 on), never at the start point; the
  // index may land one sample on, so exact positions allow one length step.
  const float step = Step(path);
  // The first sample is about 0.98 past the start, at 100.98. The second check, above 100.5, tells
  // it from the start point itself.
  EXPECT_NEAR(path.PointAt(0).x, 100 + 1000.0f / 1025, step + 1e-3);
  EXPECT_GT(path.PointAt(0).x, 100.5f);
  EXPECT_NEAR(path.PointAt(path.length).x, 100 + 1000.0f * 1024 / 1025, 1e-3);
  // The tangent is as long as one chord, about 0.976 here, and not a unit vector.
  EXPECT_NEAR(path.TangentAt(500).x, 1000.0f / 1025, 1e-3);
  EXPECT_FLOAT_EQ(path.TangentAt(500).y, 0);
}

TEST(PathBezierTest, EqualDistancesAreEvenlySpacedOnABunchedLine) {
  // Inner points on the ends: the samples bunch near both ends in parameter.
  CBezierPath path;
  // This line shows whether the lookup really goes by distance. A quarter of the parameter is at
  // 800 * (3/16 - 2/64) = 125, but a quarter of the distance is at 200.
  path.Build({Cubic({0, 100}, {0, 100}, {800, 100}, {800, 100})});
  ASSERT_TRUE(path.IsBuilt());
  const float step = Step(path);
  // Distances count from the first sample, which is not exactly at x = 0.
  const float first = path.PointAt(0).x;
  for (float d = 0; d <= path.length; d += 37.5f) {
    SCOPED_TRACE(d);
    EXPECT_NEAR(path.PointAt(d).x - first, d, 1.5f * step + 0.05f);
    EXPECT_FLOAT_EQ(path.PointAt(d).y, 100);
  }
}

TEST(PathBezierTest, OutOfRangeAndClamping) {
  CBezierPath path;
  path.Build({EvenLine(), Cubic({1100, 200}, {1100, 300}, {1000, 400}, {900, 400}, 7)});
  ASSERT_TRUE(path.IsBuilt());
  const float L = path.length;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const CVector2 off(-100, -100);
  // Points and tangents answer a distance off the path, or one that is no number, with the fixed
  // position (-100, -100). The lookups of parameter and value further down clamp to the nearest
  // end instead.
  for (float d : {-0.01f, L + 0.01f, nan, -std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(d);
    EXPECT_EQ(path.PointAt(d), off);
    EXPECT_EQ(path.TangentAt(d), off);
  }
  EXPECT_NE(path.PointAt(0), off);
  EXPECT_NE(path.PointAt(L), off);
  EXPECT_EQ(path.ParameterAt(-0.01f), path.ParameterAt(0));
  EXPECT_EQ(path.ParameterAt(nan), path.ParameterAt(0));
  EXPECT_EQ(path.ParameterAt(L + 0.01f), path.ParameterAt(L));
  // The whole part of the parameter is the segment and the fraction the place in it. The last
  // entry stays just under the segment count, so the segment taken from it is a valid index.
  EXPECT_LT(path.ParameterAt(L), 2.0f);
  EXPECT_GT(path.ParameterAt(L), 1.99f);
  EXPECT_EQ(path.SegmentValueAt(L + 0.01f), 7);
  EXPECT_EQ(path.SegmentValueAt(-0.01f), 0);
  // Parameter 2 is the end of the second segment. It gives the same last sample as the distance L,
  // and larger parameters are held there.
  const CVector2 last = path.PointAtParameter(2);
  EXPECT_EQ(path.PointAtParameter(7), last);
  EXPECT_NEAR(last.x, path.PointAt(L).x, 1e-3);
  EXPECT_EQ(path.PointAtParameter(-1), path.PointAtParameter(0));
  EXPECT_EQ(path.PointAtParameter(nan), path.PointAtParameter(0));
}

TEST(PathBezierTest, SegmentValuesAndParameters) {
  CBezierPath path;
  path.Build({Cubic({0, 0}, {100, 0}, {200, 0}, {300, 0}, 0), Cubic({300, 0}, {400, 0}, {500, 0}, {600, 0}, 50),
              Cubic({600, 0}, {700, 0}, {800, 0}, {900, 0}, 120)});
  ASSERT_EQ(path.SegmentCount(), 3);
  const float L = path.length;
  EXPECT_EQ(path.SegmentValueAt(L * 0.1f), 0);
  EXPECT_EQ(path.SegmentValueAt(L * 0.5f), 50);
  EXPECT_EQ(path.SegmentValueAt(L * 0.9f), 120);
  // The three segments are equally long, so half the distance is the middle of the second one: 1 +
  // 0.5.
  EXPECT_NEAR(path.ParameterAt(L * 0.5f), 1.5f, 0.01f);
  // One segment: the index ends on its last sample.
  CBezierPath one;
  one.Build({EvenLine()});
  EXPECT_FLOAT_EQ(one.ParameterAt(one.length), 1023.0f / 1024.0f);
}

TEST(PathBezierTest, UnusablePathsStayUnbuilt) {
  const CPathSegment dot = Cubic({5, 5}, {5, 5}, {5, 5}, {5, 5});
  const float inf = std::numeric_limits<float>::infinity();
  const CPathSegment broken = Cubic({0, 0}, {inf, 0}, {1, 1}, {2, 2});
  // No segments, a length of zero and an infinite coordinate are refused alike. An unbuilt path
  // can still be asked: it gives the off position for points and 0 for numbers.
  for (const auto& segments : {std::vector<CPathSegment>{}, std::vector<CPathSegment>{dot},
                               std::vector<CPathSegment>{broken}}) {
    CBezierPath path;
    path.Build(segments);
    EXPECT_FALSE(path.IsBuilt());
    EXPECT_EQ(path.length, 0);
    EXPECT_EQ(path.PointAt(0), CVector2(-100, -100));
    EXPECT_EQ(path.ParameterAt(10), 0);
    EXPECT_EQ(path.SegmentValueAt(10), 0);
    EXPECT_EQ(path.PointAtParameter(0.5f), CVector2(-100, -100));
  }
}

}  // namespace
