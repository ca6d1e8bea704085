// Fish swarms: how many, where they swim, stop, start over, turn and animate.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/object_factory.h"
#include "engine/random.h"
#include "level/scene/fish.h"
#include "particles/particle_system.h"
#include "tests/level/scene_fixture.h"

namespace scene_test {
namespace {

// Builds small path files in memory, makes fish swarms from them and checks their movement against
// numbers worked out by hand. Knot lists become file text in ShapeFile, and Swarm stores that
// text, creates the CFish and calls Init. Settle must then run before timed steps, so that the
// clocks start from 0. Tests that predict random values seed the generator, draw the same numbers
// in the same order and seed again, so they depend on the order of the swarm's own draws.
struct Knot {
    float x, y;       // screen
    float pause = 0;  // seconds: the file's Y is pause x 10
};

// A shape file of one SHAPEOBJECT with a line per knot list.
std::string ShapeFile(const std::vector<std::vector<Knot>>& lines)
{
    std::string out = "*3DSMAX_ASCIIEXPORT\t200\n*SHAPEOBJECT {\n";
    char buf[160];
    for (const std::vector<Knot>& line : lines) {
        out += "\t*SHAPE_LINE 0 {\n";
        // Knot numbers start again at 0 for each line.
        int i = 0;
        for (const Knot& k : line) {
            // Screen positions become file positions around the centre of an 800x600 screen with
            // the vertical axis pointing up. The knot 100, 50 is written as -300, 0, 250, with ten
            // times the pause in the middle column.
            std::snprintf(buf, sizeof buf, "\t\t*SHAPE_VERTEX_KNOT %d\t%.4f\t%.4f\t%.4f\n", i++, k.x - 400.0f,
                          k.pause * 10.0f, 300.0f - k.y);
            out += buf;
        }
        out += "\t}\n";
    }
    return out + "}\n";
}

// n straight lines from x 100 to 300, line i at y 50 + 40 i.
std::vector<std::vector<Knot>> Lines(int n)
{
    std::vector<std::vector<Knot>> lines;
    for (int i = 0; i < n; ++i)
        lines.push_back({{100, 50.0f + 40 * i}, {300, 50.0f + 40 * i}});
    return lines;
}

class FishTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        pictures["Graphics\\fish.tga"] = SolidTga(32, 64, 0xFFFFFFFF);  // 4 frames of 32 x 16
        effects["Levels\\bubbles.prs"] = EndlessEffect();
    }

    // The description is a copy, so the defaults filled in here do not reach the caller. The path
    // file has to be stored before Init, which reads it.
    CFish* Swarm(const std::vector<std::vector<Knot>>& lines, CFishDesc desc)
    {
        UseData({{"Levels/fish.ase", ShapeFile(lines)}});
        auto* fish = dynamic_cast<CFish*>(scene.CreateObject(12, kTypeFish));
        EXPECT_NE(fish, nullptr);
        desc.pathFile = "Levels\\fish.ase";
        if (desc.picture.empty())
            desc.picture = "Graphics\\fish.tga";
        if (desc.effect.empty())
            desc.effect = CFish::kNoEffect;
        fish->Init(desc);
        return fish;
    }

    static CFishDesc Desc(float countMin, float countMax, float speed = 60, int rand = 0, int type = 0)
    {
        CFishDesc d;
        d.countMin = countMin;
        d.countMax = countMax;
        // Equal limits fix the speed, and likewise the scale, so a test can work out distances
        // from time.
        d.speedMin = d.speedMax = speed;
        d.scaleMin = d.scaleMax = 100;
        d.sizeX = 32;
        d.sizeY = 16;
        d.rand = rand;
        d.type = type;
        return d;
    }

    // First filing, then the first update (which adds nothing to the clocks).
    void Settle()
    {
        Step(0.0f);
        Step(0.0f);
    }
};

TEST_F(FishTest, OneFishAtMostPerPath)
{
    struct Row {
        float min, max;
        int paths;
        size_t fish;
    };
    // The count is cut down to a whole number and capped by the paths: 0.5 to 0.9 gives 0 fish,
    // and 1e30 on 3 paths gives 3.
    for (const Row& r : {Row{3, 3, 5, 3}, Row{3, 3, 2, 2}, Row{0.5f, 0.9f, 4, 0}, Row{1e30f, 1e30f, 3, 3}}) {
        CFish* fish = Swarm(Lines(r.paths), Desc(r.min, r.max));
        EXPECT_EQ(fish->Fish().size(), r.fish) << r.min << " " << r.paths;
        EXPECT_EQ(fish->PathCount(), static_cast<size_t>(r.paths));
        scene.DeleteAllObjects();
    }
    // No path file: Init says so and the swarm has no fish.
    auto* lost = dynamic_cast<CFish*>(scene.CreateObject(12, kTypeFish));
    CFishDesc d = Desc(3, 3);
    d.pathFile = "Levels\\none.ase";
    EXPECT_EQ(lost->Init(d), 0);
    EXPECT_TRUE(lost->Fish().empty());
}

