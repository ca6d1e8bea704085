#include <gtest/gtest.h>

#include <memory>

#include "engine/drawed_object.h"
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
        EXPECT_TRUE(device.ReadPixels(pixels));
        device.Present();
        return pixels;
    }
    static uint32_t At(const std::vector<uint32_t>& pixels, int x, int y) { return pixels[y * 800 + x] & 0xFFFFFF; }

    std::unique_ptr<IWindow> window;
    FakeFiles files;
};

TEST_F(SpriteOnScreenTest, ACellAtWholePixelsShowsExactlyItsTexels)
{
    // A 4 x 4 picture of distinct colours; the sprite shows its lower-right 2 x 2 cell.
    std::vector<uint32_t> texels(16);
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
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(At(pixels, 100 + x, 50 + y), texels[(2 + y) * 4 + 2 + x] & 0xFFFFFF) << x << "," << y;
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
    EXPECT_NEAR(red, 255 * (1.0 - 0.749 * 0.749), 2.0);
    EXPECT_EQ(At(pixels, 390, 300), 0xFFFFFFu);
}

}  // namespace
