#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/random.h"
#include "particles/emiters.h"
#include "particles/particle_math.h"
#include "particles/particle_simulation.h"
#include "tests/particles/particle_test_util.h"

namespace {

constexpr float kImage = 64.0f;

// A simulation with one endless point emitter, and its vertex buffer.
struct Sim {
    CParticleSimulation sim;
    std::vector<RenderVertex> vertices = std::vector<RenderVertex>(CParticleSimulation::kVertexCount);

    explicit Sim(float rate, float lifetime = 4.0f, float duration = 10.0f)
    {
        EmiterTiming timing{rate, 0.0f, duration, 0, 0.0f, 0.0f};
        sim.Emitters().push_back(std::make_unique<CPointEmiter>(FixedParams(0.0f, lifetime), timing,
                                                                ParticleVec2{0.0f, 0.0f}, 0.0f));
        sim.SetOrigin(100.0f, 200.0f);
    }
    // One update; true when the system asked to remove itself.
    bool Step(float dt)
    {
        const bool kill = sim.Emit(dt, 0.0f);
        sim.Advance(dt, vertices.data(), kImage, kImage);
        return kill;
    }
    int Alive() const
    {
        int n = 0;
        for (int i = 0; i < sim.LiveCount(); ++i)
            n += sim.Live(i).alive;
        return n;
    }
    bool Parked(int slot) const { return vertices[4 * slot].x == CParticleSimulation::kParkedCoordinate; }
};

TEST(SelfRemoval, WithoutEmittersOnTheSecondUpdate)
{
    CParticleSimulation sim;
    EXPECT_FALSE(sim.Emit(0.1f, 0.0f));
    sim.Advance(0.1f, nullptr, 1.0f, 1.0f);
    EXPECT_TRUE(sim.Emit(0.1f, 0.0f));
}

TEST(SelfRemoval, WaitsForTheLastParticle)
{
    // Emits during 0.5 s at 2 per second, particles live 1 s.
    Sim s(2.0f, 1.0f, 0.5f);
    std::vector<int> kills;
    for (int i = 0; i < 8; ++i)
        kills.push_back(s.Step(0.5f) ? 1 : 0);
    // Update 2 closes the cycle, 3 finds the emitter finished, the particle of update 1 dies in
    // update 4 (age 1.5 > 1), so update 5 is the first after one with none alive.
    EXPECT_EQ(kills, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1}));
}

TEST(SelfRemoval, NotWhileStoppedOrWithoutDieWhenDone)
{
    Sim stopped(2.0f, 0.5f, 0.5f);
    stopped.sim.emitting = 0;
    Sim kept(2.0f, 0.5f, 0.5f);
    kept.sim.Restart(0);
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(stopped.Step(0.5f));
        EXPECT_FALSE(kept.Step(0.5f));
    }
}

TEST(SelfRemoval, FinishStaysThroughRestart)
{
    Sim s(10.0f);
    s.sim.finish = 1;
    s.sim.Restart(1);
    EXPECT_FALSE(s.Step(0.1f));  // no particle yet, but the flag comes from the previous update
    EXPECT_TRUE(s.Step(0.1f));
    EXPECT_EQ(s.sim.LiveCount(), 0);
}

TEST(Slots, CapAt500AndReuseOfDeadSlots)
{
    SeedGameRand(1);
    Sim s(100.0f, 100.0f);  // 50 particles an update of 0.5
    for (int i = 0; i < 12; ++i)
        s.Step(0.5f);
    EXPECT_EQ(s.sim.LiveCount(), 500);
    EXPECT_EQ(s.Alive(), 500);

    // Kill slots 7 and 300: the next update puts two of its new particles there.
    s.sim.Live(7).age = 1000.0f;
    s.sim.Live(300).age = 1000.0f;
    s.Step(0.5f);
    EXPECT_EQ(s.sim.LiveCount(), 500);
    EXPECT_EQ(s.Alive(), 500);
    EXPECT_FLOAT_EQ(s.sim.Live(7).age, 0.0f);
    EXPECT_FLOAT_EQ(s.sim.Live(300).age, 0.0f);
    // The newcomers are parked until the next update.
    EXPECT_TRUE(s.Parked(7));
    EXPECT_TRUE(s.Parked(300));
    s.Step(0.5f);
    EXPECT_FALSE(s.Parked(7));
}

TEST(Slots, SecondEmitterGetsWhatTheFirstLeft)
{
    Sim s(100.0f);
    EmiterTiming timing{100.0f, 0.0f, 10.0f, 0, 0.0f, 0.0f};
    s.sim.Emitters().push_back(
        std::make_unique<CPointEmiter>(FixedParams(), timing, ParticleVec2{0.0f, 0.0f}, 0.0f));
    s.sim.Emit(0.5f, 0.0f);  // the first takes all 50 staging slots
    EXPECT_EQ(s.sim.StagedCount(), 50);
    EXPECT_FLOAT_EQ(s.sim.Emitters()[1]->Elapsed(), 0.5f);  // asked with capacity 0
}

