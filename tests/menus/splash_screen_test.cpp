// The splash and the cursor in the running game: logos in order, their timing, clicks, and the
// pictures on screen against the generated art they were drawn from.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/base_mode.h"
#include "engine/cursor.h"
#include "engine/object_manager.h"
#include "engine/texture_manager.h"
#include "menus/splash_mode.h"
#include "platform/image_codec.h"
#include "tests/support/harness.h"
#include "tests/support/test_env.h"

namespace {

bool LoadGenerated(const std::string& relative, DecodedImage& image)
{
    std::string bytes;
    return ormel_test::ReadFile(std::string(ORMEL_GEN_DIR) + "/" + relative, bytes) &&
           DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image);
}

int Channel(uint32_t argb, int shift)
{
    return static_cast<int>((argb >> shift) & 0xFF);
}

// Source-over of one texel (times the sprite's alpha) on the pixel below it.
uint32_t BlendOver(uint32_t texel, float spriteAlpha, uint32_t below)
{
    const float a = static_cast<float>(Channel(texel, 24)) / 255.0f * spriteAlpha;
    uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        const float c = static_cast<float>(Channel(texel, shift)) * a + static_cast<float>(Channel(below, shift)) * (1.0f - a);
        out |= static_cast<uint32_t>(c + 0.5f) << shift;
    }
    return out;
}

struct Difference {
    double mean = 0.0;
    int worst = 0;
};

// Colour difference over a rectangle of the screen against the expected picture.
template <class Expected>
Difference Compare(const std::vector<uint32_t>& screen, int x0, int y0, int w, int h, Expected expected)
{
    Difference d;
    long sum = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const uint32_t got = screen[static_cast<size_t>(y) * 800 + static_cast<size_t>(x)];
            const uint32_t want = expected(x, y);
            for (int shift : {16, 8, 0}) {
                const int diff = std::abs(Channel(got, shift) - Channel(want, shift));
                sum += diff;
                d.worst = std::max(d.worst, diff);
            }
        }
    d.mean = static_cast<double>(sum) / (3.0 * w * h);
    return d;
}

class SplashScreenTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(h.Start({"--windowed"})) << h.Error();
        splash = dynamic_cast<CSplashMode*>(h.App().Mode(kModeSplash));
        ASSERT_NE(splash, nullptr);
        ASSERT_EQ(h.App().CurrentMode(), splash);
        // The logos have their pictures only when the application gave the textures its device.
        ASSERT_EQ(GetTextureManager()->GetDevice(), &h.Device());
    }

    GameHarness h;
    CSplashMode* splash = nullptr;
};

TEST_F(SplashScreenTest, LogosInOrderThenTheMainMenuAfterTheirTime)
{
    ASSERT_EQ(splash->LogoCount(), 2);
    EXPECT_EQ(splash->Logo(0)->textureName, "Graphics\\logo1");
    EXPECT_EQ(splash->Logo(1)->textureName, "Graphics\\logo2");
    // 8 game seconds a logo; the harness runs 60 frames a second of real time at 0.75.
    h.RunFrames(600);
    EXPECT_EQ(splash->CurrentLogo(), 0);
    h.RunFrames(60);
    EXPECT_EQ(splash->CurrentLogo(), 1);
    h.RunFrames(560);
    EXPECT_EQ(h.ModeIndex(), kModeSplash);
    EXPECT_TRUE(h.RunUntil([](GameHarness& g) { return g.ModeIndex() == kModeMenu; }, 100));
}

TEST_F(SplashScreenTest, OneClickPerLogo)
{
    h.RunFrames(5);
    h.Click(400, 300);
    h.RunFrames(1);
    EXPECT_EQ(splash->CurrentLogo(), 1);
    EXPECT_EQ(h.ModeIndex(), kModeSplash);
    h.RunFrames(5);
    h.Click(400, 300);
    h.RunFrames(1);
    EXPECT_EQ(h.ModeIndex(), kModeMenu);
}

TEST_F(SplashScreenTest, ClosingTheWindowDuringTheLogosIsIgnored)
{
    h.RunFrames(5);
    h.CloseWindow();
    h.RunFrames(5);
    EXPECT_FALSE(h.LoopEnded());
    EXPECT_EQ(h.ModeIndex(), kModeSplash);
    EXPECT_EQ(splash->CurrentLogo(), 0);
    // Clicking through still leaves the splash.
    for (int i = 0; i < splash->LogoCount(); ++i) {
        h.Click(400, 300);
        h.RunFrames(1);
    }
    EXPECT_EQ(h.ModeIndex(), kModeMenu);
}

TEST_F(SplashScreenTest, TheShownLogoIsTheGeneratedPicture)
{
    DecodedImage logo;
    ASSERT_TRUE(LoadGenerated("Graphics/logo1.jpg", logo));
    ASSERT_EQ(logo.width, 800);
    ASSERT_EQ(logo.height, 600);
    h.MoveMouse(790, 590);  // the cursor out of the way
    h.RunFrames(200);       // alpha has reached its 0.99 after 2 game seconds
    std::vector<uint32_t> screen;
    ASSERT_TRUE(h.ReadPixels(screen));
    const Difference d = Compare(screen, 0, 0, 760, 560, [&](int x, int y) {
        return BlendOver(logo.argb[static_cast<size_t>(y) * 800 + static_cast<size_t>(x)], 252.0f / 255.0f, 0xFF000000u);
    });
    EXPECT_LT(d.mean, 1.0);
    EXPECT_LE(d.worst, 4);
}

TEST_F(SplashScreenTest, TheCursorCellsSitOnTheMouse)
{
    DecodedImage sheet;
    ASSERT_TRUE(LoadGenerated("Graphics/Kursor.tga", sheet));
    ASSERT_EQ(sheet.width, 26);
    ASSERT_EQ(sheet.height, 36 * 8);
    CCursor* cursor = splash->Cursor();
    if (!cursor)  // the mode framework may not make one yet
        cursor = CreateCursor(h.App().GetObjectManager());
    ASSERT_NE(cursor, nullptr);

    h.RunFrames(200);  // the logo below has stopped fading in
    const int mouseX = 300, mouseY = 200;
    for (int cell : {0, 1, 7}) {
        h.MoveMouse(mouseX, mouseY);
        cursor->arrow = cell == 0 ? 1 : 0;
        h.App().GetFrameInfoPtr()->ballColour = cell - 1;
        std::vector<uint32_t> below, screen;
        ASSERT_TRUE(h.ReadPixelsWithout(*cursor, below, screen));
        // The cell's top-left corner lies at (mouse x - 4, mouse y - 3).
        const int left = mouseX - 4, top = mouseY - 3;
        const Difference d = Compare(screen, left, top, 26, 36, [&](int x, int y) {
            const uint32_t texel = sheet.argb[static_cast<size_t>(y - top + 36 * cell) * 26 + static_cast<size_t>(x - left)];
            return BlendOver(texel, 1.0f, below[static_cast<size_t>(y) * 800 + static_cast<size_t>(x)]);
        });
        // Blending rounds a little differently on the device; a cell off by one pixel is far out.
        EXPECT_LT(d.mean, 2.0) << "cell " << cell;
        EXPECT_LE(d.worst, 8) << "cell " << cell;
    }
}

}  // namespace
