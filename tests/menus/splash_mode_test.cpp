/*
 * Drives the splash mode frame by frame without a window, on a recording device and with pictures
 * served from an in-memory map. The fixture points the global texture manager at both, and each
 * simulated frame advances the game time, then the smooth values, then the splash itself. The
 * tests check which logos are gathered and in what order, how long each one shows, what clicks and
 * a close request do, and when the main menu is asked for.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/frame_info.h"
#include "engine/drawed_object.h"
#include "engine/object_manager.h"
#include "engine/smooth_value.h"
#include "engine/texture_manager.h"
#include "menus/splash_mode.h"
#include "platform/recording_render_device.h"

namespace {

// A 2 x 2 uncompressed 32-bit TGA.
std::vector<uint8_t> TinyTga()
{
    // 18 header bytes plus 2 x 2 pixels of 4 bytes; the pixels keep 0xFF, so the picture is opaque
    // white.
    std::vector<uint8_t> bytes(18 + 16, 0xFF);
    std::fill(bytes.begin(), bytes.begin() + 18, 0);
    bytes[2] = 2;
    bytes[12] = 2;
    bytes[14] = 2;
    bytes[16] = 32;
    // Eight alpha bits, with the rows stored from the top.
    bytes[17] = 0x28;
    return bytes;
}

class SplashModeTest : public testing::Test {
protected:
    SplashModeTest()
    {
        // The smooth values share one static clock, so each test has to restart it before its own
        // game time begins at the start.
        CBaseSmoothValue::ResetClock();
        GetTextureManager()->SetDevice(&device);
        GetTextureManager()->SetFileReader([this](const std::string& name, std::vector<uint8_t>& bytes) {
            auto it = files.find(name);
            // Unknown names fail to load, which is how the tests make a gap in the logo numbers or
            // a missing picture.
            if (it == files.end())
                return false;
            bytes = it->second;
            return true;
        });
        files["Graphics\\logo1.jpg"] = TinyTga();  // decoded by content, not by extension
        files["Graphics\\logo2.jpg"] = TinyTga();
    }
    ~SplashModeTest() override
    {
        // This body runs before the members are destroyed, so the device and the map captured by
        // the reader still exist while the global manager lets go of them.
        GetTextureManager()->ReleaseAll();
        GetTextureManager()->SetDevice(nullptr);
        GetTextureManager()->SetFileReader({});
    }

    // One frame at 60 frames a second of real time (game time runs at 0.75 of it).
    int Step(bool click = false)
    {
        frame.frameCounter++;
        frame.gameTime += 0.75f / 60.0f;
        frame.leftClick = click ? 1 : 0;
        // The smooth values move first, so the splash sees this frame's values.
        CBaseSmoothValue::UpdateAll(frame.gameTime);
        int next = -1;
        splash.Update(&next, &frame);
        return next;
    }

    // Frames until the splash asks for another mode; -1 when it never does within the limit.
    int FramesUntilSwitch(int limit)
    {
        for (int i = 1; i <= limit; ++i)
            if (Step() != -1)
                return i;
        return -1;
    }

    std::vector<std::string> LogoNames() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < splash.LogoCount(); ++i)
            names.push_back(splash.Logo(i) ? splash.Logo(i)->textureName : "(none)");
        return names;
    }

    // Declaration order matters: the splash is built from the addresses of the device and the
    // scene, so both must come before it and outlive it.
    RecordingRenderDevice device;
    std::map<std::string, std::vector<uint8_t>> files;
    CObjectManager scene{std::string_view{}};
    CSplashMode splash{&scene, &device};
    FrameInfo frame;
};

TEST_F(SplashModeTest, TwoPackedLogosThenTheMainMenuAfterSixteenGameSeconds)
{
    ASSERT_TRUE(splash.Enter());
    EXPECT_EQ(LogoNames(), (std::vector<std::string>{"Graphics\\logo1", "Graphics\\logo2"}));
    for (int i = 0; i < splash.LogoCount(); ++i) {
        EXPECT_EQ(splash.Logo(i)->visible, 0);
        EXPECT_EQ(splash.Logo(i)->width, 800.0f);
        EXPECT_EQ(splash.Logo(i)->height, 600.0f);
        EXPECT_EQ(splash.Logo(i)->posX, 400.0f);
        EXPECT_EQ(splash.Logo(i)->posY, 300.0f);
        EXPECT_NE(splash.Logo(i)->texture, nullptr);
    }

    // 8 game seconds per logo at 0.0125 game seconds a frame: 640 frames each, give or take the
    // frame the smooth values lag behind.
    int firstEnds = 0;
    uint32_t highestAlpha = 0;
    for (int i = 1; i <= 2000 && splash.CurrentLogo() == 0; ++i) {
        EXPECT_EQ(Step(), -1);
        // In the frame that ends the logo it is already hidden, so only frames that leave it
        // current are checked.
        if (splash.CurrentLogo() == 0) {
            EXPECT_EQ(splash.Logo(0)->visible, 1);
            highestAlpha = std::max(highestAlpha, splash.Logo(0)->color >> 24);
        }
        firstEnds = i;
    }
    EXPECT_NEAR(firstEnds, 640, 3);
    // 0.99 * 255 = 252.45, cut to 252.
    EXPECT_EQ(highestAlpha, 252u);  // 0.99 of opaque, never more
    EXPECT_EQ(splash.Logo(0)->visible, 0);  // hidden at once, no fade-out

    const int secondEnds = FramesUntilSwitch(2000);
    EXPECT_NEAR(secondEnds, 640, 3);
    // The index ends one past the last logo.
    EXPECT_EQ(splash.CurrentLogo(), 2);
    EXPECT_TRUE(splash.Leave());
}

TEST_F(SplashModeTest, EachClickSkipsOneLogo)
{
    splash.Enter();
    EXPECT_EQ(Step(), -1);
    EXPECT_EQ(Step(true), -1);
    EXPECT_EQ(splash.CurrentLogo(), 1);
    EXPECT_EQ(Step(), -1);
    EXPECT_EQ(splash.Logo(1)->visible, 1);
    EXPECT_EQ(Step(true), kModeMenu);  // the main menu follows at the end of the last logo's frame
}

TEST_F(SplashModeTest, ACloseRequestOnlyChangesTheStateItNeverReads)
{
    splash.Enter();
    Step();
    const float fade = splash.Fade().value;
    EXPECT_TRUE(splash.RequestExit());
    EXPECT_EQ(splash.State(), kStateExitDialog);
    EXPECT_EQ(Step(), -1);
    EXPECT_EQ(splash.CurrentLogo(), 0);
    EXPECT_EQ(splash.Logo(0)->visible, 1);
    // The fade still rises after the request, so the logo's timing was not paused.
    EXPECT_GT(splash.Fade().value, fade);
}

TEST_F(SplashModeTest, AClickInTheFirstFrameSkipsTheLogoUnseen)
{
    splash.Enter();
    EXPECT_EQ(Step(true), -1);
    EXPECT_EQ(splash.CurrentLogo(), 1);
    EXPECT_EQ(splash.Logo(0)->visible, 0);
    EXPECT_EQ(splash.Logo(0)->color >> 24, 0u);
}

TEST_F(SplashModeTest, LooseLogosComeFirstUpToTheFirstGap)
{
    struct Case {
        std::vector<std::string> looseFiles;
        std::vector<std::string> expected;
    };
    // In the first case logo3 is missing, so logo4 is not reached; in the second logo1 is missing,
    // so logo2 is not used. The packed pair follows either way.
    const Case cases[] = {
        {{"logo1", "logo2.gif", "logo4.jpg"},
         {"NativeFileSystem\\logo1", "NativeFileSystem\\logo2", "Graphics\\logo1", "Graphics\\logo2"}},
        {{"logo2.tga"}, {"Graphics\\logo1", "Graphics\\logo2"}},
    };
    for (const Case& c : cases) {
        for (const std::string& f : c.looseFiles)
            files["NativeFileSystem\\" + f] = TinyTga();
        splash.Enter();
        EXPECT_EQ(LogoNames(), c.expected);
        splash.Leave();
        scene.Update(&frame, 0);  // files the logos so that deleting them works
        scene.DeleteAllObjects();
        for (const std::string& f : c.looseFiles)
            files.erase("NativeFileSystem\\" + f);
    }
}

TEST_F(SplashModeTest, NineLooseLogosMakeEleven)
{
    // Ten files are offered but logo10 is left out: nine loose logos at indexes 0 to 8, then the
    // packed two at 9 and 10.
    for (int i = 1; i <= 10; ++i)
        files["NativeFileSystem\\logo" + std::to_string(i) + ".jpg"] = TinyTga();
    splash.Enter();
    ASSERT_EQ(splash.LogoCount(), 11);
    EXPECT_EQ(LogoNames()[8], "NativeFileSystem\\logo9");
    EXPECT_EQ(LogoNames()[9], "Graphics\\logo1");
    // Ten clicks move from index 0 to 10, and the eleventh ends the last logo.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Step(true), -1);
    EXPECT_EQ(Step(true), kModeMenu);
}

TEST_F(SplashModeTest, AMissingPictureStillGetsItsTurn)
{
    files.erase("Graphics\\logo2.jpg");
    splash.Enter();
    ASSERT_EQ(splash.LogoCount(), 2);
    EXPECT_EQ(splash.Logo(1)->texture, nullptr);
    EXPECT_EQ(Step(true), -1);
    EXPECT_EQ(Step(), -1);
    EXPECT_EQ(splash.Logo(1)->visible, 1);
}

}  // namespace
