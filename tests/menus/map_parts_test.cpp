// The world map's parts without the game: the coin's frames, the camera's start and the path
// file's reader on good and bad files.
#include <gtest/gtest.h>

#include <string>

#include "data/text_file.h"
#include "engine/object_factory.h"
#include "menus/map/map_mode.h"
#include "menus/map/map_path.h"
#include "menus/map/map_sign.h"
#include "tests/menus/menu_scene.h"

namespace {

// Checks the map's signs, camera start and path reader without starting the game. The sign tests
// create a CMapSign in the scene inherited from MenuScene, place it with MakeSign, and let
// UpdateAt set its clock and run one update, so each picture cell follows from a chosen time. The
// camera and path tests need no scene: they call the functions directly, with path files written
// as text in the test.
class MapSignTest : public MenuScene {
protected:
    // The factory returns a general object, hence the cast; Init then sets place, goal kind and
    // current flag before the first update.
    CMapSign* MakeSign(int goal, int current)
    {
        auto* sign = dynamic_cast<CMapSign*>(scene.CreateObject(12, kTypeMapSign));
        EXPECT_NE(sign, nullptr);
        sign->Init(120.0f, 80.0f, goal, current);
        return sign;
    }
    // One update at the given local time (the first update of a sign adds no time).
    void UpdateAt(CMapSign& sign, float seconds)
    {
        sign.localClock = seconds;
        sign.Update(&frame);
    }
};

}  // namespace

TEST_F(MapSignTest, CurrentSignSpinsTheCoinOfItsGoalKindOncePerHalfSecond)
{
    struct Case {
        float seconds;
        int frame;
    };
    CMapSign* sign = MakeSign(2, 1);
    EXPECT_EQ(sign->posX, 120.0f);
    EXPECT_EQ(sign->posY, 80.0f);
    // Thirty frames fill half a second: 0.25 s gives 15, 0.49 s gives 29.4 and so 29, and 0.5 s
    // wraps to 0. 7.75 s is fifteen full turns and 0.25 s more, so 15 again.
    for (const Case& c : {Case{0.0f, 0}, Case{0.25f, 15}, Case{0.49f, 29}, Case{0.5f, 0}, Case{7.75f, 15}}) {
        UpdateAt(*sign, c.seconds);
        EXPECT_EQ(sign->state, c.frame) << c.seconds;
        // The frame picks the row and the goal kind the column: frame 15 of kind 2 is cut from x 2
        // * 35 = 70, y 15 * 32 = 480.
        EXPECT_EQ(sign->sourceY, 32.0f * static_cast<float>(c.frame)) << c.seconds;
        EXPECT_EQ(sign->sourceX, 70.0f) << "column of goal kind 2";
        EXPECT_EQ(sign->width, 35.0f);
        EXPECT_EQ(sign->height, 32.0f);
        EXPECT_FALSE(sign->IsDead());
    }
}

TEST_F(MapSignTest, OtherSignsShowTheRowOfTheirGoalKind)
{
    for (int goal = 0; goal < 4; ++goal) {
        CMapSign* sign = MakeSign(goal, 0);
        // A quarter of a second would show frame 15 on a current sign; here the state must stay 0.
        UpdateAt(*sign, 0.25f);
        EXPECT_EQ(sign->sourceX, 0.0f) << goal;
        EXPECT_EQ(sign->sourceY, 20.0f * static_cast<float>(goal)) << goal;
        EXPECT_EQ(sign->width, 25.0f);
        EXPECT_EQ(sign->height, 20.0f);
        EXPECT_EQ(sign->state, 0);
    }
}

TEST(MapCameraTest, StartPutsTheMarkerAtTheCentreAsFarAsTheMapReaches)
{
    struct Case {
        float markerX, camera;
    };
    // The camera is the marker's x less half a screen, held within 0 to 1600: 900 gives 500, 100
    // would give -300 and becomes 0, 2300 would give 1900 and becomes 1600.
    for (const Case& c : {Case{100, 0}, Case{400, 0}, Case{900, 500}, Case{2000, 1600}, Case{2300, 1600}})
        EXPECT_EQ(CMapMode::StartCameraX(c.markerX), c.camera) << c.markerX;
}

TEST(MapPathTest, FirstShapeLineIsThePathWithKnotsAtWorldPointXMinusZ)
{
    // The second shape line has to be ignored, and so does the middle coordinate of each knot:
    // (10, 5, -20) becomes the world point (10, 20).
    CTextFile file = CTextFile::FromText(R"(*3DSMAX_ASCIIEXPORT 200
*SHAPEOBJECT {
	*SHAPE_LINE 0 {
		*SHAPE_VERTEX_KNOT 0	10.0	5.0	-20.0
		*SHAPE_VERTEX_KNOT 1	110.0	5.0	-20.0
		*SHAPE_VERTEX_KNOT 2	110.0	5.0	-220.0
	}
	*SHAPE_LINE 1 {
		*SHAPE_VERTEX_KNOT 0	900.0	0.0	-50.0
		*SHAPE_VERTEX_KNOT 1	950.0	0.0	-50.0
	}
}
)");
    CBezierPath path;
    ASSERT_TRUE(ReadMapPath(file, path, "test"));
    EXPECT_EQ(path.SegmentCount(), 2);
    struct Case {
        float t, x, y;
    };
    // Whole parameters land on knots, and 9, far past the end, must stay on the last one.
    for (const Case& c : {Case{0, 10, 20}, Case{1, 110, 20}, Case{2, 110, 220}, Case{9, 110, 220}}) {
        const CVector2 p = path.PointAtParameter(c.t);
        EXPECT_NEAR(p.x - 400.0f, c.x, 0.5f) << c.t;
        EXPECT_NEAR(p.y - 300.0f, c.y, 0.5f) << c.t;
    }
}

TEST(MapPathTest, FilesWithoutAUsablePathAreRefused)
{
    struct Case {
        const char* name;
        const char* text;
    };
    // One knot makes no segment, the short knots lack coordinates, and the last text ends before
    // its braces close.
    const Case cases[] = {
        {"empty", ""},
        {"no shape", "*3DSMAX_ASCIIEXPORT 200\n*GEOMOBJECT {\n}\n"},
        {"shape without a line", "*SHAPEOBJECT {\n\t*NODE_NAME \"x\"\n}\n"},
        {"one knot", "*SHAPEOBJECT {\n\t*SHAPE_LINE 0 {\n\t\t*SHAPE_VERTEX_KNOT 0 1.0 0.0 -1.0\n\t}\n}\n"},
        {"short knots", "*SHAPEOBJECT {\n\t*SHAPE_LINE 0 {\n\t\t*SHAPE_VERTEX_KNOT 0 1.0\n\t\t*SHAPE_VERTEX_KNOT 1 2.0\n\t}\n}\n"},
        {"unclosed", "*SHAPEOBJECT {\n\t*SHAPE_LINE 0 {\n\t\t*SHAPE_VERTEX_KNOT 0 1.0 0.0 -1.0\n"},
    };
    for (const Case& c : cases) {
        CTextFile file = CTextFile::FromText(c.text);
        CBezierPath path;
        EXPECT_FALSE(ReadMapPath(file, path, c.name)) << c.name;
        // A refused file must also leave the path unbuilt, so a caller cannot draw from a
        // half-read one.
        EXPECT_FALSE(path.IsBuilt()) << c.name;
    }
    // The overload that takes a file name must report a missing file by the same false result.
    CBezierPath missing;
    EXPECT_FALSE(ReadMapPath("Gonfig\\no_such_map_path.ase", missing));
}
