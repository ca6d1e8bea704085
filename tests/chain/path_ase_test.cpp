/*
 * Checks how the shape lines of an ASE text become cubic path segments in screen coordinates.
 * ReadShapes parses a text held in memory and gathers one segment list per shape line, and Shape
 * wraps the lines of a test in the surrounding block. Bezier evaluates a resulting cubic
 * independently of the path class, so the tests can ask where the curve passes at a given
 * parameter. The last test hands a result on to CBezierPath.
 */
#include "chain/ase_shape_paths.h"
#include "chain/shape_line.h"
#include "data/text_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using PathList = std::vector<std::vector<CPathSegment>>;

PathList ReadShapes(const std::string& text) {
  CTextFile file = CTextFile::FromText(text);
  PathList paths;
  // The reader marks its end with a node that has endOfFile set. Lists of several shape objects
  // would collect in the same result, and nodes with another name are passed over.
  for (CTextNode node = file.ReadNode(); !node.endOfFile; node = file.ReadNode()) {
    if (node.name == "SHAPEOBJECT") ReadAseShapePaths(node, paths);
  }
  return paths;
}

std::string Shape(const std::string& lines) {
  // The closing brace follows directly, so lines has to bring its own final line break.
  return "*SHAPEOBJECT {\n*NODE_NAME \"Line01\"\n" + lines + "}\n";
}

CVector2 Bezier(const CPathSegment& s, float t) {
  // The four weights add up to 1. At t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
  const float u = 1 - t;
  const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
  return {a * s.x0 + b * s.x1 + c * s.x2 + d * s.x3, a * s.y0 + b * s.y1 + c * s.y2 + d * s.y3};
}

TEST(PathAseTest, KnotsMapToScreenAndCarryValues) {
  const PathList paths = ReadShapes(Shape(
      "*SHAPE_LINE 0 {\n*SHAPE_VERTEXCOUNT 3\n"
      "*SHAPE_VERTEX_KNOT 0 10.0 5.0 20.0\n*SHAPE_VERTEX_KNOT 1 110.0 -60.0 20.0\n"
      "*SHAPE_VERTEX_KNOT 2 110.0 0.0 -80.0\n}\n"
      "*SHAPE_LINE 1 {\n*SHAPE_VERTEX_KNOT 0 0.0 0.0 0.0\n*SHAPE_VERTEX_KNOT 1 50.0 0.0 0.0\n}\n"));
  ASSERT_EQ(paths.size(), 2u);
  ASSERT_EQ(paths[0].size(), 2u);
  const CPathSegment& s = paths[0][0];
  // The origin lands on (400, 300), and the third coordinate points up: x = 400 + 10 and y = 300 -
  // 20. The second coordinate, negated, is the value of the segment that starts at that knot, so 5
  // gives -5 and the -60 of knot 1 gives 60.
  EXPECT_FLOAT_EQ(s.x0, 410);
  EXPECT_FLOAT_EQ(s.y0, 280);
  EXPECT_FLOAT_EQ(s.value, -5);
  EXPECT_FLOAT_EQ(paths[0][1].value, 60);
  // Knots only: straight, the inner points on the ends.
  EXPECT_FLOAT_EQ(s.x1, s.x0);
  EXPECT_FLOAT_EQ(s.x2, s.x3);
  // leg2x is the difference between the two inner points. They lie on the ends here, so it is the
  // whole 100 from 410 to 510.
  EXPECT_FLOAT_EQ(s.leg2x, 100);
  EXPECT_FLOAT_EQ(paths[0][1].y3, 380);
  EXPECT_EQ(paths[1].size(), 1u);
}

