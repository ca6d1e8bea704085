// The scene's picture classes on the recording device: what each one sets up and draws.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/object_factory.h"
#include "engine/texture_manager.h"
#include "level/scene/background.h"
#include "level/scene/background_mask.h"
#include "level/scene/background_part.h"
#include "level/scene/common_shadow.h"
#include "level/scene/flash.h"
#include "level/scene/kolodec.h"
#include "level/scene/water.h"
#include "tests/level/scene_fixture.h"

namespace scene_test {
namespace {

// Draws scene pictures one at a time on a device that records draws, then checks the recorded
// state, corners and colours. OnePixel works out what a recorded draw would leave on one pixel, so
// the shadow and mask tests can compare it with a plain formula on Px colours. A test fills the
// fixture's picture table first, then creates and initialises the object, and calls DrawOnly,
// which drops older records before drawing. Clocks are either set directly on the object or moved
// with Step.
struct Px {
    // Alpha defaults to 1, so a colour written with three values is opaque.
    float r = 0, g = 0, b = 0, a = 1;
};

// Splits 0xAARRGGBB into channels from 0 to 1. 0xFF40C020 gives r 64/255 = 0.25, g 192/255 = 0.75,
// b 32/255 = 0.13 and a 1.
Px FromArgb(uint32_t c)
{
    return {((c >> 16) & 255) / 255.0f, ((c >> 8) & 255) / 255.0f, (c & 255) / 255.0f, (c >> 24) / 255.0f};
}

// One pixel through the two texture stages and the blend of a recorded draw: the texels the
// stages sample, the draw's vertex colour, and what the screen held.
class OnePixel {
public:
    // Keeps a reference to the draw, so the recorded list must outlive this object.
    OnePixel(const RecordedDraw& draw, Px texel0, Px texel1) : m_draw(draw)
    {
        m_texel[0] = texel0;
        m_texel[1] = texel1;
    }

    // Runs the stages in order, each working on the result of the one before, then blends with the
    // screen. The first vertex's colour stands for the whole picture, so this fits draws whose
    // corners share one colour.
    Px Over(Px screen) const
    {
        const Px diffuse = FromArgb(m_draw.vertices.at(0).color);
        Px current = diffuse;
        for (int stage = 0; stage < 2; ++stage) {
            const auto op = static_cast<TextureOp>(m_draw.Get(stage, StageState::ColorOp));
            // A disabled stage ends the chain; later stages do not run even if they are set up.
            if (op == TextureOp::Disable)
                break;
            // A stage without a texture samples opaque white, so multiplying by it changes
            // nothing.
            const Px texel = m_draw.texture(stage) ? m_texel[stage] : Px{1, 1, 1, 1};
            auto arg = [&](StageState which) {
                switch (static_cast<TextureArg>(m_draw.Get(stage, which))) {
                case TextureArg::Diffuse: return diffuse;
                case TextureArg::Texture: return texel;
                default: return current;
                }
            };
            // All arguments are read before current is overwritten, so both operands see the
            // previous stage's result.
            const Px c1 = arg(StageState::ColorArg1), c2 = arg(StageState::ColorArg2);
            const Px a1 = arg(StageState::AlphaArg1), a2 = arg(StageState::AlphaArg2);
            // Each channel is stretched from 0..1 to -1..1 before the dot product. The clamped sum
            // goes to all four channels, alpha included, so the stage's alpha operation is
            // skipped. Grey 0.6 against white gives 3 * 0.2 * 1 = 0.6.
            if (op == TextureOp::DotProduct3) {
                const float d = (2 * c1.r - 1) * (2 * c2.r - 1) + (2 * c1.g - 1) * (2 * c2.g - 1) +
                                (2 * c1.b - 1) * (2 * c2.b - 1);
                const float v = std::clamp(d, 0.0f, 1.0f);
                current = {v, v, v, v};
                continue;
            }
            Px out;
            out.r = Apply(op, c1.r, c2.r);
            out.g = Apply(op, c1.g, c2.g);
            out.b = Apply(op, c1.b, c2.b);
            const auto alphaOp = static_cast<TextureOp>(m_draw.Get(stage, StageState::AlphaOp));
            // A disabled alpha operation keeps the alpha of the stage before, while the colour
            // still changes.
            out.a = alphaOp == TextureOp::Disable ? current.a : Apply(alphaOp, a1.a, a2.a);
            current = out;
        }
        if (!m_draw.Get(RenderState::AlphaBlendEnable))
            return current;
        const auto src = static_cast<BlendFactor>(m_draw.Get(RenderState::SrcBlend));
        const auto dst = static_cast<BlendFactor>(m_draw.Get(RenderState::DestBlend));
        Px out;
        // Both factors depend on the drawn pixel only, never on the screen. The sum is not
        // clamped, and the result's alpha stays at its default.
        out.r = current.r * Factor(src, current.r, current.a) + screen.r * Factor(dst, current.r, current.a);
        out.g = current.g * Factor(src, current.g, current.a) + screen.g * Factor(dst, current.g, current.a);
        out.b = current.b * Factor(src, current.b, current.a) + screen.b * Factor(dst, current.b, current.a);
        return out;
    }

private:
    // Covers the operations that work channel by channel; DotProduct3 needs all three and is
    // handled in Over. An operation not listed passes its first argument through.
    static float Apply(TextureOp op, float a, float b)
    {
        switch (op) {
        case TextureOp::SelectArg1: return a;
        case TextureOp::SelectArg2: return b;
        case TextureOp::Modulate: return a * b;
        default: return a;
        }
    }
    // The factor of one channel: the source colour's channel and alpha decide it.
    static float Factor(BlendFactor f, float sourceChannel, float sourceAlpha)
    {
        switch (f) {
        case BlendFactor::Zero: return 0;
        case BlendFactor::One: return 1;
        case BlendFactor::SrcColor: return sourceChannel;
        case BlendFactor::InvSrcColor: return 1 - sourceChannel;
        case BlendFactor::SrcAlpha: return sourceAlpha;
        case BlendFactor::InvSrcAlpha: return 1 - sourceAlpha;
        default: return 1;
        }
    }

