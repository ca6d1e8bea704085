/*
 * Checks when emitters release particles and with what start values, plus the reader that turns
 * exported shape text into knots. Each test builds an emitter directly from a parameter record and
 * a timing record, then goes in at one of three depths: ParticlesDue asks the clock alone,
 * InitParticle fills a single particle, and Emit does both into an array with a given capacity.
 * The parameter ranges are mostly single values, so random draws affect just the spread of
 * directions and birth places. Where those matter, the test seeds the generator first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/random.h"
#include "particles/emiters.h"
#include "particles/shape_knots.h"
#include "tests/particles/particle_test_util.h"

namespace {

// One row of the clock table. The length of expected sets how many steps are run, so a row must
// list its closing 0 and its -1 to have them checked.
struct ClockCase {
    const char* name;
    float startTime, duration;
    int periodic;
    float rate, dt;
    std::vector<int> expected;  // ParticlesDue per step
};

class EmissionClock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(EmissionClock, ReturnsDueCountsPerStep)
{
    const ClockCase& c = GetParam();
    EmiterTiming timing{c.rate, c.startTime, c.duration, c.periodic, 0.0f, 0.0f};
    CPointEmiter e(FixedParams(), timing, {0.0f, 0.0f}, 0.0f);
    std::vector<int> got;
    for (size_t i = 0; i < c.expected.size(); ++i)
        got.push_back(e.ParticlesDue(c.dt));
    EXPECT_EQ(got, c.expected);
    // A NaN in the carry would not show in the counts of this step but would spoil the following
    // ones, so it is checked separately.
    EXPECT_FALSE(std::isnan(e.Carry()));
}

// The periodic value counts repeats after the first cycle: 0 runs one, 1 runs two, and -1 is
// finished from the first call. A step that takes elapsed past start plus duration returns 0 and
// closes the cycle. In two_cycles, 2 per second times 0.5 gives 1, the next step closes, the pair
// repeats, and then -1 reports the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, EmissionClock,
    ::testing::Values(
        ClockCase{"endless", 0.0f, 10.0f, 0, 4.0f, 0.25f, {1, 1, 1, 1, 1, 1}},
        // Delay of 1, emission until elapsed passes 3, one update closing the cycle, then done.
        ClockCase{"delayed_single", 1.0f, 2.0f, 0, 2.0f, 0.5f, {0, 1, 1, 1, 1, 1, 0, -1, -1}},
        ClockCase{"two_cycles", 0.0f, 0.5f, 1, 2.0f, 0.5f, {1, 0, 1, 0, -1}},
        // A missing duration closes every cycle at once.
        ClockCase{"no_duration", 0.0f, 0.0f, 0, 8.0f, 0.25f, {0, -1}},
        // A zero or negative rate makes nothing, without touching the carry.
        ClockCase{"zero_rate", 0.0f, 10.0f, 0, 0.0f, 0.5f, {0, 0, 0}},
        ClockCase{"negative_rate", 0.0f, 10.0f, 0, -5.0f, 0.5f, {0, 0, 0}},
        ClockCase{"negative_periodic", 0.0f, 10.0f, -1, 4.0f, 0.25f, {-1, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

// The fraction left from each step has to be carried into the next. Cutting each product down on
// its own would give 0 + 6 + 1 + 4 + 9 + 2 + 6 = 28, which the tolerance of 1 around 30 rejects.
TEST(EmissionClock, RateHoldsOverUnevenSteps)
{
    EmiterTiming timing{30.0f, 0.0f, 10.0f, 0, 0.0f, 0.0f};
    CPointEmiter e(FixedParams(), timing, {0.0f, 0.0f}, 0.0f);
    const float steps[] = {0.013f, 0.2f, 0.05f, 0.137f, 0.3f, 0.09f, 0.21f};  // sums to 1
    int total = 0;
    for (float dt : steps)
        total += e.ParticlesDue(dt);
    EXPECT_NEAR(total, 30, 1);
}

// The product 3e38 * 100 is beyond the float range, so it has to be limited before it becomes an
// int. Emit then has to stop at the capacity of 50.
TEST(EmissionClock, HugeRateStaysAnInt)
{
    EmiterTiming timing{3.0e38f, 0.0f, 10.0f, 0, 0.0f, 0.0f};
    CPointEmiter e(FixedParams(), timing, {0.0f, 0.0f}, 0.0f);
    const int due = e.ParticlesDue(100.0f);
    EXPECT_GT(due, 0);
    Particle slots[50];
    EXPECT_EQ(e.Emit(1.0f, 0.0f, slots, 50), 50);
}

// Particles that find no room are dropped, not owed. The first call has 4 * 0.5 = 2 due and no
// slots; the second makes 2 again rather than 4, and the carry stays 0 in between.
TEST(Emit, CapacityZeroStillUsesTheClock)
{
    EmiterTiming timing{4.0f, 0.0f, 10.0f, 0, 0.0f, 0.0f};
    CPointEmiter e(FixedParams(), timing, {0.0f, 0.0f}, 0.0f);
    Particle slots[4];
    EXPECT_EQ(e.Emit(0.5f, 0.0f, slots, 0), 0);
    EXPECT_FLOAT_EQ(e.Carry(), 0.0f);
    EXPECT_EQ(e.Emit(0.5f, 0.0f, slots, 4), 2);
}

TEST(InitParticle, StartValuesFromTheParameters)
{
    SeedGameRand(7);
    ParticleParams params = FixedParams(5.0f, 3.0f);
    params.phase = 2.0f;
    params.textureOffset = 32;
    params.rotate = 0;
    params.degsecLow = params.degsecHigh = 90.0f;
    EmiterTiming timing{1.0f, 0.0f, 10.0f, 0, 3.0f, -4.0f};
    CPointEmiter e(params, timing, {-1.0f, 0.0f}, 0.0f);
    e.SetPosition(100.0f, 200.0f);
    Particle p;
    ASSERT_TRUE(e.InitParticle(p, 0.0f, 100.0f, 200.0f));
    // The birth place is the position handed in plus the timing's offset: 100 + 3 and 200 - 4.
    EXPECT_FLOAT_EQ(p.x, 103.0f);
    EXPECT_FLOAT_EQ(p.y, 196.0f);
    // Colour runs in two stages that meet in the middle colour: the first goes from begin to
    // middle, the second from middle to end. The channels picked here differ between the three
    // colours, so a mix-up shows.
    EXPECT_FLOAT_EQ(p.firstFrom.r, 1.0f);
    EXPECT_FLOAT_EQ(p.firstTo.g, 1.0f);
    EXPECT_FLOAT_EQ(p.secondFrom.a, 0.5f);
    EXPECT_FLOAT_EQ(p.secondTo.b, 1.0f);
    EXPECT_FLOAT_EQ(p.lifetime, 3.0f);
    EXPECT_FLOAT_EQ(p.weight, 1.0f);
    EXPECT_FLOAT_EQ(p.initialWeight, 1.0f);
    EXPECT_FLOAT_EQ(p.phase, 2.0f);
    EXPECT_EQ(p.textureOffset, 32);
    EXPECT_FLOAT_EQ(p.cellWidth, 16.0f);
    EXPECT_FLOAT_EQ(p.cellHeight, 8.0f);
    EXPECT_FLOAT_EQ(p.scale, 1.0f);
    EXPECT_FLOAT_EQ(p.degreesPerSecond, 90.0f);
    EXPECT_EQ(p.rotate, 0);
    EXPECT_EQ(p.alive, 1);
    EXPECT_EQ(p.mask, 1);
    EXPECT_FLOAT_EQ(p.age, 0.0f);
}

TEST(InitParticle, ColoursOfTheParametersAreClamped)
{
    ParticleParams params = FixedParams();
    // Each channel is limited to 0..1 on its own: 2 becomes 1, -1 becomes 0, 0.5 stays and 7
    // becomes 1.
    params.beginLow = params.beginHigh = {2.0f, -1.0f, 0.5f, 7.0f};
    CPointEmiter e(params, EmiterTiming{}, {0.0f, 0.0f}, 0.0f);
    Particle p;
    e.InitParticle(p, 0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(p.firstFrom.r, 1.0f);
    EXPECT_FLOAT_EQ(p.firstFrom.g, 0.0f);
    EXPECT_FLOAT_EQ(p.firstFrom.b, 0.5f);
    EXPECT_FLOAT_EQ(p.firstFrom.a, 1.0f);
}

// Stored direction is the negated description direction, as the reader gives it.
struct FanCase {
    float storedX, storedY, spread;
    float minAngle, maxAngle;  // degrees of atan2(-vy, vx): 0 right, 90 up the screen
};

class PointFan : public ::testing::TestWithParam<FanCase> {};

// The fan opens from the description direction to one side and is not centred on it: a spread of
// 90 around "right" covers 0 to 90 degrees, not -45 to 45. The speed must stay 10 at any angle.
// Screen y grows downwards, hence the negated vy in the angle.
TEST_P(PointFan, VelocitiesStayInTheFan)
{
    const FanCase& c = GetParam();
    SeedGameRand(3);
    CPointEmiter e(FixedParams(10.0f), EmiterTiming{}, {c.storedX, c.storedY}, c.spread);
    for (int i = 0; i < 200; ++i) {
        Particle p;
        e.InitParticle(p, 0.0f, 0.0f, 0.0f);
        EXPECT_NEAR(std::hypot(p.vx, p.vy), 10.0f, 1e-3f);
        const float deg = std::atan2(-p.vy, p.vx) * 180.0f / 3.14159265f;
        EXPECT_GE(deg, c.minAngle - 0.01f);
        EXPECT_LE(deg, c.maxAngle + 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PointFan,
                         ::testing::Values(FanCase{-1.0f, 0.0f, 0.0f, 0.0f, 0.0f},     // exactly right
                                           FanCase{-1.0f, 0.0f, 90.0f, 0.0f, 90.0f},   // right to up
                                           FanCase{0.0f, 1.0f, 0.0f, 90.0f, 90.0f}));  // (0,-1) up

// The angle is taken as atan2(x, y) of the stored vector, with x first, so (-1, 0) gives minus a
// quarter turn.
TEST(PointEmiter, RotationFacesTheStoredDirection)
{
    CPointEmiter e(FixedParams(), EmiterTiming{}, {-1.0f, 0.0f}, 0.0f);
    Particle p;
    e.InitParticle(p, 0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(p.rotation, std::atan2(-1.0f, 0.0f));
}

TEST(CircleEmiter, WithoutDirectionRunsFromTheRimToTheCentre)
{
    SeedGameRand(11);
    EmiterTiming timing{100.0f, 0.0f, 10.0f, 0, 0.0f, 0.0f};
    CCircleEmiter e(FixedParams(10.0f), timing, 50.0f, {0.0f, 0.0f});
    e.SetPosition(400.0f, 300.0f);
    Particle slots[50];
    const int n = e.Emit(0.2f, 0.0f, slots, 50);
    ASSERT_EQ(n, 20);
    for (int i = 0; i < n; ++i) {
        const Particle& p = slots[i];
        EXPECT_NEAR(std::hypot(p.x - 400.0f, p.y - 300.0f), 50.0f, 1e-3f);
        // Velocity points at the centre.
        const float toX = 400.0f - p.x, toY = 300.0f - p.y;
        // A zero cross product puts the velocity on the line through the centre, and the positive
        // dot product below rules out the outward direction.
        EXPECT_NEAR(p.vx * toY - p.vy * toX, 0.0f, 1e-2f);
        EXPECT_GT(p.vx * toX + p.vy * toY, 0.0f);
    }
}

TEST(FillCircleEmiter, BornInsideTheDisc)
{
    SeedGameRand(5);
    EmiterTiming timing{100.0f, 0.0f, 10.0f, 0, 0.0f, 0.0f};
    CFillCircleEmiter e(FixedParams(10.0f), timing, 30.0f, {0.0f, 0.0f});
    e.SetPosition(10.0f, 20.0f);
    Particle slots[50];
    const int n = e.Emit(0.5f, 0.0f, slots, 50);
    ASSERT_EQ(n, 50);
    for (int i = 0; i < n; ++i)
        EXPECT_LE(std::hypot(slots[i].x - 10.0f, slots[i].y - 20.0f), 30.0f + 1e-3f);
}

// With radius 0 the birth place is the centre itself, so the vector towards the centre has no
// length. The velocity must come out as 0 instead of a division by zero, even though the speed is
// 10.
TEST(FillCircleEmiter, BornAtTheCentreWithoutDirectionStandsStill)
{
    EmiterTiming timing{100.0f, 0.0f, 10.0f, 0, 0.0f, 0.0f};
    CFillCircleEmiter e(FixedParams(10.0f), timing, 0.0f, {0.0f, 0.0f});
    Particle slots[5];
    ASSERT_EQ(e.Emit(0.05f, 0.0f, slots, 5), 5);
    EXPECT_FLOAT_EQ(slots[0].vx, 0.0f);
    EXPECT_FLOAT_EQ(slots[0].vy, 0.0f);
}

// The line starts at the given position and runs its length of 100 along the angle, so at 90
// degrees x stays 200 and y covers 100 to 200. Flight direction is separate from the line's angle:
// the stored (-1, 0) sends particles to the right.
TEST(LineEmiter, Angle90PlacesParticlesDownTheScreen)
{
    SeedGameRand(9);
    CLineEmiter e(FixedParams(), EmiterTiming{}, 90.0f, 100.0f, 0.0f, {-1.0f, 0.0f});
    for (int i = 0; i < 100; ++i) {
        Particle p;
        e.InitParticle(p, 0.0f, 200.0f, 100.0f);
        EXPECT_NEAR(p.x, 200.0f, 1e-3f);
        EXPECT_GE(p.y, 100.0f - 1e-3f);
        EXPECT_LE(p.y, 200.0f + 1e-3f);
        EXPECT_FLOAT_EQ(p.rotation, 0.0f);
        EXPECT_NEAR(p.vx, 10.0f, 1e-3f);
    }
}

TEST(PolyLineEmiter, BornExactlyOnTheKnots)
{
    SeedGameRand(2);
    const std::vector<ParticleVec2> knots = {{0.0f, 0.0f}, {10.0f, 5.0f}, {-3.0f, 8.0f}};
    EmiterTiming timing{100.0f, 0.0f, 10.0f, 0, 0.0f, 0.0f};
    CPolyLineEmiter e(FixedParams(), timing, "", knots);
    e.SetPosition(100.0f, 100.0f);
    Particle slots[50];
    const int n = e.Emit(0.5f, 0.0f, slots, 50);
    ASSERT_EQ(n, 50);
    // Exact comparison works because these sums of small whole numbers have no rounding in float.
    // A total of 50 means no particle lies between knots, and a product above 0 means each knot
    // was used.
    int onKnot[3] = {};
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k)
            if (slots[i].x == 100.0f + knots[k].x && slots[i].y == 100.0f + knots[k].y)
                ++onKnot[k];
    EXPECT_EQ(onKnot[0] + onKnot[1] + onKnot[2], 50);
    EXPECT_GT(onKnot[0] * onKnot[1] * onKnot[2], 0);
}

// Having no knots must not stop the clock, or the emitter would never report its end. The steps
// reach 0.25, then 0.75, which passes the duration of 0.5 and closes the cycle, and the third call
// returns -1.
TEST(PolyLineEmiter, WithoutKnotsMakesNothingButFinishes)
{
    EmiterTiming timing{100.0f, 0.0f, 0.5f, 0, 0.0f, 0.0f};
    CPolyLineEmiter e(FixedParams(), timing, "", {});
    Particle slots[50];
    EXPECT_EQ(e.Emit(0.25f, 0.0f, slots, 50), 0);
    EXPECT_EQ(e.Emit(0.5f, 0.0f, slots, 50), 0);
    EXPECT_EQ(e.Emit(0.25f, 0.0f, slots, 50), -1);
}

// The original is moved and run past its start delay first, so that a clone copying its clock or
// position would be noticed. Timing, offsets and parameters do carry over, as does the concrete
// type.
TEST(EmiterClone, SameSettingsFreshClock)
{
    EmiterTiming timing{4.0f, 1.0f, 2.0f, 3, 5.0f, 6.0f};
    CLineEmiter e(FixedParams(), timing, 30.0f, 40.0f, 50.0f, {1.0f, 2.0f});
    e.SetPosition(7.0f, 8.0f);
    e.ParticlesDue(1.3f);
    auto clone = e.Clone();
    EXPECT_FLOAT_EQ(clone->Elapsed(), 0.0f);
    EXPECT_FLOAT_EQ(clone->Carry(), 0.0f);
    EXPECT_FLOAT_EQ(clone->PositionX(), 0.0f);
    EXPECT_FLOAT_EQ(clone->Timing().startTime, 1.0f);
    EXPECT_EQ(clone->Timing().periodic, 3);
    EXPECT_FLOAT_EQ(clone->Timing().offsetY, 6.0f);
    EXPECT_FLOAT_EQ(clone->Params().sizeX, 16.0f);
    EXPECT_NE(dynamic_cast<CLineEmiter*>(clone.get()), nullptr);
}

// A knot line holds an index and three coordinates. The first coordinate becomes x and the negated
// third becomes y, while the second is ignored: "1.5 0.0 -2.0" gives (1.5, 2). Two knots from the
// first object and one from the second make 3.
TEST(ShapeKnots, ReadsKnotsOfLinesOfShapeObjects)
{
    const char* text =
        "*3DSMAX_ASCIIEXPORT 200\n"
        "*SHAPEOBJECT {\n"
        "  *NODE_NAME \"Line01\"\n"
        "  *NODE_TM { *TM_ROW0 1 0 0 }\n"
        "  *SHAPE_LINECOUNT 1\n"
        "  *SHAPE_LINE 0 {\n"
        "    *SHAPE_VERTEXCOUNT 3\n"
        "    *SHAPE_VERTEX_KNOT 0 1.5 0.0 -2.0\n"
        "    *SHAPE_VERTEX_KNOT 1 3.0 9.0 4.0\n"
        "    *SHAPE_VERTEX_KNOT 2 7.0\n"  // too few values: passed over
        "  }\n"
        "}\n"
        "*SHAPE_VERTEX_KNOT 0 100 100 100\n"  // outside any line: not a knot
        "*SHAPEOBJECT { *SHAPE_LINE 0 { *SHAPE_VERTEX_KNOT 0 -1 0 1 } }\n";
    const auto knots = ParseShapeKnots(text);
    ASSERT_EQ(knots.size(), 3u);
    EXPECT_FLOAT_EQ(knots[0].x, 1.5f);
    EXPECT_FLOAT_EQ(knots[0].y, 2.0f);
    EXPECT_FLOAT_EQ(knots[1].y, -4.0f);
    EXPECT_FLOAT_EQ(knots[2].x, -1.0f);
    // Surplus closing braces must neither crash the reader nor yield knots.
    EXPECT_TRUE(ParseShapeKnots("*SHAPEOBJECT { *SHAPE_LINE { } } } } {").empty());
}

}  // namespace