TEST(PathAseTest, InterpolatedPointsShapeTheCubic) {
  const PathList paths = ReadShapes(Shape(
      "*SHAPE_LINE 0 {\n*SHAPE_VERTEX_KNOT 0 -300.0 0.0 0.0\n"
      "*SHAPE_VERTEX_INTERP 1 -200.0 0.0 90.0\n*SHAPE_VERTEX_INTERP 2 -100.0 0.0 60.0\n"
      "*SHAPE_VERTEX_KNOT 3 0.0 0.0 0.0\n"
      "*SHAPE_VERTEX_INTERP 4 50.0 0.0 40.0\n*SHAPE_VERTEX_INTERP 5 100.0 0.0 40.0\n"
      "*SHAPE_VERTEX_INTERP 6 150.0 0.0 -999.0\n*SHAPE_VERTEX_KNOT 7 200.0 0.0 0.0\n}\n"));
  ASSERT_EQ(paths.size(), 1u);
  ASSERT_EQ(paths[0].size(), 2u);
  // Two points between knots are met at 1/3 and 2/3 of the parameter. The first maps to (400 -
  // 200, 300 - 90) = (200, 210), the second to (300, 240).
  const CVector2 a = Bezier(paths[0][0], 1.0f / 3), b = Bezier(paths[0][0], 2.0f / 3);
  EXPECT_NEAR(a.x, 200, 1e-3);
  EXPECT_NEAR(a.y, 210, 1e-3);
  EXPECT_NEAR(b.x, 300, 1e-3);
  EXPECT_NEAR(b.y, 240, 1e-3);
  // Three points: the first two at 1/4 and 2/4, the third unused.
  const CVector2 c = Bezier(paths[0][1], 0.25f), d = Bezier(paths[0][1], 0.5f);
  EXPECT_NEAR(c.x, 450, 1e-3);
  EXPECT_NEAR(c.y, 260, 1e-3);
  EXPECT_NEAR(d.x, 500, 1e-3);
  EXPECT_NEAR(d.y, 260, 1e-3);
  EXPECT_FLOAT_EQ(paths[0][1].leg1x, paths[0][1].x1 - paths[0][1].x0);
}

TEST(PathAseTest, MalformedLines) {
  struct Case {
    const char* what;
    std::string line;
    std::size_t segments;
  };
  // A dropped knot does not end the line: its neighbours are joined directly, so three knots with
  // a bad middle one give one segment instead of two.
  const Case cases[] = {
      {"one knot", "*SHAPE_VERTEX_KNOT 0 1.0 0.0 1.0\n", 0},
      {"no knots", "*SHAPE_VERTEX_INTERP 0 1.0 0.0 1.0\n", 0},
      {"short knot line skipped",
       "*SHAPE_VERTEX_KNOT 0 0.0 0.0 0.0\n*SHAPE_VERTEX_KNOT 1 5.0 0.0\n*SHAPE_VERTEX_KNOT 2 9.0 0.0 0.0\n", 1},
      {"short interp line skipped",
       "*SHAPE_VERTEX_KNOT 0 0.0 0.0 0.0\n*SHAPE_VERTEX_INTERP 1 5.0\n*SHAPE_VERTEX_KNOT 2 9.0 0.0 0.0\n", 1},
      {"text in place of a number",
       "*SHAPE_VERTEX_KNOT 0 0.0 0.0 0.0\n*SHAPE_VERTEX_KNOT 1 \"x\" 0.0 0.0\n*SHAPE_VERTEX_KNOT 2 9.0 0.0 0.0\n", 1},
      {"empty line", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PathList paths = ReadShapes(Shape("*SHAPE_LINE 0 {\n" + c.line + "}\n"));
    // A line without usable segments still adds its empty list, so a caller must check the size of
    // each list.
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0].size(), c.segments);
  }
  // Integer coordinates read as 0; a shape without lines adds no list.
  const PathList ints = ReadShapes(Shape(
      "*SHAPE_LINE 0 {\n*SHAPE_VERTEX_KNOT 0 10 0 20\n*SHAPE_VERTEX_KNOT 1 30.0 0.0 0.0\n}\n"));
  ASSERT_EQ(ints.size(), 1u);
  // Knot 0 would land on (410, 280) if its integers were read. With zeros it falls on the origin
  // of the screen mapping.
  EXPECT_FLOAT_EQ(ints[0][0].x0, 400);
  EXPECT_FLOAT_EQ(ints[0][0].y0, 300);
  EXPECT_TRUE(ReadShapes(Shape("*SHAPE_LINECOUNT 0\n")).empty());
}

TEST(PathAseTest, OneInterpolatedPointBendsThroughIt) {
  const PathList paths = ReadShapes(Shape(
      "*SHAPE_LINE 0 {\n*SHAPE_VERTEX_KNOT 0 0.0 0.0 0.0\n*SHAPE_VERTEX_INTERP 1 50.0 0.0 40.0\n"
      "*SHAPE_VERTEX_KNOT 2 100.0 0.0 0.0\n}\n"));
  ASSERT_EQ(paths.at(0).size(), 1u);
  // A single point is met at the middle of the parameter: (400 + 50, 300 - 40).
  const CVector2 mid = Bezier(paths[0][0], 0.5f);
  EXPECT_NEAR(mid.x, 450, 1e-3);
  EXPECT_NEAR(mid.y, 260, 1e-3);
  CBezierPath path;
  path.Build(paths[0]);
  EXPECT_TRUE(path.IsBuilt());
}

}  // namespace
