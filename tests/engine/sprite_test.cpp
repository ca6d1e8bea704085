/*
 * Checks sprites without a graphics card: geometry, texture coordinates and blend states through a
 * device that records its draws, and clocks, animation, hit testing and colours on the object
 * alone. The fixture tests connect the shared texture manager to the recording device, draw once
 * and inspect the recorded vertices and states. The plain tests need no device; they drive Update
 * with hand-made game times, and those that use smooth values also step the shared smooth-value
 * clock before each Update.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "app/frame_info.h"
#include "engine/drawed_object.h"
#include "engine/texture_manager.h"
#include "platform/recording_render_device.h"
#include "texture_test_pictures.h"

using namespace texture_test;

namespace {

struct ScreenPoint {
    float x, y;
};

// Where the device puts a recorded vertex on the 800 x 600 screen (y downwards).
ScreenPoint ToScreen(const RecordedDraw& draw, const RenderVertex& v)
{
    // Vertices are row vectors: they multiply from the left, and row 3 of the matrix holds the
    // translation. The origin of view space is the screen's centre with y upwards, so a point at
    // -300,100 lands on 100,200. Depth and projection are left out, as only the screen position is
    // compared.
    const Matrix4 m = draw.state.world * draw.state.view;
    const float cx = v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + m.m[3][0];
    const float cy = v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + m.m[3][1];
    return {cx + 400.0f, 300.0f - cy};
}

// The texture manager is shared by the whole test program, so the fixture connects it on
// construction and disconnects it on destruction.
class SpriteTest : public testing::Test {
protected:
    SpriteTest()
    {
        GetTextureManager()->SetDevice(&device);
        GetTextureManager()->SetFileReader([this](const std::string& n, std::vector<uint8_t>& b) { return files.Read(n, b); });
        files.files["Graphics\\sheet.tga"] = MakeSolidTga(128, 64, 0xFFFFFFFF);
    }
    ~SpriteTest() override
    {
        // Runs before the members are destroyed, so the recording device still exists when the
        // textures are released. Clearing the reader drops the lambda that points at this fixture.
        GetTextureManager()->ReleaseAll();
        GetTextureManager()->SetDevice(nullptr);
        GetTextureManager()->SetFileReader({});
    }

    // Clears earlier records first, so exactly one draw is expected. The returned reference points
    // into the device's records and must not be used after the next draw or clear.
    const RecordedDraw& DrawOnce(CDrawedObject& sprite)
    {
        device.ClearRecords();
        EXPECT_TRUE(sprite.Draw());
        EXPECT_EQ(device.draws().size(), 1u);
        return device.draws().back();
    }

    RecordingRenderDevice device;
    FakeFiles files;
};

// One sprite setup with its expected result. The corner points are screen pixels; the texture
// coordinates are fractions of the 128 x 64 picture, so a 64 x 32 cell at source 64,32 runs from
// 0.5 to 1 both ways.
struct SpriteCase {
    const char* what;
    float width, height, sourceX, sourceY, scaleX, scaleY, rotation, viewX, viewY;
    uint32_t color;
    ScreenPoint corners[4];  // corners 0..3: bottom-left, bottom-right, top-right, top-left
    float u0, u1, vTop, vBottom;
};

// A quarter turn is counter-clockwise on screen. In the rotated case the bottom-left corner is
// -32,-16 from the centre with y upwards; turned it is 16,-32, and doubled in x it is 32,-32,
// which is 132,232 on screen. Scaling first would give 116,264.
const float kQuarter = std::numbers::pi_v<float> / 2.0f;

// All at centre (100, 200) on a 128 x 64 picture.
const SpriteCase kSpriteCases[] = {
    {"plain", 64, 32, 0, 0, 1, 1, 0, 0, 0, 0xFFFFFFFF,
     {{68, 216}, {132, 216}, {132, 184}, {68, 184}}, 0.0f, 0.5f, 0.0f, 0.5f},
    {"second cell", 64, 32, 64, 32, 1, 1, 0, 0, 0, 0x80FF0000,
     {{68, 216}, {132, 216}, {132, 184}, {68, 184}}, 0.5f, 1.0f, 0.5f, 1.0f},
    {"scaled", 64, 32, 0, 0, 2, 0.5f, 0, 0, 0, 0xFFFFFFFF,
     {{36, 208}, {164, 208}, {164, 192}, {36, 192}}, 0.0f, 0.5f, 0.0f, 0.5f},
    // Rotated first, then stretched along the screen's x axis.
    {"rotated then scaled", 64, 32, 0, 0, 2, 1, kQuarter, 0, 0, 0xFFFFFFFF,
     {{132, 232}, {132, 168}, {68, 168}, {68, 232}}, 0.0f, 0.5f, 0.0f, 0.5f},
    {"view offset", 64, 32, 0, 0, 1, 1, 0, 10, -5, 0xFFFFFFFF,
     {{58, 211}, {122, 211}, {122, 179}, {58, 179}}, 0.0f, 0.5f, 0.0f, 0.5f},
};

TEST_F(SpriteTest, QuadVerticesTextureCoordinatesAndColours)
{
    for (const SpriteCase& c : kSpriteCases) {
        SCOPED_TRACE(c.what);
        CDrawedObject sprite(nullptr);
        sprite.Create("Graphics\\sheet.tga", c.width, c.height, 0);
        sprite.SetPosition(100, 200);
        sprite.sourceX = c.sourceX;
        sprite.sourceY = c.sourceY;
        sprite.scaleX = c.scaleX;
        sprite.scaleY = c.scaleY;
        sprite.rotation = c.rotation;
        // The two offsets act with opposite signs on screen: x is subtracted and y added. An
        // offset of 10,-5 moves the centre from 100,200 to 90,195, so the left edge is at 58 and
        // the bottom at 211.
        sprite.viewOffsetX = c.viewX;
        sprite.viewOffsetY = c.viewY;
        sprite.SetColor(c.color);
        const RecordedDraw& draw = DrawOnce(sprite);
        ASSERT_EQ(draw.vertices.size(), 6u);
        EXPECT_EQ(draw.primitiveCount, 2);
        EXPECT_EQ(draw.texture(0), sprite.texture);
        // The quad is two triangles, 0-1-2 and 0-2-3, sharing the diagonal from bottom-left to
        // top-right. The table maps each of the six vertices back to its corner.
        static constexpr int kCorner[6] = {0, 1, 2, 0, 2, 3};
        // Corners 0 and 3 are on the left and corners 0 and 1 at the bottom; v grows downwards in
        // the picture, so the bottom corners take vBottom.
        const float us[4] = {c.u0, c.u1, c.u1, c.u0};
        const float vs[4] = {c.vBottom, c.vBottom, c.vTop, c.vTop};
        for (int i = 0; i < 6; ++i) {
            const RenderVertex& v = draw.vertices[i];
            const ScreenPoint p = ToScreen(draw, v);
            const int k = kCorner[i];
            EXPECT_NEAR(p.x, c.corners[k].x, 1e-3f) << "vertex " << i;
            EXPECT_NEAR(p.y, c.corners[k].y, 1e-3f) << "vertex " << i;
            EXPECT_FLOAT_EQ(v.u, us[k]) << "vertex " << i;
            EXPECT_FLOAT_EQ(v.v, vs[k]) << "vertex " << i;
            EXPECT_EQ(v.color, c.color);
            EXPECT_EQ(v.z, -50.0f);
        }
        EXPECT_EQ(draw.Get(0, StageState::ColorArg1), static_cast<uint32_t>(TextureArg::Texture));
        // These factors give source * alpha + background * (1 - alpha), the usual over blend.
        EXPECT_EQ(draw.Get(RenderState::SrcBlend), static_cast<uint32_t>(BlendFactor::SrcAlpha));
        EXPECT_EQ(draw.Get(RenderState::DestBlend), static_cast<uint32_t>(BlendFactor::InvSrcAlpha));
    }
}

TEST_F(SpriteTest, UntexturedRectanglesShowTheirColourSquared)
{
    // No name and a picture that is missing come out the same: untextured, the given size, white.
    for (const char* name : {"", "Graphics\\missing.tga"}) {
        CDrawedObject sprite(nullptr);
        // A missing picture is not an error for Create. The last argument asks for the picture's
        // size, but with no picture the given 30 x 20 stands.
        EXPECT_TRUE(sprite.Create(name, 30, 20, 1));
        EXPECT_FALSE(sprite.HasTexture());
        EXPECT_EQ(sprite.width, 30.0f);
        EXPECT_EQ(sprite.color, 0xFFFFFFFFu);
        sprite.SetColor(0xC0000000);
        const RecordedDraw& draw = DrawOnce(sprite);
        EXPECT_EQ(draw.texture(0), nullptr);
        // With the vertex colour as both arguments of a Modulate, each channel is multiplied by
        // itself: alpha 0xC0, about 0.753, acts as 0.567. The squaring happens in the texture
        // stage, so the recorded vertex still carries 0xC0000000.
        for (StageState s : {StageState::ColorArg1, StageState::ColorArg2, StageState::AlphaArg1, StageState::AlphaArg2})
            EXPECT_EQ(draw.Get(0, s), static_cast<uint32_t>(TextureArg::Diffuse)) << name;
        EXPECT_EQ(draw.Get(0, StageState::ColorOp), static_cast<uint32_t>(TextureOp::Modulate));
        EXPECT_EQ(draw.Get(0, StageState::AlphaOp), static_cast<uint32_t>(TextureOp::Modulate));
        EXPECT_EQ(draw.vertices[0].color, 0xC0000000u);
    }
}

TEST_F(SpriteTest, SizeFromPictureAndHiddenSprites)
{
    CDrawedObject sprite(nullptr);
    // With a last argument of 1 the picture's 128 x 64 replaces the given 5 x 5.
    sprite.Create("Graphics\\sheet.tga", 5, 5, 1);
    EXPECT_EQ(sprite.width, 128.0f);
    EXPECT_EQ(sprite.height, 64.0f);
    sprite.SetVisible(0);
    device.ClearRecords();
    // A hidden sprite still reports success from Draw; only the absence of recorded draws shows
    // that it was skipped.
    EXPECT_TRUE(sprite.Draw());
    EXPECT_TRUE(device.draws().empty());
    // Disabled objects stay hidden; any non-zero enable word counts as enabled.
    sprite.enable = 0;
    // SetVisible returns the state that results, not the one asked for. With enable at -1 the
    // result is 1, so the enable word is not simply passed through.
    EXPECT_EQ(sprite.SetVisible(1), 0);
    sprite.enable = -1;
    EXPECT_EQ(sprite.SetVisible(1), 1);
}

TEST(Sprite, AlphaIsTruncatedAndKeepsTheColour)
{
    // Alpha is scaled by 255 and cut: 0.5 gives 127.5 and so 0x7F, 0.999 gives 254.7 and so 0xFE.
    // Values outside 0..1 are held to the ends instead of wrapping into the colour bits.
    const std::pair<float, uint32_t> cases[] = {
        {0.5f, 0x7F}, {0.999f, 0xFE}, {1.0f, 0xFF}, {0.0f, 0x00}, {-1.0f, 0x00}, {2.0f, 0xFF}};
    for (const auto& [alpha, byte] : cases) {
        CDrawedObject sprite(nullptr);
        sprite.SetColor(0x12345678);
        EXPECT_EQ(sprite.SetAlpha(alpha), (byte << 24) | 0x345678u) << alpha;
    }
}

TEST(Sprite, PointInsideIsStrictAndIgnoresRotation)
{
    CDrawedObject sprite(nullptr);
    sprite.Create("", 20, 10, 0);
    sprite.SetPosition(100, 100);
    sprite.scaleX = 2.0f;
    sprite.rotation = 1.0f;
    // Scaled, the box is 40 x 10 around 100,100, so its edges are x 80 and 120, y 95 and 105, and
    // points on an edge count as outside. With the rotation applied, 119.99,100 would fall
    // outside, so its true shows that the angle is ignored.
    const std::tuple<float, float, bool> cases[] = {
        {100, 100, true},   {80, 100, false},   {80.01f, 100, true}, {119.99f, 100, true},
        {120, 100, false},  {100, 95, false},   {100, 95.01f, true}, {100, 105, false},
    };
    for (const auto& [x, y, inside] : cases)
        EXPECT_EQ(sprite.IsPointInside(x, y), inside) << x << "," << y;
}

TEST(Sprite, ClockStartsAtZeroAndSkipsLongJumps)
{
    CDrawedObject sprite(nullptr);
    FrameInfo frame;
    // Game times of successive updates and the clock after each.
    const std::pair<float, float> steps[] = {{5.0f, 0.0f}, {5.5f, 0.5f}, {7.0f, 0.5f}, {8.0f, 1.5f}};
    for (const auto& [time, clock] : steps) {
        frame.gameTime = time;
        sprite.Update(&frame);
        EXPECT_FLOAT_EQ(sprite.localClock, clock) << time;
    }
    // The first update after a pause restarts the clock.
    frame.gameTime = 8.5f;
    // The half second from 8.0 to 8.5 is not added, though a step of that length counted earlier;
    // the clock keeps its value and does not go back to zero.
    frame.timeReset = 1;
    sprite.Update(&frame);
    EXPECT_FLOAT_EQ(sprite.localClock, 1.5f);
    EXPECT_EQ(sprite.message.sender, &sprite);
    // A dead object no longer ages.
    sprite.Kill();
    frame.timeReset = 0;
    frame.gameTime = 8.9f;
    sprite.Update(&frame);
    EXPECT_FLOAT_EQ(sprite.localClock, 1.5f);
}

TEST(Sprite, AFastTimeScaleGlidesBackToNormalSpeed)
{
    // The smooth-value clock is static and shared between tests, so it is reset both before use
    // and at the end.
    CBaseSmoothValue::ResetClock();
    CDrawedObject sprite(nullptr);
    FrameInfo frame;
    // This update sets the sprite's reference time; without it the first measured delta would not
    // be a 0.02 step.
    sprite.Update(&frame);
    sprite.timeScale.Reset(10.0f);
    float firstDelta = 0.0f;
    int steps = 0;
    // 0.5 per 0.02 s from 10 down to 1: 18 steps, 0.36 game seconds.
    for (; steps < 40 && sprite.timeScale.value > 1.0f; ++steps) {
        frame.gameTime += 0.02f;
        // Smooth values move before the sprite, so that its Update uses this frame's scale.
        CBaseSmoothValue::UpdateAll(frame.gameTime);
        sprite.Update(&frame);
        if (steps == 0)
            firstDelta = sprite.delta;
    }
    // After one step the scale is still about 9.5, which makes the first delta about 0.19, above
    // the 0.18 asked for.
    EXPECT_GT(firstDelta, 0.02f * 9.0f);
    EXPECT_NEAR(steps, 18, 1);
    // One more frame at scale 1 shows that a delta equals the plain game-time step again.
    frame.gameTime += 0.02f;
    CBaseSmoothValue::UpdateAll(frame.gameTime);
    sprite.Update(&frame);
    EXPECT_NEAR(sprite.delta, 0.02f, 1e-5f);
    CBaseSmoothValue::ResetClock();
}

TEST(Sprite, FrameAnimationStopsWithinOneStepOfItsTarget)
{
    CBaseSmoothValue::ResetClock();
    CDrawedObject sprite(nullptr);
    sprite.Create("", 10, 10, 0);
    sprite.PlayFramesUp(20, 30);
    FrameInfo frame;
    int updates = 0;
    for (int i = 0; i < 100 && sprite.animating; ++i, ++updates) {
        frame.gameTime = static_cast<float>(i) * 0.0125f;  // 60 frames a second at game speed
        CBaseSmoothValue::UpdateAll(frame.gameTime);
        sprite.Update(&frame);
    }
    EXPECT_EQ(sprite.animating, 0);
    // The source row is the frame number times the cell height, so 180 means frame 18.
    EXPECT_EQ(sprite.sourceY, 18 * 10.0f);
    EXPECT_LT(updates, 20);
    // A frame value beyond 32 bits ends at the last row a 32-bit number can name.
    sprite.PlayFramesDown(1, 1);
    // Converting 1e20 directly to a 32-bit integer is undefined in C++, so the frame number has to
    // be limited first. UpdateAll is not called here, which leaves the value as set until Update
    // reads it.
    sprite.frame.value = 1e20f;
    sprite.Update(&frame);
    EXPECT_EQ(sprite.sourceY, 2147483647.0f * 10.0f);
    CBaseSmoothValue::ResetClock();
}

}  // namespace
