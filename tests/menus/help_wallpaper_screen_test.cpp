// The help and the wallpaper gallery in the running game, over the dialog scene: the help's two
// pages as the ESC menu opens them, the gallery of a player at stage 3 and the preview flying
// in from a thumbnail, each checked on the screen and kept as a screenshot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/application.h"
#include "chain/ball/ball.h"
#include "engine/object_factory.h"
#include "engine/object_manager.h"
#include "menus/framework/item_menu.h"
#include "menus/help/help_menu1.h"
#include "menus/wallpaper/set_wallpaper.h"
#include "menus/wallpaper/wallpapers.h"
#include "platform/key_codes.h"
#include "profile/player_info.h"
#include "profile/profile_manager.h"
#include "tests/support/dialog_buttons.h"
#include "tests/support/dialog_scene_mode.h"
#include "tests/support/fake_desktop.h"
#include "tests/support/harness.h"
#include "tests/support/test_env.h"

namespace {

struct Colour {
    int r, g, b;
};

class HelpWallpaperScreenTest : public testing::Test {
protected:
    void TearDown() override { *GetPlayerInfo() = CPlayerInfo(); }
    void SetUp() override
    {
        *GetPlayerInfo() = CPlayerInfo();
        ASSERT_TRUE(h.Start({"--windowed", "--mode", "2"})) << h.Error();
        scene = InstallDialogScene(h);
        h.RunFrames(30);
        ASSERT_EQ(h.ModeIndex(), kModeLevel);
    }
    void Shot(const char* name)
    {
        h.Screenshot(ormel_test::ScreenshotPath(name, "."));
    }
    // The mean colour of the box of (2r + 1)^2 pixels around (x, y) in the last frame.
    Colour At(int x, int y, int r = 2)
    {
        std::vector<uint32_t> argb;
        EXPECT_TRUE(h.ReadPixels(argb));
        Colour sum{0, 0, 0};
        int n = 0;
        for (int yy = y - r; yy <= y + r; ++yy)
            for (int xx = x - r; xx <= x + r; ++xx, ++n) {
                const uint32_t p = argb[static_cast<size_t>(yy) * 800 + static_cast<size_t>(xx)];
                sum.r += (p >> 16) & 0xFF;
                sum.g += (p >> 8) & 0xFF;
                sum.b += p & 0xFF;
            }
        return {sum.r / n, sum.g / n, sum.b / n};
    }
    static int Distance(Colour a, Colour b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }
    void OpenHelp()
    {
        h.KeyDown(kKeyEscape);
        h.RunFrames(3);
        h.KeyUp(kKeyEscape);
        h.RunFrames(30);
        ASSERT_TRUE(ClickButton(h, scene->EscMenu(), "HELP"));
        h.RunFrames(40);
        ASSERT_NE(scene->HelpMenu(), nullptr);
    }

    GameHarness h;
    DialogSceneMode* scene = nullptr;
};

TEST_F(HelpWallpaperScreenTest, TheHelpShowsTheGamePageThenTheBonusesPage)
{
    OpenHelp();
    CHelpMenu1* help = scene->HelpMenu();
    // Early in the second shot: the green ball has just left the launcher.
    ASSERT_TRUE(h.RunUntil(
        [&](GameHarness&) { return help->demoStep == 1 && help->demoClock > 0.1f && help->demoClock < 0.3f; }));
    Shot("help_game_page.png");
    const Colour demoBall = At(173, static_cast<int>(help->demoBall->posY));
    EXPECT_GT(demoBall.g, demoBall.r + 40) << "the green demo ball";
    EXPECT_GT(demoBall.g, demoBall.b);
    // The captions sit on their button plates.
    const Colour plate = At(100, 548, 1);
    EXPECT_GT(plate.b, plate.r + 30);
    const Colour coin = At(77, 455);
    EXPECT_GT(coin.r, coin.b + 60) << "the gold coin";
    const Colour panel = At(700, 300, 4);
    EXPECT_GT(panel.b, panel.r) << "the navy panel";
    const Colour freezeSpot = At(75, 162);

    ClickItem(h, *help->toggleButton.Get());
    h.RunFrames(10);
    ASSERT_EQ(help->pageFlag, 1);
    h.MoveMouse(400, 580);  // off the buttons
    h.RunFrames(10);
    Shot("help_bonuses_page.png");
    EXPECT_GT(Distance(At(75, 162), freezeSpot), 60) << "the freeze ball in its place";
    const Colour fire = At(75, 203);
    EXPECT_GT(fire.r, fire.b + 40) << "the fire ball";
    EXPECT_GT(Distance(At(77, 455), coin), 60) << "the coin is hidden under the page";

    ClickItem(h, *help->continueButton.Get());
    h.RunFrames(30);
    EXPECT_EQ(scene->State(), kStatePauseMenu);
}

TEST_F(HelpWallpaperScreenTest, TheGalleryShowsEarnedWallpapersAndThePreviewFillsTheScreen)
{
    FakeDesktop desktop("GNOME", {"gsettings"});
    GetPlayerInfo()->levelKey.world = 3;  // the first two earned
    CObjectManager* objects = h.App().GetObjectManager();
    auto* gallery = dynamic_cast<CWallpapers*>(objects->CreateObject(26, kTypeWallpapers));
    ASSERT_NE(gallery, nullptr);
    gallery->Show();
    h.MoveMouse(312, 164);  // over wallpaper 1
    h.RunFrames(40);
    Shot("gallery.png");
    // Wallpaper 1's sky in its thumbnail's upper part; wallpaper 2 covered by its plate.
    const Colour sky = At(140, 140);
    EXPECT_GT(sky.b, sky.r + 60) << "the meadow's blue sky";
    for (const auto& [dx, dy] : {std::pair{-40, -30}, std::pair{40, 30}}) {
        const Colour covered = At(484 + dx, 164 + dy);
        EXPECT_GT(covered.b, covered.r + 30) << "the navy plate over wallpaper 2";
    }
    const Colour lock = At(476, 176);
    EXPECT_GT(lock.r, lock.b + 60) << "its gold padlock";
    const Colour frame = At(312 - 56, 164, 1);
    EXPECT_GT(frame.r, frame.b + 60) << "the gold frame on the hovered thumbnail";

    auto* preview = dynamic_cast<CSetWallpaper*>(objects->CreateObject(29, kTypeSetWallpaper));
    const CWallpapers::Point from = CWallpapers::GetThumbnailPosition(1);
    preview->Show(1, from.x, from.y, 115.0f, 86.0f);
    h.RunFrames(4);
    Shot("wallpaper_preview_flying.png");
    h.RunFrames(200);
    Shot("wallpaper_preview.png");
    EXPECT_FLOAT_EQ(preview->scaleX, 0.78125f);
    // The desert's sky at the top, its warm sand at the bottom, edge to edge.
    const Colour top = At(400, 20), corner = At(5, 5), bottom = At(60, 590);
    EXPECT_GT(top.b, top.r) << "sky";
    EXPECT_GT(corner.b, corner.r) << "sky to the corner";
    EXPECT_GT(bottom.r, bottom.b) << "sand";
    ASSERT_NE(preview->setButton.Get(), nullptr);
}

}  // namespace