TEST_F(FishTest, RandomDrawsFollowTheirOrder)
{
    // Count, then per fish: path, start distance (only with rand), speed, scale.
    auto unit = [] { return GameRand() / 32767.0f; };
    for (int rand : {1, 0}) {
        SCOPED_TRACE("rand " + std::to_string(rand));
        CFishDesc d = Desc(2, 3, 0, rand);
        d.speedMin = 10, d.speedMax = 90;
        d.scaleMin = 50, d.scaleMax = 150;
        SeedGameRand(1234);
        CFish* fish = Swarm(Lines(4), d);
        // Starts the sequence again, so the draws below repeat the ones the swarm made.
        SeedGameRand(1234);
        // 2 + unit() stays below 3 unless the draw is exactly 1, so cutting it down nearly always
        // gives 2.
        const size_t count = static_cast<size_t>(2 + unit() * (3 - 2));
        ASSERT_EQ(fish->Fish().size(), count);
        for (const FishRecord& f : fish->Fish()) {
            const int path = GameRand() % 4;
            // With rand 0 the call is not made at all. An extra draw here would shift every value
            // after it.
            const float start = rand ? 200.0f * unit() : 0.0f;
            // Speed has to be drawn before scale; swapping the two would compare the wrong
            // numbers.
            const float speed = 10 + unit() * 80, scale = 50 + unit() * 100;
            EXPECT_NEAR(f.path->PointAt(0).y, 50.0f + 40 * path, 0.01f);
            EXPECT_NEAR(f.distance, start, 0.5f);
            EXPECT_NEAR(f.speed, speed, 1e-3f);
            EXPECT_NEAR(f.scale, scale, 1e-3f);
        }
        scene.DeleteAllObjects();
    }
}

TEST_F(FishTest, StandsAtAMarkedKnotButNotInItsStartSegment)
{
    // The first segment carries a pause too: a fish starting in it does not stop there.
    CFish* fish = Swarm({{{100, 100, 2.5f}, {160, 100, 2.5f}, {400, 100}}}, Desc(1, 1, 60));
    // The first segment is 60 pixels long, so at 60 pixels a second the fish reaches the second
    // knot after 1 second.
    Settle();
    const float dt = 1.0f / 60.0f;
    float time = 0, stoodFrom = -1, stoodTo = -1, last = fish->Fish()[0].distance;
    EXPECT_EQ(last, 0.0f);
    // Six seconds cover the stop but not the end of the path: 1 second of swimming, 2.4 standing
    // and 2.6 more swimming reach about 216 of 300 pixels.
    while (time < 6.0f) {
        Step(dt);
        time += dt;
        const float d = fish->Fish()[0].distance;
        // An unchanged distance marks the start of the stop, and the first change after it marks
        // the end. Both are accurate to one step of 1/60 second.
        if (d == last && stoodFrom < 0)
            stoodFrom = time;
        if (d != last && stoodFrom >= 0 && stoodTo < 0)
            stoodTo = time;
        last = d;
    }
    ASSERT_GE(stoodFrom, 0.0f);
    // Through the first segment at 60 px/s, then 2.5 - 0.1 seconds standing.
    EXPECT_NEAR(stoodFrom, 1.0f, 0.05f);
    EXPECT_NEAR(stoodTo - stoodFrom, 2.4f, 0.05f);
}

TEST_F(FishTest, PastItsEndAFishLeavesTheScreenThenTakesANewPath)
{
    CFishDesc d = Desc(1, 1, 600);
    d.speedMax = 900;
    d.scaleMin = 50, d.scaleMax = 150;
    CFish* fish = Swarm(Lines(3), d);
    Settle();
    // The new path draws path, speed and scale. The swarm is updated alone from here: the
    // scene's own update draws numbers too.
    SeedGameRand(77);
    // Works out the fish's next choice in advance. These three draws must match the order path,
    // speed, scale.
    const int next = GameRand() % 3;
    const float speed = 600 + GameRand() / 32767.0f * 300, scale = 50 + GameRand() / 32767.0f * 100;
    SeedGameRand(77);
    auto update = [&] {
        // The scene is bypassed, so the time has to be moved on by hand before each update.
        frame.gameTime += 1.0f / 60.0f;
        fish->Update(&frame);
    };
    // The fish also starts at distance 0, so it must first move off before a return to 0 can mean
    // a new path. Both loops are capped at 100 updates; at 10 to 15 pixels each, 200 pixels take
    // at most about 20.
    for (int i = 0; i < 100 && fish->Fish()[0].distance < 1e-6f; ++i)
        update();  // leaves the start
    for (int i = 0; i < 100 && fish->Fish()[0].distance != 0.0f; ++i)
        update();
    const FishRecord& f = fish->Fish()[0];
    EXPECT_EQ(f.distance, 0.0f);
    // On the update that picks the new path the fish waits off the screen at -100, -100; the next
    // update puts it on the path.
    EXPECT_EQ(f.x, -100.0f);
    EXPECT_EQ(f.y, -100.0f);
    EXPECT_NEAR(f.path->PointAt(0).y, 50.0f + 40 * next, 0.01f);
    EXPECT_NEAR(f.speed, speed, 1e-3f);
    EXPECT_NEAR(f.scale, scale, 1e-3f);
    update();
    EXPECT_NEAR(fish->Fish()[0].y, 50.0f + 40 * next, 0.01f);
}