TEST(Visibility, ParkedInTheUpdateOfBirthDrawnFromTheNext)
{
    Sim s(2.0f);
    s.Step(0.5f);
    ASSERT_EQ(s.sim.LiveCount(), 1);
    EXPECT_TRUE(s.Parked(0));
    s.Step(0.5f);
    EXPECT_FALSE(s.Parked(0));
    EXPECT_NEAR(s.vertices[0].x, 100.0f - 8.0f, 1e-4f);
}

TEST(Visibility, AliveWhileAgeEqualsLifetime)
{
    Sim s(2.0f, 1.0f, 0.5f);
    s.Step(0.5f);  // born
    s.Step(0.5f);  // age 0.5
    s.Step(0.5f);  // age 1.0 == lifetime: still drawn
    EXPECT_FALSE(s.Parked(0));
    EXPECT_EQ(s.sim.noLiveParticle, 0);
    s.Step(0.5f);
    EXPECT_TRUE(s.Parked(0));
    EXPECT_EQ(s.sim.Live(0).alive, 0);
}

struct ColorCase {
    float age;
    ParticleColor expected;
};

class ColorInterpolation : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorInterpolation, TwoHalvesOfTheLife)
{
    // Begin red, middle green at half alpha, end blue transparent; lifetime 4.
    Sim s(2.0f, 4.0f);
    s.Step(0.5f);
    s.sim.emitting = 0;
    Particle& p = s.sim.Live(0);
    const float dt = 0.25f;
    p.age = GetParam().age - dt;
    s.sim.Advance(dt, s.vertices.data(), kImage, kImage);
    const ParticleColor c = s.sim.Live(0).color;
    const ParticleColor e = GetParam().expected;
    EXPECT_NEAR(c.r, e.r, 1e-5f);
    EXPECT_NEAR(c.g, e.g, 1e-5f);
    EXPECT_NEAR(c.b, e.b, 1e-5f);
    EXPECT_NEAR(c.a, e.a, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Ages, ColorInterpolation,
                         ::testing::Values(ColorCase{0.25f, {0.875f, 0.125f, 0.0f, 0.9375f}},
                                           ColorCase{2.0f, {0.0f, 1.0f, 0.0f, 0.5f}},
                                           ColorCase{3.0f, {0.0f, 0.5f, 0.5f, 0.25f}},
                                           ColorCase{4.0f, {0.0f, 0.0f, 1.0f, 0.0f}}));

TEST(Rotation, FollowsTheVelocityOrSpins)
{
    CParticleSimulation sim;
    struct Case {
        float vx, vy;
        int rotate, directionFlag;
        float degsec;
        float expected;
    };
    const Case cases[] = {
        {0.0f, -1.0f, 0, 0, 0.0f, 0.0f},              // moving up: unrotated
        {1.0f, 0.0f, 0, 0, 0.0f, 1.5707964f},          // moving right: quarter turn clockwise
        {1.0f, 0.0f, 0, 1, 0.0f, -1.5707964f},         // bottom leads
        {0.0f, 0.0f, 1, 0, 90.0f, 1.5707964f * 0.5f},  // 90 deg/s for 0.5 s
    };
    for (const Case& c : cases) {
        Sim s(2.0f);
        s.Step(0.5f);
        s.sim.emitting = 0;
        Particle& p = s.sim.Live(0);
        p.vx = c.vx;
        p.vy = c.vy;
        p.rotate = c.rotate;
        p.directionFlag = c.directionFlag;
        p.degreesPerSecond = c.degsec;
        p.rotation = 0.0f;
        s.sim.Advance(0.5f, nullptr, kImage, kImage);
        EXPECT_NEAR(s.sim.Live(0).rotation, c.expected, 1e-5f) << c.vx << "," << c.vy;
    }
}

TEST(QuadWriter, CornersRotationAndTextureRow)
{
    Particle p = RestingParticle();
    p.x = 100.0f;
    p.y = 50.0f;
    p.cellWidth = 16.0f;
    p.cellHeight = 8.0f;
    p.scale = 2.0f;
    p.textureOffset = 16;
    p.phase = 2.7f;  // row 2
    p.color = {1.0f, 0.5f, 0.0f, 1.0f};
    RenderVertex q[4];
    WriteParticleQuad(q, p, 64.0f, 32.0f);
    // Unrotated: 32 x 16 pixels centred on (100, -50) in vertex space.
    const float expected[4][2] = {{84.0f, -58.0f}, {116.0f, -58.0f}, {116.0f, -42.0f}, {84.0f, -42.0f}};
    const float uv[4][2] = {{16.0f / 64, 24.0f / 32}, {32.0f / 64, 24.0f / 32}, {32.0f / 64, 16.0f / 32}, {16.0f / 64, 16.0f / 32}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(q[k].x, expected[k][0]) << k;
        EXPECT_FLOAT_EQ(q[k].y, expected[k][1]) << k;
        EXPECT_FLOAT_EQ(q[k].z, -100.0f);
        EXPECT_FLOAT_EQ(q[k].u, uv[k][0]) << k;
        EXPECT_FLOAT_EQ(q[k].v, uv[k][1]) << k;
        EXPECT_EQ(q[k].color, 0xFFFF8000u);
    }

    // A quarter turn clockwise on screen: the top left corner (3) goes to the top right.
    p.rotation = 1.5707964f;
    WriteParticleQuad(q, p, 64.0f, 32.0f);
    EXPECT_NEAR(q[3].x, 108.0f, 1e-4f);
    EXPECT_NEAR(q[3].y, -34.0f, 1e-4f);
    EXPECT_NEAR(q[0].x, 92.0f, 1e-4f);
    EXPECT_NEAR(q[0].y, -34.0f, 1e-4f);

    p.alive = 0;
    WriteParticleQuad(q, p, 64.0f, 32.0f);
    EXPECT_FLOAT_EQ(q[2].x, -1000.0f);
    EXPECT_FLOAT_EQ(q[2].y, -1000.0f);
}

TEST(QuadWriter, ColourBytesRoundToNearest)
{
    const std::pair<float, uint32_t> cases[] = {{1.0f, 255}, {1.5f, 255}, {0.5f, 128}, {0.0f, 0},
                                                {-2.0f, 0},  {0.2f, 51},  {NAN, 0},     {INFINITY, 255}};
    for (const auto& [value, byte] : cases)
        EXPECT_EQ(ColorByte(value), byte) << value;
    EXPECT_EQ(PackColor({0.0f, 0.5f, 1.0f, 0.2f}), 0x330080FFu);
}

TEST(QuadWriter, BrokenValuesStayDefined)
{
    Particle p = RestingParticle();
    p.phase = NAN;
    p.color = {NAN, INFINITY, -INFINITY, NAN};
    p.cellWidth = 4.0f;
    p.cellHeight = 4.0f;
    RenderVertex q[4];
    WriteParticleQuad(q, p, 0.0f, 0.0f);
    EXPECT_EQ(q[0].color, 0x0000FF00u);
    EXPECT_FLOAT_EQ(q[0].v, 4.0f);
    p.phase = 1e30f;
    WriteParticleQuad(q, p, 8.0f, 8.0f);
    EXPECT_TRUE(std::isfinite(q[3].v));
}

TEST(QuadIndices, TwoTrianglesAQuad)
{
    std::vector<uint16_t> indices(CParticleSimulation::kIndexCount);
    FillQuadIndices(indices.data());
    EXPECT_EQ(std::vector<uint16_t>(indices.begin(), indices.begin() + 12),
              (std::vector<uint16_t>{2, 1, 3, 0, 3, 1, 6, 5, 7, 4, 7, 5}));
    EXPECT_EQ(indices.back(), 4 * 499 + 1);
}

TEST(Origin, MovesWhereNewParticlesAreBorn)
{
    Sim s(2.0f);
    s.Step(0.5f);
    s.sim.SetOrigin(300.0f, 300.0f);
    s.Step(0.5f);
    EXPECT_FLOAT_EQ(s.sim.Live(0).x, 100.0f);
    EXPECT_FLOAT_EQ(s.sim.Live(1).x, 300.0f);
}

}  // namespace

namespace {

// The inlined sine and cosine of the quads and the flasher agree with the library's over the
// angles particles reach (spins accumulate), at every quarter-turn seam, and hand the rest on.
TEST(FastSinCos, AgreesWithTheLibrary)
{
    std::vector<float> angles = {0.0f, -0.0f, 1e-20f, 0.785398f, -0.785398f, 1.5707964f, 3.1415927f, -3.1415927f,
                                 4.712389f, 6.2831855f, 100.0f, -2500.5f, 8191.0f, 9000.0f, 1e9f};
    for (float x = -8200.0f; x < 8200.0f; x += 0.7071f)
        angles.push_back(x);
    for (float x : angles) {
        const SinCos got = FastSinCos(x);
        EXPECT_NEAR(got.sin, std::sin(x), 4e-7f + 2e-7f * std::fabs(x) / 1024.0f) << x;
        EXPECT_NEAR(got.cos, std::cos(x), 4e-7f + 2e-7f * std::fabs(x) / 1024.0f) << x;
    }
    EXPECT_TRUE(std::isnan(FastSinCos(std::nanf("")).sin));
    EXPECT_TRUE(std::isnan(FastSinCos(INFINITY).cos));
}

}  // namespace