    const RecordedDraw& m_draw;
    // Indexed by stage, so its size must match the stage count of the loop in Over.
    Px m_texel[2];
};

// Compares colour only, not alpha. The tolerance of 0.01 is about two and a half steps of 1/255,
// enough for 8-bit rounding.
void ExpectPx(Px got, Px want)
{
    EXPECT_NEAR(got.r, want.r, 0.01f);
    EXPECT_NEAR(got.g, want.g, 0.01f);
    EXPECT_NEAR(got.b, want.b, 0.01f);
}

class DecorationTest : public SceneTest {
protected:
    template <class T>
    T* Make(int layer, int type)
    {
        // The cast gives null if the factory made another class. EXPECT is used because ASSERT
        // cannot stand in a function that returns a value, so the test runs on after a failure
        // here.
        auto* object = dynamic_cast<T*>(scene.CreateObject(layer, type));
        EXPECT_NE(object, nullptr);
        return object;
    }
    // The draws of one object alone.
    std::vector<RecordedDraw> DrawOnly(CDrawedObject* object)
    {
        // Without this the list would still hold draws from earlier calls, and the tests that
        // expect exactly one draw would fail.
        Device().ClearRecords();
        object->Draw();
        return Device().draws();
    }
    static float AlphaOf(const RecordedDraw& draw) { return (draw.vertices.at(0).color >> 24) / 255.0f; }
};

struct Colour {
    const char* what;
    float r, g, b;
};
// For the mask test these reach both ends of the clamp and its middle: 2 * sum - 3 is 3 for white,
// -3 for black, 0.6 for the grey and about 1 for the last.
const Colour kTexels[] = {
    {"white", 1, 1, 1}, {"black", 0, 0, 0}, {"grey 0.6", 0.6f, 0.6f, 0.6f}, {"(1, 0.5, 0.5)", 1, 0.5f, 0.5f}};

uint32_t ToArgb(const Colour& c)
{
    // Rounds instead of cutting off: 0.5 * 255 = 127.5 becomes 128.
    auto byte = [](float v) { return static_cast<uint32_t>(std::lround(v * 255)); };
    return 0xFF000000u | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

// White turns the screen black, black leaves it alone, and grey 0.6 takes a screen value of 0.8 to
// 0.8 * 0.4 = 0.32.
TEST_F(DecorationTest, ShadowMultipliesTheSceneByTheInverseOfItsPicture)
{
    const Px screen{0.8f, 0.6f, 0.4f, 1};
    for (const Colour& c : kTexels) {
        SCOPED_TRACE(c.what);
        pictures["Graphics\\sh.tga"] = SolidTga(1, 1, ToArgb(c));
        auto* shadow = Make<CCommonShadow>(15, kTypeCommonShadow);
        shadow->Create("Graphics\\sh.tga");
        EXPECT_EQ(shadow->width, 820.0f);
        EXPECT_EQ(shadow->posX, 400.0f);
        const std::vector<RecordedDraw> draws = DrawOnly(shadow);
        ASSERT_EQ(draws.size(), 1u);
        // Going through ToArgb and back gives the expected value the same 8-bit rounding as the
        // picture.
        const Px texel = FromArgb(ToArgb(c));
        ExpectPx(OnePixel(draws[0], texel, {}).Over(screen),
                 {screen.r * (1 - texel.r), screen.g * (1 - texel.g), screen.b * (1 - texel.b)});
        // The next round uses the same file name with another colour, so the object and the loaded
        // textures are dropped first.
        scene.DeleteAllObjects();
        scene.Update(&frame, 0);
        scene.DeleteAllObjects();
        GetTextureManager()->ReleaseAll();
    }
}

TEST_F(DecorationTest, MaskShowsItsPictureWhereTheBackgroundIsBright)
{
    const Px screen{0.2f, 0.3f, 0.9f, 1};
    // The three channels differ, so swapped channels would show.
    const Px maskColour = FromArgb(0xFF40C020);
    for (const Colour& c : kTexels) {
        SCOPED_TRACE(c.what);
        pictures["Graphics\\bg.jpg"] = SolidTga(1, 1, ToArgb(c));
        pictures["Graphics\\bg_mask.gif"] = SolidTga(1, 1, 0xFF40C020);
        auto* mask = Make<CBackGroundMask>(10, kTypeBackGroundMask);
        mask->Create("Graphics\\bg.jpg");
        const std::vector<RecordedDraw> draws = DrawOnly(mask);
        ASSERT_EQ(draws.size(), 1u);
        const Px texel = FromArgb(ToArgb(c));
        // This is the dot product of the background texel with white: the sum of 2t - 1 over three
        // channels is 2 * sum - 3. Grey 0.6 gives 3.6 - 3 = 0.6, so the mask picture covers 60
        // percent of the screen colour.
        const float alpha = std::clamp(2 * (texel.r + texel.g + texel.b) - 3, 0.0f, 1.0f);
        ExpectPx(OnePixel(draws[0], texel, maskColour).Over(screen),
                 {maskColour.r * alpha + screen.r * (1 - alpha), maskColour.g * alpha + screen.g * (1 - alpha),
                  maskColour.b * alpha + screen.b * (1 - alpha)});
        scene.DeleteAllObjects();
        scene.Update(&frame, 0);
        scene.DeleteAllObjects();
        // The mask's reference went with the object.
        EXPECT_EQ(GetTextureManager()->Find("Graphics\\bg_mask.gif"), nullptr);
        GetTextureManager()->ReleaseAll();
    }
}

TEST_F(DecorationTest, MaskNamesAndAMissingMask)
{
    // Only a dot after the last separator starts an extension: "a.b.c.jpg" loses just ".jpg", and
    // the dot in "Old.v2" is left alone.
    const std::pair<const char*, const char*> names[] = {
        {"Graphics\\Fon_01.jpg", "Graphics\\Fon_01_mask.gif"},
        {"Graphics\\a.b.c.jpg", "Graphics\\a.b.c_mask.gif"},
        {"Graphics\\plain", "Graphics\\plain_mask.gif"},
        {"Old.v2\\plain", "Old.v2\\plain_mask.gif"},
    };
    for (const auto& [name, mask] : names)
        EXPECT_EQ(CBackGroundMask::MaskName(name), mask) << name;

    pictures["Graphics\\bg.jpg"] = SolidTga(1, 1, 0xFFFFFFFF);
    // The background picture exists and only its mask is missing; then nothing is drawn, not even
    // the background.
    auto* mask = Make<CBackGroundMask>(10, kTypeBackGroundMask);
    mask->Create("Graphics\\bg.jpg");
    EXPECT_EQ(mask->mask.texture, nullptr);
    EXPECT_TRUE(DrawOnly(mask).empty());
}

TEST_F(DecorationTest, FlashFadesOutOverItsOnTimeAndInOverItsOffTime)
{
    pictures["Graphics\\glint.tga"] = SolidTga(4, 4, 0xFFFFFFFF);
    auto* flash = Make<CFlash>(11, kTypeFlash);
    flash->Init({"Graphics\\glint.tga", 100, 200, 40, 30, 1.0f, 3.0f});
    // The description gives the corner, the object keeps the centre: 100 + 40 / 2 = 120 and 200 +
    // 30 / 2 = 215.
    EXPECT_EQ(flash->posX, 120.0f);
    EXPECT_EQ(flash->posY, 215.0f);
    // With 1 second on and 3 off the cycle is 4 seconds. At 0.5 alpha is 1 - 0.5 / 1 = 0.5, at 2.5
    // it is (2.5 - 1) / 3 = 0.5, and at 4 the cycle starts over at 1.
    const std::pair<float, float> table[] = {{0, 1}, {0.5f, 0.5f}, {1, 0}, {2.5f, 0.5f}, {4, 1}};
    for (const auto& [time, alpha] : table) {
        // Setting the clock is enough: the alpha is worked out while drawing, with no update in
        // between.
        flash->localClock = time;
        const std::vector<RecordedDraw> draws = DrawOnly(flash);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_NEAR(AlphaOf(draws[0]), alpha, 0.01f) << "t " << time;
    }
    // Without a positive on time or cycle the flash stays opaque; no off time fades out only.
    EXPECT_EQ(CFlash::AlphaAt(0.3f, 0, 2), 1.0f);
    EXPECT_EQ(CFlash::AlphaAt(0.3f, 0, 0), 1.0f);
    EXPECT_EQ(CFlash::AlphaAt(0.3f, -1, 0.5f), 1.0f);
    EXPECT_NEAR(CFlash::AlphaAt(0.25f, 1, 0), 0.75f, 1e-5f);
}

TEST_F(DecorationTest, WaterDriftsOneWidthPerTwentySecondsTurnedAndKeepsItsAlpha)
{
    pictures["Graphics\\wave.jpg"] = SolidTga(64, 64, 0xFF3070C0);
    auto* water = Make<CWater>(12, kTypeWater);
    water->filtered = 1;
    water->Init({"Graphics\\wave.jpg", 10, 20, 64, 64, 1, 1, 0.4f});
    auto uvAt = [&](float clock, float u, float v) {
        water->localClock = clock;
        const std::vector<RecordedDraw> draws = DrawOnly(water);
        EXPECT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].Get(0, StageState::TextureTransform), 1u);
        const Matrix4& m = draws[0].state.stages[0].textureTransform;
        // Multiplies the row vector (u, v, 1) by the matrix, so the shift of a 2D texture
        // transform sits in the third row.
        return std::pair<float, float>{u * m.m[0][0] + v * m.m[1][0] + m.m[2][0],
                                       u * m.m[0][1] + v * m.m[1][1] + m.m[2][1]};
    };
    // At clock 0 the texture is only turned, by 45 radians.
    const auto [u0, v0] = uvAt(0, 1, 0);
    EXPECT_NEAR(u0, std::cos(45.0f), 1e-4f);
    EXPECT_NEAR(v0, std::sin(45.0f), 1e-4f);
    // 20 seconds later every coordinate has moved back by one texture width before the turn.
    const auto [u20, v20] = uvAt(20, 1, 0);
    // (1, 0) at 20 seconds must land where (0, 0) lands at clock 0, because 1 - 20 / 20 = 0 before
    // the turn.
    const auto [ushift, vshift] = uvAt(0, 0, 0);
    EXPECT_NEAR(u20, ushift, 1e-4f);
    EXPECT_NEAR(v20, vshift, 1e-4f);