TEST_F(FishTest, BubblesFollowTheirFish)
{
    CFishDesc d = Desc(2, 2, 60);
    d.effect = "Levels\\bubbles.prs";
    CFish* fish = Swarm(Lines(2), d);
    Settle();
    Step(0.5f);
    for (const FishRecord& f : fish->Fish()) {
        // Each fish has its own effect, held through a checked handle, and it must sit on the
        // swarm's layer and at the fish's position.
        CParticleSystem* bubbles = f.effect.Get();
        ASSERT_NE(bubbles, nullptr);
        EXPECT_EQ(bubbles->layer, fish->layer);
        EXPECT_NEAR(bubbles->Simulation().OriginX(), f.x, 0.01f);
        EXPECT_NEAR(bubbles->Simulation().OriginY(), f.y, 0.01f);
    }
}

TEST_F(FishTest, TurnsAndMirrorsByTypeAndDirection)
{
    struct Row {
        int type;
        bool rightward;
        float angle, sx, sy;
    };
    // Rightward along +x: the tangent is (1, 0); leftward (-1, 0).
    const float pi = 3.14159265f;
    // Leftward fish are drawn as they are. Rightward, type 0 flips vertically and then turns by
    // half, which takes x, y to -x, y: the same mirror image that type 1 gets from a scale of -1.
    // Type 2 only turns, so it ends upside down.
    const Row rows[] = {
        {0, true, pi, 1, -1}, {0, false, 0, 1, 1},   {1, true, 0, -1, 1},
        {1, false, 0, 1, 1},  {2, true, pi, 1, 1},   {2, false, 0, 1, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("type " + std::to_string(r.type) + (r.rightward ? " right" : " left"));
        const std::vector<std::vector<Knot>> line = {r.rightward ? std::vector<Knot>{{100, 200}, {300, 200}}
                                                                 : std::vector<Knot>{{300, 200}, {100, 200}}};
        CFish* fish = Swarm(line, Desc(1, 1, 0, 0, r.type));
        Settle();
        const std::vector<RecordedDraw> draws = DrawScene();
        ASSERT_EQ(draws.size(), 1u);
        // Scale, turn and move apply in this order, left to right. The y is negated because the
        // world axis points up while fish positions count downwards.
        const Matrix4 want = Matrix4::Scaling(r.sx, r.sy, 1) * Matrix4::RotationZ(r.angle) *
                             Matrix4::Translation(fish->Fish()[0].x, -fish->Fish()[0].y, 0);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                EXPECT_NEAR(draws[0].state.world.m[i][j], want.m[i][j], 1e-4f) << i << "," << j;
        scene.DeleteAllObjects();
    }
}

TEST_F(FishTest, AnimatesAtThirtyFramesASecondAndNeedsAFrame)
{
    CFish* fish = Swarm(Lines(1), Desc(1, 1, 10));
    Settle();
    std::vector<int> frames;
    for (int i = 1; i <= 9; ++i) {
        Step(1.0f / 60.0f);
        // A frame lasts two steps, so the odd steps fall in its middle, away from rounding at the
        // change. Steps 1, 3, 5, 7 and 9 are 0.5 to 4.5 frames in, giving 0, 1, 2, 3 and, after
        // four frames, 0 again.
        if (i % 2 == 1)
            frames.push_back(fish->Fish()[0].frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 0}));
    ASSERT_EQ(DrawScene().size(), 1u);
    EXPECT_EQ(DrawScene()[0].vertices[0].v, 0.25f);  // frame 0: rows 0..16 of 64
    scene.DeleteAllObjects();

    // Frames taller than the picture, or of no height: nothing to show, nothing drawn.
    for (float height : {80.0f, 0.0f, -16.0f}) {
        // None of these heights yields a whole frame from the 64-pixel picture. The fish still
        // exists, but its frame number stays 0 and nothing is drawn.
        SCOPED_TRACE(height);
        CFishDesc odd = Desc(1, 1, 10);
        odd.sizeY = height;
        CFish* none = Swarm(Lines(1), odd);
        Settle();
        Step(0.1f);
        EXPECT_EQ(none->FrameCount(), 0);
        EXPECT_EQ(none->Fish().at(0).frame, 0);
        EXPECT_TRUE(DrawScene().empty());
        scene.DeleteAllObjects();
    }
}

}  // namespace
}  // namespace scene_test
