/*
 * Draws sprites with OpenGL and compares the pixels read back from the screen. The fixture opens a
 * window and points the shared texture manager at its device and at an in-memory file set; Frame
 * then draws one sprite over a plain background and returns the 800 x 600 result. The tests cover
 * exact texel placement, blending of untextured rectangles, and drawing by live parts against
 * drawing the whole picture.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/drawed_object.h"
#include "engine/picture_parts.h"
#include "engine/texture_manager.h"
#include "platform/window.h"
#include "texture_test_pictures.h"

using namespace texture_test;

namespace {

// Sprites on the real OpenGL device (offscreen): what reaches the screen.
class SpriteOnScreenTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Without a window the test is skipped before the texture manager is touched. GoogleTest
        // still calls TearDown after a skip, so TearDown must not use the window.
        WindowOptions options;
        options.titleUtf8 = "sprite test";
        options.vsync = false;
        std::string error;
        window = CreateGameWindow(options, &error);
        if (!window)
            GTEST_SKIP() << "no OpenGL: " << error;
        GetTextureManager()->SetDevice(&window->Device());
        GetTextureManager()->SetFileReader([this](const std::string& n, std::vector<uint8_t>& b) { return files.Read(n, b); });
    }
    void TearDown() override
    {
        // Textures go while their device still exists: the window is a member and is destroyed
        // only after TearDown. The reader is cleared because its lambda holds this fixture's
        // address, which the shared manager would otherwise keep into the next test.
        GetTextureManager()->ReleaseAll();
        GetTextureManager()->SetDevice(nullptr);
        GetTextureManager()->SetFileReader({});
    }
    std::vector<uint32_t> Frame(CDrawedObject& sprite, uint32_t background)
    {
        IRenderDevice& device = window->Device();
        device.BeginScene();
        device.Clear(background);
        sprite.Draw();
        device.EndScene();
        std::vector<uint32_t> pixels;
        // The pixels are read before Present, while the finished frame is still the one being
        // drawn to.
        EXPECT_TRUE(device.ReadPixels(pixels));
        device.Present();
        return pixels;
    }
    // Rows are 800 pixels wide and start at the top, so 100,50 is element 40100. The alpha byte is
    // masked off, leaving the colour alone to be compared.
    static uint32_t At(const std::vector<uint32_t>& pixels, int x, int y) { return pixels[y * 800 + x] & 0xFFFFFF; }

    std::unique_ptr<IWindow> window;
    FakeFiles files;
};

TEST_F(SpriteOnScreenTest, ACellAtWholePixelsShowsExactlyItsTexels)
{
    // A 4 x 4 picture of distinct colours; the sprite shows its lower-right 2 x 2 cell.
    std::vector<uint32_t> texels(16);
    // Each step adds 15, 11 and 7 to the channels. The last texel is 0xF1C599, so no channel
    // carries into the next and the sixteen colours stay distinct.
    for (int i = 0; i < 16; ++i)
        texels[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x0F0B07 + 0x102030);
    files.files["cells.tga"] = MakeTga(4, 4, texels);
    CDrawedObject sprite(nullptr);
    sprite.Create("cells.tga", 2, 2, 0);
    sprite.sourceX = 2;
    sprite.sourceY = 2;
    sprite.SetPosition(101, 51);  // covers pixels 100..101 x 50..51
    const std::vector<uint32_t> pixels = Frame(sprite, 0xFF000000);
    ASSERT_EQ(pixels.size(), 800u * 600u);
    // The cell starts at column 2 of row 2, so its first pixel must be texel 2 * 4 + 2 = 10.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(At(pixels, 100 + x, 50 + y), texels[(2 + y) * 4 + 2 + x] & 0xFFFFFF) << x << "," << y;
    // One pixel to the left and one to the right must still show the background; a quad set half a
    // pixel off would bleed into them.
    EXPECT_EQ(At(pixels, 99, 50), 0u);
    EXPECT_EQ(At(pixels, 102, 51), 0u);
}

TEST_F(SpriteOnScreenTest, UntexturedRectanglesCoverWithTheirAlphaSquared)
{
    CDrawedObject sprite(nullptr);
    sprite.Create("", 10, 10, 0);
    sprite.SetPosition(400, 300);
    sprite.SetColor(0xBF000000);  // alpha 0.75: covers 0.5625 of the white behind
    const std::vector<uint32_t> pixels = Frame(sprite, 0xFFFFFFFF);
    const int red = static_cast<int>(At(pixels, 400, 300) >> 16);
    // 0xBF is 191 / 255 = 0.749 and its square 0.561, so the black rectangle leaves 255 * 0.439,
    // about 112, of the white. Plain alpha would leave about 64, far outside the tolerance.
    EXPECT_NEAR(red, 255 * (1.0 - 0.749 * 0.749), 2.0);
    EXPECT_EQ(At(pixels, 390, 300), 0xFFFFFFu);
}

// Blended with the over operator, a picture drawn only where its alpha is above zero (and next
// to it) gives the same pixels as the whole picture, placed at whole pixels or not, and scaled.
// (Turned, the parts' own triangles interpolate a few texture coordinates a rounding apart.)
TEST_F(SpriteOnScreenTest, DrawingOnlyTheLivePartsGivesTheWholePicturesPixels)
{
    const int w = 96, h = 64;
    std::vector<uint32_t> texels(w * h, 0x00FFFFFFu);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Two discs, of radius 10 and 6, and a lone texel at 50,8 give parts of different
            // sizes. The added 1 keeps the alpha above zero, and combining the colour with an OR
            // can only set more bits, so each texel drawn here is live.
            const int dx = x - 30, dy = y - 20, ex = x - 75, ey = y - 50;
            if (dx * dx + dy * dy < 100 || (ex * ex + ey * ey < 36) || (x == 50 && y == 8))
                texels[y * w + x] = static_cast<uint32_t>((x * 37 + y * 11) % 255 + 1) << 24 | (x * 0x030507 + y * 0x0B0301);
        }
    files.files["blobs.tga"] = MakeTga(w, h, texels);
    const std::vector<PictureRect> parts = PictureLiveParts(texels, w, h, [](uint32_t t) { return (t >> 24) != 0; });
    // Differs from a plain sprite only in its Render. It keeps a reference to the parts, so the
    // vector must outlive the sprite.
    struct PartsSprite : CDrawedObject {
        PartsSprite(const std::vector<PictureRect>& p) : CDrawedObject(nullptr), parts(p) {}
        bool Render() override { return RenderParts(parts); }
        const std::vector<PictureRect>& parts;
    };
    // The placements cover a whole-pixel position, a fractional one, an enlargement and a
    // reduction; filtering at the part edges matters in the last three.
    struct Placement {
        float x, y, scale;
    } placements[] = {{200, 150, 1}, {200.3f, 150.7f, 1}, {300, 200, 1.5f}, {401.5f, 299.25f, 0.75f}};
    for (const Placement& p : placements) {
        CDrawedObject whole(nullptr);
        PartsSprite cut(parts);
        // The cast gives both list entries one pointer type, without which the loop's list could
        // not be deduced.
        for (CDrawedObject* sprite : {&whole, static_cast<CDrawedObject*>(&cut)}) {
            sprite->Create("blobs.tga", w, h, 0);
            sprite->SetPosition(p.x, p.y);
            sprite->scaleX = sprite->scaleY = p.scale;
        }
        const std::vector<uint32_t> expected = Frame(whole, 0xFF406080);
        const std::vector<uint32_t> got = Frame(cut, 0xFF406080);
        ASSERT_EQ(expected.size(), got.size());
        // Differing pixels are counted first, so a mismatch is reported once per placement and not
        // once for each of 480000 pixels.
        size_t differing = 0;
        for (size_t i = 0; i < expected.size(); ++i)
            differing += (expected[i] & 0xFFFFFF) != (got[i] & 0xFFFFFF);
        EXPECT_EQ(differing, 0u) << "at " << p.x << "," << p.y << " scale " << p.scale;
    }
}

}  // namespace