    EXPECT_NEAR(AlphaOf(DrawOnly(water)[0]), 0.4f, 0.01f);
    // Opaque white overwrites the colour, yet after the steps the alpha must again be the
    // description's 0.4. Two steps are needed: the first files the object, the second updates it.
    water->SetColor(0xFFFFFFFF);
    Step(0.0f);
    Step(0.1f);
    EXPECT_NEAR(AlphaOf(DrawOnly(water)[0]), 0.4f, 0.01f);
}

TEST_F(DecorationTest, PlacedPicturesAreOpaqueWhateverTheirDescriptionSays)
{
    pictures["Graphics\\rock.tga"] = SolidTga(8, 8, 0xFF808080);
    auto* part = Make<CBackGroundPart>(11, kTypeBackGroundPart);
    // The last value, 0.3, is the alpha that must be ignored. The centre is 10 + 30 / 2 = 25 and
    // 20 + 40 / 2 = 40.
    part->Init({"Graphics\\rock.tga", 10, 20, 30, 40, 1, 1, 0.3f});
    EXPECT_EQ(part->posX, 25.0f);
    EXPECT_EQ(part->posY, 40.0f);
    const std::vector<RecordedDraw> draws = DrawOnly(part);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(AlphaOf(draws[0]), 1.0f);
    EXPECT_EQ(draws[0].Get(0, StageState::AddressU), static_cast<uint32_t>(TextureAddress::Wrap));

    // A size of 0 draws nothing visible.
    part->Init({"Graphics\\rock.tga", 10, 20, 0, 0, 1, 1, 1});
    // The draw is still recorded. Corners are relative to the object's own position, so they all
    // fall on 0 although the picture was placed at 10, 20.
    const std::vector<RecordedDraw> empty = DrawOnly(part);
    ASSERT_EQ(empty.size(), 1u);
    for (const RenderVertex& v : empty[0].vertices) {
        EXPECT_EQ(v.x, 0.0f);
        EXPECT_EQ(v.y, 0.0f);
    }
}

TEST_F(DecorationTest, FullScreenPicturesAndTheWell)
{
    auto* veil = Make<CBackGround>(16, kTypeBackGround);
    veil->Create("");
    veil->SetColor(0);
    EXPECT_EQ(veil->texture, nullptr);
    EXPECT_EQ(veil->width, 800.0f);
    EXPECT_EQ(veil->height, 600.0f);
    // A fully transparent veil is still drawn; indexing the first draw relies on that.
    EXPECT_EQ(AlphaOf(DrawOnly(veil)[0]), 0.0f);

    pictures["Kolodec.tga"] = SolidTga(42, 84, 0xFFFFFFFF);
    auto* well = Make<CKolodec>(9, kTypeKolodec);
    // Half of the 42-pixel width is added to both coordinates, giving 121 and 221, and the 2 comes
    // out as a half turn.
    well->Init(100, 200, 2);
    EXPECT_FLOAT_EQ(well->rotation, 3.1415927f);
    EXPECT_EQ(well->posX, 121.0f);
    EXPECT_EQ(well->posY, 221.0f);
    well->state = 1;
    Step(0.0f);
    // This is the object's first update, which adds nothing to its clock. The lower half of the
    // 84-pixel picture is shown at once, while the clock still reads 0.
    Step(0.5f);
    EXPECT_EQ(well->sourceY, 42.0f);
    EXPECT_EQ(well->localClock, 0.0f);
}

}  // namespace
}  // namespace scene_test
