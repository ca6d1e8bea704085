/*
 * Draws small known pictures through the OpenGL render device, reads the back buffer and compares
 * single pixels or the whole image. The fixture shares one window among the tests of a suite;
 * before each test it resets the device, sets a projection of 800 x 600 pixels and opens a scene,
 * and afterwards it releases the recorded textures. Read-back pixels are cached, so a test that
 * draws again after looking at a pixel has to call Reread first. The storage suite builds on the
 * same fixture to follow how textures lose and regain their memory. The OpenGL ES test makes its
 * own window and device, and the letterbox test is plain arithmetic.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gl_render_device.h"
#include "platform/sdl_window.h"

namespace {

// One off-screen window for the whole suite: making a GL context costs more than the tests.
class GlDeviceTest : public ::testing::Test {
protected:
    // Runs once before the first test of a suite. The storage suite inherits this pair of
    // functions, so it creates and destroys a window of its own. A failed creation leaves the
    // pointer null and the reason in s_error, and SetUp turns that into skipped tests.
    static void SetUpTestSuite()
    {
        WindowOptions options;
        options.titleUtf8 = "gl device test";
        // Without vsync Present need not wait for the display; the storage tests present hundreds
        // of frames in a row.
        options.vsync = false;
        // release hands the window over to the raw static pointer, so TearDownTestSuite has to
        // delete it.
        s_window = SdlWindow::Create(options, &s_error).release();
    }
    static void TearDownTestSuite()
    {
        delete s_window;
        s_window = nullptr;
    }
    void SetUp() override
    {
        // Skipping returns from SetUp and keeps the test body from running. The ?: without a
        // middle operand, a GCC and Clang extension, replaces a null getenv result with an empty
        // text.
        if (!s_window)
            GTEST_SKIP() << "no OpenGL here (SDL_VIDEODRIVER=" << (getenv("SDL_VIDEODRIVER") ?: "") << "): " << s_error;
        // The reset comes first so that render and stage states of the previous test don't leak
        // into this one.
        ASSERT_TRUE(dev().Reset());
        // Left 0, right 800, bottom 600, top 0: one unit is one pixel, the origin is the top left
        // corner and y grows downwards, just as Pixel counts.
        dev().SetTransform(TransformKind::Projection, Matrix4::OrthoOffCenter(0, 800, 600, 0, 0, 1));
        ASSERT_TRUE(dev().BeginScene());
        dev().Clear(0xFF000000);
    }
    void TearDown() override
    {
        // TearDown runs even when SetUp skipped the test, and dev() would then go through a null
        // window.
        if (!s_window)
            return;
        for (RenderTexture* texture : m_textures)
            dev().ReleaseTexture(texture);
        dev().EndScene();
    }

    // Valid only while the window exists; a test body can rely on that because SetUp skips it
    // otherwise.
    GlRenderDevice& dev() { return s_window->GlDevice(); }

    // Makes a texture of a single level from ARGB pixels, top row first, and records it so that
    // TearDown releases it. A test that calls CreateTexture itself has to add the result to
    // m_textures.
    RenderTexture* Texture(int width, int height, std::vector<uint32_t> pixels)
    {
        RenderTexture* texture = dev().CreateTexture(width, height, 1, pixels.data());
        EXPECT_NE(texture, nullptr);
        m_textures.push_back(texture);
        return texture;
    }

    // A screen rectangle with texture coordinates u0..u1, v0..v1.
    static void Quad(RenderVertex out[6], float x0, float y0, float x1, float y1, uint32_t colour, float u0 = 0,
                     float v0 = 0, float u1 = 1, float v1 = 1)
    {
        const RenderVertex a{x0, y0, 0, colour, u0, v0}, b{x1, y0, 0, colour, u1, v0}, c{x1, y1, 0, colour, u1, v1},
            d{x0, y1, 0, colour, u0, v1};
        // Two triangles that share the diagonal from the top left to the bottom right corner.
        const RenderVertex list[6] = {a, b, c, a, c, d};
        std::copy(list, list + 6, out);
    }
    void DrawQuad(float x0, float y0, float x1, float y1, uint32_t colour, float u0 = 0, float v0 = 0, float u1 = 1,
                  float v1 = 1)
    {
        RenderVertex v[6];
        Quad(v, x0, y0, x1, y1, colour, u0, v0, u1, v1);
        // The 2 counts triangles, not vertices. A failed ASSERT here leaves only DrawQuad; the
        // calling test is marked as failed but goes on.
        ASSERT_TRUE(dev().DrawPrimitiveUP(PrimitiveType::TriangleList, 2, v));
    }

    // Reads the whole back buffer on the first call and serves later calls from that copy, because
    // a read-back is slow. Row 0 is the top row, and the index is y * 800 + x.
    uint32_t Pixel(int x, int y)
    {
        if (m_pixels.empty() || m_stale) {
            EXPECT_TRUE(dev().ReadPixels(m_pixels));
            m_stale = false;
        }
        return m_pixels[static_cast<size_t>(y) * 800 + static_cast<size_t>(x)];
    }
    // Only marks the copy as old; the next Pixel call does the reading. Without it, a test that
    // draws after a Pixel call would compare the earlier picture.
    void Reread() { m_stale = true; }

    // Sets the colour half of a stage only. The alpha operation and its arguments keep their
    // values, and several tests depend on that.
    static void SetStage(IRenderDevice& d, int stage, TextureOp colourOp, TextureArg a1, TextureArg a2)
    {
        d.SetTextureStageState(stage, StageState::ColorOp, static_cast<uint32_t>(colourOp));
        d.SetTextureStageState(stage, StageState::ColorArg1, static_cast<uint32_t>(a1));
        d.SetTextureStageState(stage, StageState::ColorArg2, static_cast<uint32_t>(a2));
    }
    // Blending stays on with these factors for later draws, until a reset or another call changes
    // it.
    static void Blend(IRenderDevice& d, BlendFactor src, BlendFactor dst)
    {
        d.SetRenderState(RenderState::AlphaBlendEnable, 1);
        d.SetRenderState(RenderState::SrcBlend, static_cast<uint32_t>(src));
        d.SetRenderState(RenderState::DestBlend, static_cast<uint32_t>(dst));
    }

    static SdlWindow* s_window;
    static std::string s_error;
    std::vector<RenderTexture*> m_textures;
    std::vector<uint32_t> m_pixels;
    // GoogleTest makes a new fixture object for each test, so no test starts with another one's
    // pixels.
    bool m_stale = true;
};

SdlWindow* GlDeviceTest::s_window = nullptr;
std::string GlDeviceTest::s_error;

// Colour channels within a small tolerance; the back buffer has no alpha, so alpha reads 0xFF.
::testing::AssertionResult Near(uint32_t got, uint32_t want, int tolerance = 3)
{
    // Shifts 0, 8 and 16 compare blue, green and red; the loop ends before alpha. A difference
    // equal to the tolerance still passes: 0x7F against 0x82 is accepted at 3.
    for (int shift = 0; shift < 24; shift += 8) {
        const int g = static_cast<int>((got >> shift) & 0xFF), w = static_cast<int>((want >> shift) & 0xFF);
        if (std::abs(g - w) > tolerance) {
            char text[64];
            std::snprintf(text, sizeof(text), "got %08x, want %08x", got, want);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

TEST_F(GlDeviceTest, BlendModes)
{
    struct Case {
        const char* name;
        uint32_t clear;
        uint32_t colour;
        bool blend;
        BlendFactor src, dst;
        uint32_t want;
    };
    // An alpha of 0x80 is 128/255, a little over one half. In the alpha case red gives 255 *
    // 128/255 = 0x80 and the blue behind it keeps 127, or 0x7F. In the additive case 0x80 is
    // halved to 0x40 and added to 0x40. The shadow case multiplies the background by one minus the
    // source colour, so red and green vanish and blue stays 0xC0.
    const Case cases[] = {
        {"opaque, swizzled", 0xFF000000, 0xFF40C080, false, BlendFactor::One, BlendFactor::Zero, 0xFF40C080},
        {"alpha", 0xFF0000FF, 0x80FF0000, true, BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha, 0xFF80007F},
        {"additive", 0xFF404040, 0x80808080, true, BlendFactor::SrcAlpha, BlendFactor::One, 0xFF808080},
        {"shadow darkens by the colour", 0xFFC0C0C0, 0xFFFFFF00, true, BlendFactor::Zero, BlendFactor::InvSrcColor,
         0xFF0000C0},
        {"destination alpha reads 1", 0xFF202020, 0x80804000, true, BlendFactor::SrcAlpha, BlendFactor::DestAlpha,
         0xFF604020},
    };
    for (const Case& c : cases) {
        // A reset for each case turns blending off again for the next one; the projection then has
        // to be set anew before drawing.
        ASSERT_TRUE(dev().Reset());
        dev().SetTransform(TransformKind::Projection, Matrix4::OrthoOffCenter(0, 800, 600, 0, 0, 1));
        dev().BeginScene();
        dev().Clear(c.clear);
        // The vertex colour alone, alpha too (an untextured stage would give alpha 1).
        SetStage(dev(), 0, TextureOp::SelectArg1, TextureArg::Diffuse, TextureArg::Current);
        dev().SetTextureStageState(0, StageState::AlphaArg1, static_cast<uint32_t>(TextureArg::Diffuse));
        if (c.blend)
            Blend(dev(), c.src, c.dst);
        DrawQuad(100, 100, 200, 200, c.colour);
        // The same area is drawn in each case, so the cached picture of the case before must not
        // be used.
        Reread();
        EXPECT_TRUE(Near(Pixel(150, 150), c.want)) << c.name;
        EXPECT_TRUE(Near(Pixel(50, 50), c.clear)) << c.name << ": outside the quad";
        dev().EndScene();
    }
}

TEST_F(GlDeviceTest, TexturedQuadsSampleTheirTexelsTopRowFirst)
{
    // Each of the four texels covers 100 x 100 pixels of the first quad. The checks look at texel
    // centres, where even linear filtering would give the pure colour, and the four different
    // colours expose a flipped or mirrored picture.
    RenderTexture* t = Texture(2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});
    dev().SetTexture(0, t);
    DrawQuad(0, 0, 200, 200, 0xFFFFFFFF);
    // Modulate by the vertex colour; an untextured stage samples white, giving the colour.
    DrawQuad(300, 0, 400, 100, 0xFF808080);
    dev().SetTexture(0, nullptr);
    DrawQuad(500, 0, 600, 100, 0xFF336699);
    // All three quads are drawn before the first look at a pixel, so one read-back serves every
    // check here.
    EXPECT_TRUE(Near(Pixel(50, 50), 0xFFFF0000));
    EXPECT_TRUE(Near(Pixel(150, 50), 0xFF00FF00));
    EXPECT_TRUE(Near(Pixel(50, 150), 0xFF0000FF));
    EXPECT_TRUE(Near(Pixel(150, 150), 0xFFFFFFFF));
    EXPECT_TRUE(Near(Pixel(325, 25), 0xFF800000));
    EXPECT_TRUE(Near(Pixel(550, 50), 0xFF336699));
}

// The cheaper ways (nearest sampling for a picture drawn texel for pixel, no blending where it
// changes nothing, no clear under an opaque full-screen picture) draw exactly what the full
// ones draw; a translucent or partial draw still gets its blend and the clear.
TEST_F(GlDeviceTest, CheaperPathsDrawTheSamePicture)
{
    // Multiplying the index by a large odd number makes neighbouring texels differ widely, so a
    // shift by one texel or a trace of filtering changes the picture. The forced 0xFF keeps each
    // texel opaque.
    std::vector<uint32_t> noise(800 * 600);
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    RenderTexture* backdrop = Texture(800, 600, noise);
    // Red, so that a pixel the picture failed to cover would stand out in the exact comparison
    // below.
    dev().Clear(0xFFFF0000);
    dev().SetTexture(0, backdrop);
    // Linear filtering and blending are both asked for although neither can change this draw:
    // samples fall on texel centres and the source is opaque.
    dev().SetTextureStageState(0, StageState::MagFilter, static_cast<uint32_t>(TextureFilter::Linear));
    dev().SetTextureStageState(0, StageState::MinFilter, static_cast<uint32_t>(TextureFilter::Linear));
    Blend(dev(), BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha);
    DrawQuad(0, 0, 800, 600, 0xFFFFFFFF);
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(dev().ReadPixels(pixels));
    EXPECT_EQ(pixels, noise) << "texel for pixel, and nothing of the clear";

    // Half a texel off: linear filtering mixes neighbours, as it must.
    dev().Clear(0xFF000000);
    // The 800 texels are squeezed into 400 pixels that start half a pixel in. Pixel 200 has its
    // centre at 200.5, half way across the quad, which is the seam between texels 399 and 400, so
    // the filter blends the two.
    DrawQuad(0.5f, 0, 400.5f, 600, 0xFFFFFFFF);
    ASSERT_TRUE(dev().ReadPixels(pixels));
    EXPECT_NE(pixels[300 * 800 + 200], noise[300 * 800 + 200]);
    EXPECT_EQ(pixels[300 * 800 + 600], 0xFF000000u) << "the clear where the picture does not reach";

    // Translucent vertices over the picture still blend.
    dev().SetTexture(0, nullptr);
    // Alpha becomes texture times vertex alpha. The missing texture counts as white, so the vertex
    // alpha 0x80 passes through and red over blue gives 0xFF80007F.
    dev().SetTextureStageState(0, StageState::AlphaOp, static_cast<uint32_t>(TextureOp::Modulate));
    dev().SetTextureStageState(0, StageState::AlphaArg1, static_cast<uint32_t>(TextureArg::Texture));
    dev().SetTextureStageState(0, StageState::AlphaArg2, static_cast<uint32_t>(TextureArg::Diffuse));
    dev().Clear(0xFF0000FF);
    DrawQuad(0, 0, 800, 600, 0x80FF0000);
    Reread();
    EXPECT_TRUE(Near(Pixel(400, 300), 0xFF80007F));
}

// The second stage on the same coordinates (a picture's colour taken from a second picture of
// its size): texel for pixel too; a quarter texel off through its own matrix, it still mixes.
TEST_F(GlDeviceTest, SecondStageOneToOneShowsItsTexelsAndOffItMixes)
{
    // The first picture is plain white and the second is noise, so an exact match with the noise
    // shows that the colour came from the second stage and was not filtered.
    std::vector<uint32_t> shape(400 * 300, 0xFFFFFFFFu), colours(400 * 300);
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    dev().SetTexture(0, Texture(400, 300, shape));
    dev().SetTexture(1, Texture(400, 300, colours));
    for (int stage = 0; stage < 2; ++stage) {
        dev().SetTextureStageState(stage, StageState::MagFilter, static_cast<uint32_t>(TextureFilter::Linear));
        dev().SetTextureStageState(stage, StageState::MinFilter, static_cast<uint32_t>(TextureFilter::Linear));
    }
    SetStage(dev(), 0, TextureOp::SelectArg1, TextureArg::Texture, TextureArg::Diffuse);
    SetStage(dev(), 1, TextureOp::SelectArg1, TextureArg::Texture, TextureArg::Current);
    Blend(dev(), BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha);
    // 400 x 300 pixels for 400 x 300 texels: pixel centres meet texel centres in both stages.
    DrawQuad(100, 50, 500, 350, 0xFFFFFFFF);
    Matrix4 shift = Matrix4::Identity();
    // A quarter of a texel in a picture 400 wide. It belongs in the third row, because a
    // two-coordinate set is multiplied as (u, v, 1, 0).
    shift.m[2][0] = 0.25f / 400.0f;
    dev().SetTextureTransform(1, shift);
    dev().SetTextureStageState(1, StageState::TextureTransform, 1);
    // The quad is 200 pixels high and takes 200 of the 300 rows, so the picture stays one to one
    // vertically and only the sideways shift can mix texels.
    DrawQuad(100, 400, 500, 600, 0xFFFFFFFF, 0, 0, 1, 200.0f / 300.0f);
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(dev().ReadPixels(pixels));
    size_t differing = 0, mixed = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            differing += pixels[static_cast<size_t>(y + 50) * 800 + static_cast<size_t>(x + 100)] !=
                         colours[static_cast<size_t>(y) * 400 + static_cast<size_t>(x)];
    // The last column is left out because its shifted sample reaches past the right edge of the
    // picture. That leaves 200 * 399 = 79800 pixels; the limit of 70000 leaves room for those
    // where the mix happens to round to the original colour.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 399; ++x)
            mixed += pixels[static_cast<size_t>(y + 400) * 800 + static_cast<size_t>(x + 100)] !=
                     colours[static_cast<size_t>(y) * 400 + static_cast<size_t>(x)];
    EXPECT_EQ(differing, 0u);
    EXPECT_GT(mixed, 70000u) << "a quarter texel off reads two texels";
}

TEST_F(GlDeviceTest, AddressingModes)
{
    RenderTexture* t = Texture(2, 1, {0xFFFF0000, 0xFF00FF00});
    struct Case {
        TextureAddress mode;
        const char* texels;  // the eight texel-wide strips of u = -1 .. 3
    };
    // u runs from -1 to 3 over 800 pixels, so the two texels give eight strips of 100 pixels. R
    // and G are the texels and B is the blue border colour. Under Mirror the first strip is
    // centred on u = -0.75, which reflects to 0.75 and reads green.
    const Case cases[] = {
        {TextureAddress::Wrap, "RGRGRGRG"},
        {TextureAddress::Clamp, "RRRGGGGG"},
        {TextureAddress::Border, "BBRGBBBB"},
        {TextureAddress::Mirror, "GRRGGRRG"},
    };
    int row = 0;
    for (const Case& c : cases) {
        dev().SetTexture(0, t);
        dev().SetTextureStageState(0, StageState::AddressU, static_cast<uint32_t>(c.mode));
        dev().SetTextureStageState(0, StageState::BorderColor, 0xFF0000FF);
        // Each mode gets its own band, 20 pixels high and 40 below the one before, so earlier
        // modes don't show through.
        const float y = 20.0f + 40.0f * static_cast<float>(row++);
        DrawQuad(0, y, 800, y + 20, 0xFFFFFFFF, -1, 0, 3, 1);
        Reread();
        for (int strip = 0; strip < 8; ++strip) {
            const char want = c.texels[strip];
            const uint32_t colour = want == 'R' ? 0xFFFF0000 : want == 'G' ? 0xFF00FF00 : 0xFF0000FF;
            EXPECT_TRUE(Near(Pixel(strip * 100 + 50, static_cast<int>(y) + 10), colour))
                << "mode " << static_cast<int>(c.mode) << " strip " << strip;
        }
    }
}

TEST_F(GlDeviceTest, StageOperations)
{
    struct Case {
        const char* name;
        TextureOp op;
        TextureArg a1, a2;
        uint32_t texel, diffuse, tfactor, want;
    };
    // Modulate 2x doubles the product: 0x80 * 0x40 gives 0x40 again, and 0x80 * 0xFF goes over the
    // top and is held at 0xFF. Add does the same with 0x40 + 0xF0. The dot product treats channels
    // as signed around one half: equal vectors give 4 * 0.5 * 0.5 = 1, opposite ones give -1,
    // which is clamped to 0.
    const Case cases[] = {
        {"select texture", TextureOp::SelectArg1, TextureArg::Texture, TextureArg::Diffuse, 0xFF102030, 0xFFFFFFFF,
         0, 0xFF102030},
        {"select diffuse", TextureOp::SelectArg2, TextureArg::Texture, TextureArg::Diffuse, 0xFF102030, 0xFF405060,
         0, 0xFF405060},
        {"modulate 2x", TextureOp::Modulate2X, TextureArg::Texture, TextureArg::Diffuse, 0xFF808080, 0xFF40FF80,
         0, 0xFF40FF80},
        {"add", TextureOp::Add, TextureArg::Texture, TextureArg::Diffuse, 0xFF404040, 0xFF20F010, 0, 0xFF60FF50},
        {"texture factor", TextureOp::Modulate, TextureArg::TFactor, TextureArg::Texture, 0xFFFFFFFF, 0xFF000000,
         0xFF8040C0, 0xFF8040C0},
        {"dot product, parallel", TextureOp::DotProduct3, TextureArg::Texture, TextureArg::Diffuse, 0xFFFF8080,
         0xFFFF8080, 0, 0xFFFFFFFF},
        {"dot product, crossed", TextureOp::DotProduct3, TextureArg::Texture, TextureArg::Diffuse, 0xFFFF8080,
         0xFF80FF80, 0, 0xFF000000},
        {"dot product, opposed clamps", TextureOp::DotProduct3, TextureArg::Texture, TextureArg::Diffuse,
         0xFFFF8080, 0xFF008080, 0, 0xFF000000},
    };
    int i = 0;
    for (const Case& c : cases) {
        RenderTexture* t = Texture(1, 1, {c.texel});
        dev().SetTexture(0, t);
        SetStage(dev(), 0, c.op, c.a1, c.a2);
        dev().SetRenderState(RenderState::TextureFactor, c.tfactor);
        const float x = static_cast<float>(i++ * 50);
        DrawQuad(x, 300, x + 40, 340, c.diffuse);
        Reread();
        // 0x80 lies slightly above one half, so the crossed dot product comes out near 2 of 255
        // and not at exactly 0; the tolerance of 4 takes that in.
        EXPECT_TRUE(Near(Pixel(static_cast<int>(x) + 20, 320), c.want, 4)) << c.name;
    }
}

// The masked background: a dot product in stage 0 makes alpha, stage 1 takes the mask's colour.
TEST_F(GlDeviceTest, DotProductThenSelectMaskBlends)
{
    // Both textures are uniform, so the texture coordinates have no influence and only the vertex
    // colour decides between the two quads.
    RenderTexture* picture = Texture(2, 1, {0xFFFF8080, 0xFFFF8080});
    RenderTexture* mask = Texture(2, 1, {0xFF20C040, 0xFF20C040});
    dev().Clear(0xFF0000FF);
    Blend(dev(), BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha);
    dev().SetTexture(0, picture);
    dev().SetTexture(1, mask);
    // The dot product result also has to reach alpha. Stage 1 replaces just the colour, so the
    // blend still sees the alpha that stage 0 made.
    SetStage(dev(), 0, TextureOp::DotProduct3, TextureArg::Texture, TextureArg::Diffuse);
    SetStage(dev(), 1, TextureOp::SelectArg1, TextureArg::Texture, TextureArg::Current);
    DrawQuad(0, 0, 100, 100, 0xFFFF8080);   // parallel: alpha 1, the mask colour
    DrawQuad(200, 0, 300, 100, 0xFF80FF80); // crossed: alpha 0, the background stays
    EXPECT_TRUE(Near(Pixel(50, 50), 0xFF20C040, 4));
    EXPECT_TRUE(Near(Pixel(250, 50), 0xFF0000FF, 4));
}

TEST_F(GlDeviceTest, AlphaTest)
{
    RenderTexture* t = Texture(1, 1, {0x40FFFFFF});
    struct Case {
        CompareFunc func;
        uint32_t ref;
        bool drawn;
    };
    // The texel's alpha 0x40 stands on the left of the comparison: 0x40 > 0x80 fails and 0x40 >
    // 0x20 passes. Less with 0x40 fails because equal is not less.
    const Case cases[] = {
        {CompareFunc::Greater, 0x80, false}, {CompareFunc::Greater, 0x20, true}, {CompareFunc::Equal, 0x40, true},
        {CompareFunc::Less, 0x40, false},    {CompareFunc::Never, 0, false},     {CompareFunc::Always, 0, true},
    };
    dev().Clear(0xFF000000);
    dev().SetTexture(0, t);
    dev().SetRenderState(RenderState::AlphaTestEnable, 1);
    int i = 0;
    for (const Case& c : cases) {
        dev().SetRenderState(RenderState::AlphaFunc, static_cast<uint32_t>(c.func));
        dev().SetRenderState(RenderState::AlphaRef, c.ref);
        const float x = static_cast<float>(i++ * 50);
        DrawQuad(x, 400, x + 40, 440, 0xFFFFFFFF);
        Reread();
        // A drawn quad is full white in spite of its low alpha, because blending is off and alpha
        // only decides whether the pixel is written.
        EXPECT_TRUE(Near(Pixel(static_cast<int>(x) + 20, 420), c.drawn ? 0xFFFFFFFF : 0xFF000000))
            << "func " << static_cast<int>(c.func) << " ref " << c.ref;
    }
}

TEST_F(GlDeviceTest, TextureMatrixMovesTwoCoordinatesLikeThirdRowTranslation)
{
    RenderTexture* t = Texture(2, 1, {0xFFFF0000, 0xFF00FF00});
    dev().SetTexture(0, t);
    Matrix4 shift = Matrix4::Identity();
    shift.m[2][0] = 0.5f;  // (u, v, 1, 0) * M: the third row moves two-coordinate sets
    dev().SetTextureTransform(0, shift);
    // The matrix is already set here but its stage state is not, so this quad has to stay
    // unshifted, whatever is switched on afterwards.
    DrawQuad(0, 0, 200, 50, 0xFFFFFFFF);  // transform still off
    dev().SetTextureStageState(0, StageState::TextureTransform, 1);
    DrawQuad(0, 100, 200, 150, 0xFFFFFFFF);
    EXPECT_TRUE(Near(Pixel(50, 25), 0xFFFF0000));
    // Pixel 50 has u = 0.25, moved to 0.75, which is the green texel. Pixel 150 moves from 0.75 to
    // 1.25 and wraps round to 0.25, the red one.
    EXPECT_TRUE(Near(Pixel(50, 125), 0xFF00FF00));
    EXPECT_TRUE(Near(Pixel(150, 125), 0xFFFF0000));
}

TEST_F(GlDeviceTest, WorldViewProjectionChainAsRowVectors)
{
    // A unit square scaled, then moved: scaling applies first.
    dev().SetTransform(TransformKind::World, Matrix4::Scaling(100, 50, 1) * Matrix4::Translation(300, 200, 0));
    // The square ends up at x 300 to 400 and y 200 to 250, so the checks look inside it, just
    // below it and just left of it. With the factors swapped the translation would be scaled too
    // and the square would land far off the screen.
    DrawQuad(0, 0, 1, 1, 0xFFFFFFFF);
    EXPECT_TRUE(Near(Pixel(350, 225), 0xFFFFFFFF));
    EXPECT_TRUE(Near(Pixel(350, 260), 0xFF000000));
    EXPECT_TRUE(Near(Pixel(290, 225), 0xFF000000));
}

// Sprites with their own world and texture matrices in a row, strips and fans among them.
TEST_F(GlDeviceTest, DrawsInARowKeepTheirOwnTransformsAndShapes)
{
    RenderTexture* t = Texture(2, 1, {0xFFFF0000, 0xFF00FF00});
    dev().SetTexture(0, t);
    dev().SetTextureStageState(0, StageState::TextureTransform, 1);
    // A strip goes top left, top right, bottom left, bottom right; the fan below goes round the
    // square instead. Feeding either list to the other primitive type would leave part of the
    // square uncovered.
    const RenderVertex strip[4] = {{0, 0, 0, 0xFFFFFFFF, 0, 0}, {1, 0, 0, 0xFFFFFFFF, 1, 0},
                                   {0, 1, 0, 0xFFFFFFFF, 0, 1}, {1, 1, 0, 0xFFFFFFFF, 1, 1}};
    const RenderVertex fan[4] = {{0, 0, 0, 0xFFFFFFFF, 0, 0}, {1, 0, 0, 0xFFFFFFFF, 1, 0},
                                 {1, 1, 0, 0xFFFFFFFF, 1, 1}, {0, 1, 0, 0xFFFFFFFF, 0, 1}};
    for (int i = 0; i < 4; ++i) {
        dev().SetTransform(TransformKind::World, Matrix4::Scaling(40, 40, 1) * Matrix4::Translation(100.0f * i, 450, 0));
        // Squeeze u to the left texel for even sprites, the right one for odd sprites.
        Matrix4 pick = Matrix4::Scaling(0.5f, 1, 1);
        // u becomes u * 0.5 plus 0 or 0.5: even sprites read 0 to 0.5, the red texel, and odd ones
        // 0.5 to 1, the green.
        pick.m[2][0] = i % 2 ? 0.5f : 0.0f;
        dev().SetTextureTransform(0, pick);
        ASSERT_TRUE(dev().DrawPrimitiveUP(i < 2 ? PrimitiveType::TriangleStrip : PrimitiveType::TriangleFan, 2,
                                          i < 2 ? strip : fan));
    }
    // Nothing is read until all four sprites are drawn, so a device that gathers draws must keep
    // the matrices of each. In the strips, the points (10, 10) and (30, 30) lie in different
    // triangles; x = 60 is in the gap between sprites.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Near(Pixel(100 * i + 10, 460), i % 2 ? 0xFF00FF00 : 0xFFFF0000)) << i;
        EXPECT_TRUE(Near(Pixel(100 * i + 30, 480), i % 2 ? 0xFF00FF00 : 0xFFFF0000)) << i;
        EXPECT_TRUE(Near(Pixel(100 * i + 60, 470), 0xFF000000)) << i;
    }
}

TEST_F(GlDeviceTest, MipLevelsGivenOrBuilt)
{
    // Three given levels: 4x4 red, 2x2 green, 1x1 blue.
    std::vector<uint32_t> levels(16, 0xFFFF0000);
    // The levels follow one another in a single array, largest first: 16 texels, then 4, then 1.
    levels.insert(levels.end(), 4, 0xFF00FF00);
    levels.push_back(0xFF0000FF);
    RenderTexture* given = dev().CreateTexture(4, 4, 3, levels.data());
    ASSERT_NE(given, nullptr);
    m_textures.push_back(given);
    std::vector<uint32_t> grey(16, 0xFF808080);
    // A level count of 0 asks for the whole chain, built from the 16 pixels given: 4 x 4, 2 x 2
    // and 1 x 1 make three levels.
    RenderTexture* built = dev().CreateTexture(4, 4, 0, grey.data());
    ASSERT_NE(built, nullptr);
    m_textures.push_back(built);
    EXPECT_EQ(built->levels, 3);
    // Point picks a single level, so the expected colours are pure and not a mix of two levels.
    dev().SetTextureStageState(0, StageState::MipFilter, static_cast<uint32_t>(TextureFilter::Point));
    struct Case {
        RenderTexture* texture;
        float size;
        uint32_t want;
    };
    // Drawing the 4-texel picture over 4, 2 or 1 pixels shrinks it by 1, 2 or 4, which selects
    // level 0, 1 or 2.
    const Case cases[] = {{given, 4, 0xFFFF0000}, {given, 2, 0xFF00FF00}, {given, 1, 0xFF0000FF}, {built, 1, 0xFF808080}};
    float x = 10;
    for (const Case& c : cases) {
        dev().SetTexture(0, c.texture);
        DrawQuad(x, 10, x + c.size, 10 + c.size, 0xFFFFFFFF);
        Reread();
        EXPECT_TRUE(Near(Pixel(static_cast<int>(x), 10), c.want)) << c.size;
        x += 10;
    }
}

TEST_F(GlDeviceTest, IndexedDrawFromDynamicBuffers)
{
    // Buffers are not covered by the fixture's texture list, so the test has to release them
    // itself, and before the next reset.
    RenderVertexBuffer* vb = dev().CreateVertexBuffer(8);
    RenderIndexBuffer* ib = dev().CreateIndexBuffer(12);
    ASSERT_TRUE(vb && ib);
    RenderVertex* v = dev().LockVertexBuffer(vb);
    const float xs[2] = {500, 600};
    for (int q = 0; q < 2; ++q) {
        const uint32_t colour = q == 0 ? 0xFFFF0000 : 0xFF00FF00;
        v[q * 4 + 0] = {xs[q], 500, 0, colour, 0, 0};
        v[q * 4 + 1] = {xs[q] + 50, 500, 0, colour, 1, 0};
        v[q * 4 + 2] = {xs[q] + 50, 550, 0, colour, 1, 1};
        v[q * 4 + 3] = {xs[q], 550, 0, colour, 0, 1};
    }
    dev().UnlockVertexBuffer(vb);
    uint16_t* idx = dev().LockIndexBuffer(ib);
    const uint16_t pattern[12] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    std::copy(pattern, pattern + 12, idx);
    dev().UnlockIndexBuffer(ib);
    dev().Clear(0xFF000000);
    // First vertex 4, four vertices, first index 6, two triangles. Indices 6 to 11 already name
    // vertices 4 to 7, so the first vertex describes the range used and is not added to them.
    EXPECT_TRUE(dev().DrawIndexed(vb, ib, 4, 4, 6, 2));  // the second quad only
    EXPECT_TRUE(Near(Pixel(525, 525), 0xFF000000));
    EXPECT_TRUE(Near(Pixel(625, 525), 0xFF00FF00));
    // Textures may live through a reset, but these buffers must be released first: the same call
    // succeeds once both are gone.
    EXPECT_FALSE(dev().Reset()) << "dynamic buffers block a reset";
    dev().ReleaseVertexBuffer(vb);
    dev().ReleaseIndexBuffer(ib);
    EXPECT_TRUE(dev().Reset());
}

TEST_F(GlDeviceTest, DynamicBuffersDrawWhatWasLastWrittenOverAnyRange)
{
    RenderVertexBuffer* vb = dev().CreateVertexBuffer(8);
    RenderIndexBuffer* ib = dev().CreateIndexBuffer(12);
    ASSERT_TRUE(vb && ib);
    // Writes both quads each time, even when the next draw uses only the first; the second step
    // depends on that.
    const auto write = [&](uint32_t first, uint32_t second) {
        RenderVertex* v = dev().LockVertexBuffer(vb);
        for (int q = 0; q < 2; ++q) {
            const float x = 100.0f + 100.0f * q;
            const uint32_t colour = q == 0 ? first : second;
            v[q * 4 + 0] = {x, 100, 0, colour, 0, 0};
            v[q * 4 + 1] = {x + 50, 100, 0, colour, 1, 0};
            v[q * 4 + 2] = {x + 50, 150, 0, colour, 1, 1};
            v[q * 4 + 3] = {x, 150, 0, colour, 0, 1};
        }
        dev().UnlockVertexBuffer(vb);
    };
    uint16_t* idx = dev().LockIndexBuffer(ib);
    const uint16_t pattern[12] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    std::copy(pattern, pattern + 12, idx);
    dev().UnlockIndexBuffer(ib);
    struct Step {
        const char* name;
        bool rewrite;
        uint32_t first, second;
        int vertexCount, primitives;
        uint32_t wantFirst, wantSecond;
    };
    // The second step draws without writing, so the second quad, which the first draw left out,
    // must still be there in green. The later steps check that a rewrite replaces the old contents
    // for a full and for a partial range.
    const Step steps[] = {
        {"the first quad", true, 0xFFFF0000, 0xFF00FF00, 4, 2, 0xFFFF0000, 0xFF000000},
        {"then both, unchanged", false, 0, 0, 8, 4, 0xFFFF0000, 0xFF00FF00},
        {"written again", true, 0xFF0000FF, 0xFFFFFFFF, 8, 4, 0xFF0000FF, 0xFFFFFFFF},
        {"written again, the first only", true, 0xFFFFFF00, 0xFF00FFFF, 4, 2, 0xFFFFFF00, 0xFF000000},
    };
    for (const Step& step : steps) {
        if (step.rewrite)
            write(step.first, step.second);
        // Clearing between steps makes a quad that was not drawn read black, and not as the colour
        // of the step before.
        dev().Clear(0xFF000000);
        EXPECT_TRUE(dev().DrawIndexed(vb, ib, 0, step.vertexCount, 0, step.primitives));
        Reread();
        EXPECT_TRUE(Near(Pixel(125, 125), step.wantFirst)) << step.name;
        EXPECT_TRUE(Near(Pixel(225, 125), step.wantSecond)) << step.name;
    }
    dev().ReleaseVertexBuffer(vb);
    dev().ReleaseIndexBuffer(ib);
}

TEST_F(GlDeviceTest, LossSkipsDrawingAndTexturesSurviveTheReset)
{
    RenderTexture* t = Texture(1, 1, {0xFF00FFFF});
    dev().Clear(0xFF000000);
    dev().SimulateLoss();
    EXPECT_EQ(dev().TestCooperativeLevel(), DeviceStatus::Lost);
    dev().SetTexture(0, t);
    // DrawQuad asserts that the draw call succeeds, so a lost device has to accept the call and
    // just draw nothing.
    DrawQuad(0, 0, 100, 100, 0xFFFFFFFF);
    EXPECT_TRUE(Near(Pixel(50, 50), 0xFF000000));
    // A reset is refused while the device is lost. It has to be restored first, which leads to
    // NotReset, and only then can a reset succeed.
    EXPECT_FALSE(dev().Reset());
    dev().SimulateRestore();
    EXPECT_EQ(dev().TestCooperativeLevel(), DeviceStatus::NotReset);
    ASSERT_TRUE(dev().Reset());
    // The reset puts the stage states back to their defaults. The texture object stays usable
    // without being created again, but the test sets it on the stage and sets the projection anew
    // before drawing.
    EXPECT_EQ(dev().GetTextureStageState(0, StageState::ColorOp), static_cast<uint32_t>(TextureOp::Modulate));
    dev().SetTransform(TransformKind::Projection, Matrix4::OrthoOffCenter(0, 800, 600, 0, 0, 1));
    dev().SetTexture(0, t);
    DrawQuad(0, 0, 100, 100, 0xFFFFFFFF);
    Reread();
    EXPECT_TRUE(Near(Pixel(50, 50), 0xFF00FFFF));
}

TEST_F(GlDeviceTest, FullScreenSwitchWaitsForReset)
{
    if (!s_window->SetFullscreen(true))
        GTEST_SKIP() << "this video driver has no full screen";
    // Changing the window mode leaves the device waiting for a reset, as after a restored loss.
    EXPECT_EQ(dev().TestCooperativeLevel(), DeviceStatus::NotReset);
    EXPECT_TRUE(dev().Reset());
    // The window is shared with the other tests of the suite, so it must go back to windowed mode.
    EXPECT_TRUE(s_window->SetFullscreen(false));
    EXPECT_TRUE(dev().Reset());
    EXPECT_FALSE(s_window->IsFullscreen());
}

// Remakable textures: storage only while drawn, made again from the same pixels.
class GlTextureStorageTest : public GlDeviceTest {
protected:
    // A 2x2 picture of four colours whose remake counts its calls.
    RenderTexture* Remakable(std::vector<uint32_t> pixels = {0xFFFF0000, 0x8000FF00, 0xFF0000FF, 0xFFFFFF00})
    {
        // The copy must outlive this call, because the device runs the callback at some later
        // draw. The callback also holds the fixture's address, so the texture has to be released
        // before the fixture goes; TearDown does that.
        m_picture = pixels;
        RenderTexture* texture = dev().CreateRemakableTexture(2, 2, 1, pixels.data(), [this](std::vector<uint32_t>& argb) {
            ++remakes;
            argb = m_picture;
            return remakeGives;
        });
        EXPECT_NE(texture, nullptr);
        m_textures.push_back(texture);
        return texture;
    }
    // The texture over a 200 x 200 square, and the four texel centres as they came out.
    std::vector<uint32_t> Draw(RenderTexture* texture)
    {
        dev().Clear(0xFF202020);
        dev().SetTexture(0, texture);
        DrawQuad(0, 0, 200, 200, 0xFFFFFFFF);
        Reread();
        // In reading order, top row first, so the result lines up with the pixels given to
        // Remakable.
        return {Pixel(50, 50), Pixel(150, 50), Pixel(50, 150), Pixel(150, 150)};
    }
    // Presents until the device holds no more than `bytes` of textures, at most `limit` times.
    int PresentsUntilStorageIs(size_t bytes, int limit)
    {
        // Looks at the storage before each Present, so it returns 0 if the storage is already
        // small enough. A result equal to the limit normally means that it never fell that far.
        int presents = 0;
        while (dev().TextureStorageBytes() > bytes && presents < limit) {
            dev().Present();
            ++presents;
        }
        return presents;
    }

    int remakes = 0;
    // Set to false, the callback reports failure to the device even though it has filled in the
    // pixels.
    bool remakeGives = true;

private:
    std::vector<uint32_t> m_picture;
};

TEST_F(GlTextureStorageTest, AnIdleTextureGivesUpItsStorageAndIsMadeAgainWithTheSamePixels)
{
    // Sizes are compared with this starting value, not with 0, because the device may hold other
    // textures. The 2 x 2 picture adds 4 pixels of 4 bytes, 16 in all.
    const size_t before = dev().TextureStorageBytes();
    RenderTexture* texture = Remakable();
    const std::vector<uint32_t> first = Draw(texture);
    EXPECT_TRUE(Near(first[0], 0xFFFF0000));
    EXPECT_EQ(dev().TextureStorageBytes(), before + 16);

    dev().Present();
    EXPECT_EQ(dev().TextureStorageBytes(), before + 16) << "drawn in the last frame: kept";
    // The test fixes no exact idle time, only that the storage lasts more than 30 further frames
    // and is gone before 1000.
    const int presents = PresentsUntilStorageIs(before, 1000);
    EXPECT_GT(presents, 30) << "kept for a while";
    EXPECT_LT(presents, 1000) << "dropped once idle";
    EXPECT_EQ(remakes, 0);

    // The comparison is exact, not within a tolerance: a texture that was made again must not be
    // distinguishable from the first one.
    EXPECT_EQ(Draw(texture), first) << "made again with identical pixels";
    EXPECT_EQ(remakes, 1);
    EXPECT_EQ(dev().TextureStorageBytes(), before + 16);
}

TEST_F(GlTextureStorageTest, ATextureDrawnEveryFrameKeepsItsStorage)
{
    RenderTexture* texture = Remakable();
    const size_t held = dev().TextureStorageBytes();
    // One draw between any two presents is enough to count as in use. Had the storage been dropped
    // and made again in between, the byte count would still match, but remakes would not be 0.
    for (int frame = 0; frame < 400; ++frame) {
        dev().SetTexture(0, texture);
        DrawQuad(0, 0, 10, 10, 0xFFFFFFFF);
        dev().Present();
    }
    EXPECT_EQ(dev().TextureStorageBytes(), held);
    EXPECT_EQ(remakes, 0);
}

TEST_F(GlTextureStorageTest, NeverDrawnOrDroppedByHandItIsMadeOnItsNextDraw)
{
    const size_t before = dev().TextureStorageBytes();
    RenderTexture* texture = Remakable();
    dev().Present();
    EXPECT_EQ(dev().TextureStorageBytes(), before + 16) << "a scene's objects are drawn in the frame after";
    dev().Present();
    // A texture that was never drawn goes much sooner than one that was: it survives the first
    // Present after its creation and is dropped at the second.
    EXPECT_EQ(dev().TextureStorageBytes(), before) << "not drawn in the frame after it was made";
    const std::vector<uint32_t> first = Draw(texture);
    EXPECT_TRUE(Near(first[3], 0xFFFFFF00));
    // Creation uses the pixels passed in and doesn't run the callback, so this first draw after
    // the drop accounts for the only call.
    EXPECT_EQ(remakes, 1);

    // Dropped while still set on the stage: the next draw makes it again.
    dev().DropTextureStorage(texture);
    EXPECT_EQ(dev().TextureStorageBytes(), before);
    EXPECT_EQ(Draw(texture), first);
    EXPECT_EQ(remakes, 2);
}

TEST_F(GlTextureStorageTest, TexturesGivenOnlyTheirPixelsKeepTheirStorage)
{
    RenderTexture* texture = Texture(2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});
    const std::vector<uint32_t> first = Draw(texture);
    const size_t held = dev().TextureStorageBytes();
    // Without a callback the device could not make the picture again, so the request to drop it
    // must have no effect.
    dev().DropTextureStorage(texture);
    // One byte less than is held can't be reached while the texture keeps its storage, so the loop
    // runs through all 400 presents.
    EXPECT_EQ(PresentsUntilStorageIs(held - 1, 400), 400);
    EXPECT_EQ(dev().TextureStorageBytes(), held);
    EXPECT_EQ(Draw(texture), first);
}

TEST_F(GlTextureStorageTest, ARemakeThatFailsDrawsWhiteAndIsNotTriedAtEveryDraw)
{
    // Blue in all four texels, so the white that stands in for a failed remake can't be mistaken
    // for the picture.
    RenderTexture* texture = Remakable({0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF});
    dev().DropTextureStorage(texture);
    remakeGives = false;
    for (int draw = 0; draw < 3; ++draw)
        EXPECT_TRUE(Near(Draw(texture)[0], 0xFFFFFFFF));
    // The failure is remembered: three draws ask for the pixels just once.
    EXPECT_EQ(remakes, 1);
}

// The OpenGL ES 3.0 way of the device (no border colour there), run over this machine's context.
TEST(GlEsDevice, BorderAddressingGivesTransparentBlackOutsideTheTexture)
{
    WindowOptions options;
    options.titleUtf8 = "gl es device test";
    options.vsync = false;
    std::string error;
    std::unique_ptr<SdlWindow> window = SdlWindow::Create(options, &error);
    if (!window)
        GTEST_SKIP() << "no OpenGL here: " << error;
    // A second device on the same window, with true choosing the OpenGL ES way. It is declared
    // after the window and is therefore destroyed before it, while the context still exists.
    std::unique_ptr<GlRenderDevice> es = CreateGlRenderDevice(*window, true, &error);
    if (!es)
        GTEST_SKIP() << "this context takes no OpenGL ES shaders: " << error;
    ASSERT_TRUE(es->Reset());
    es->SetTransform(TransformKind::Projection, Matrix4::OrthoOffCenter(0, 800, 600, 0, 0, 1));
    ASSERT_TRUE(es->BeginScene());
    es->Clear(0xFF0000FF);
    const std::vector<uint32_t> texels = {0xFFFF0000, 0xFF00FF00};
    RenderTexture* t = es->CreateTexture(2, 1, 1, texels.data());
    ASSERT_NE(t, nullptr);
    es->SetTexture(0, t);
    // Point sampling keeps the strips pure up to their edges, with no blend between a texel and
    // the transparent outside.
    es->SetTextureStageState(0, StageState::MagFilter, static_cast<uint32_t>(TextureFilter::Point));
    // Blending makes the transparent border visible as the blue clear colour; without it, black
    // would be written there.
    es->SetRenderState(RenderState::AlphaBlendEnable, 1);
    es->SetRenderState(RenderState::SrcBlend, static_cast<uint32_t>(BlendFactor::SrcAlpha));
    es->SetRenderState(RenderState::DestBlend, static_cast<uint32_t>(BlendFactor::InvSrcAlpha));
    struct Case {
        TextureAddress u, v;
        const char* strips;  // the eight texel-wide strips of u = -1 .. 3: R, G, or the clear colour
    };
    const Case cases[] = {
        {TextureAddress::Border, TextureAddress::Wrap, "..RG...."},
        {TextureAddress::Wrap, TextureAddress::Wrap, "RGRGRGRG"},
        {TextureAddress::Clamp, TextureAddress::Border, "RRRGGGGG"},  // v stays inside
        {TextureAddress::Wrap, TextureAddress::Border, "........"},   // v runs past 1
    };
    float y = 20.0f;
    std::vector<float> rows;
    for (const Case& c : cases) {
        es->SetTextureStageState(0, StageState::AddressU, static_cast<uint32_t>(c.u));
        es->SetTextureStageState(0, StageState::AddressV, static_cast<uint32_t>(c.v));
        // The last case takes v from 1.5 to 2, outside the texture for the whole quad, so the
        // border in v hides every strip although u wraps. The others keep v between 0 and 1, where
        // a border in v changes nothing.
        const bool vOut = std::string(c.strips) == "........";
        const float v0 = vOut ? 1.5f : 0.0f, v1 = vOut ? 2.0f : 1.0f;
        const RenderVertex a{0, y, 0, 0xFFFFFFFF, -1, v0}, b{800, y, 0, 0xFFFFFFFF, 3, v0},
            d{800, y + 20, 0, 0xFFFFFFFF, 3, v1}, e{0, y + 20, 0, 0xFFFFFFFF, -1, v1};
        const RenderVertex quad[6] = {a, b, d, a, d, e};
        ASSERT_TRUE(es->DrawPrimitiveUP(PrimitiveType::TriangleList, 2, quad));
        rows.push_back(y);
        y += 40.0f;
    }
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(es->ReadPixels(pixels));
    for (size_t i = 0; i < rows.size(); ++i)
        for (int strip = 0; strip < 8; ++strip) {
            const char want = cases[i].strips[strip];
            const uint32_t colour = want == 'R' ? 0xFFFF0000 : want == 'G' ? 0xFF00FF00 : 0xFF0000FF;
            // The middle of the strip in the middle of its 20-pixel band, well away from the edges
            // of both.
            const uint32_t got = pixels[static_cast<size_t>(rows[i] + 10) * 800 + static_cast<size_t>(strip * 100 + 50)];
            EXPECT_TRUE(Near(got, colour)) << "case " << i << " strip " << strip;
        }
    es->EndScene();
    es->ReleaseTexture(t);
}

TEST(Letterbox, KeepsTheShapeAndCentres)
{
    struct Case {
        int w, h, x, y, bw, bh;
    };
    // The picture keeps 4:3. At 1920 x 1080 the height is the limit: the width is 1080 * 4 / 3 =
    // 1440 and the remaining 480 are split into 240 on each side. At 1000 x 1000 the width is the
    // limit, giving a height of 750 and 125 above and below.
    const Case cases[] = {
        {800, 600, 0, 0, 800, 600}, {1920, 1080, 240, 0, 1440, 1080}, {1000, 1000, 0, 125, 1000, 750},
        {1600, 1200, 0, 0, 1600, 1200},
    };
    for (const Case& c : cases) {
        const LetterboxRect box = ComputeLetterbox(c.w, c.h);
        EXPECT_EQ(box.x, c.x);
        EXPECT_EQ(box.y, c.y);
        EXPECT_EQ(box.width, c.bw);
        EXPECT_EQ(box.height, c.bh);
    }
}

}  // namespace
