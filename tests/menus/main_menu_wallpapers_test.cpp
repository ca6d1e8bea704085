// The wallpaper gallery in the main menu as a player at stage 3 uses it: WALLPAPERS opens it,
// an earned thumbnail opens the preview of that wallpaper, its Close goes back to the same
// gallery, the gallery's CLOSE back to the menu. The gallery is kept as a screenshot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/application.h"
#include "menus/main_menu/menu_mode.h"
#include "menus/wallpaper/set_wallpaper.h"
#include "menus/wallpaper/wallpapers.h"
#include "profile/player_info.h"
#include "profile/profile_manager.h"
#include "tests/support/dialog_buttons.h"
#include "tests/support/harness.h"
#include "tests/support/main_menu_steps.h"
#include "tests/support/test_env.h"

namespace {

// Plays the main menu's wallpaper screens with simulated mouse input and checks what the menu
// holds after each click. SetUp stores a player whose key earns two wallpapers, starts the game
// and waits for the menu's main state, which both tests need to begin from. From there OpenGallery
// hands over the gallery, ClickAt presses a thumbnail, and the tests read State, SavedState and
// the gallery or preview pointers. The player's files outlive the game object, so they are cleared
// before and after each test.
class MainMenuWallpapersTest : public ::testing::Test {
protected:
    // The storage has to be created while Ada and her key are in memory. Both are then blanked, so
    // key 3-1 is no longer in memory when h.Start runs.
    void SetUp() override
    {
        ForgetPlayers();
        CProfileManager* profiles = GetProfileManager();
        profiles->Player() = CPlayerInfo();
        profiles->Player().newGame = 0;
        profiles->Player().levelKey = CLevelKey{3, 1, 0};  // wallpapers 0 and 1 earned
        profiles->SetCurrentPlayerName(u"Ada");
        ASSERT_TRUE(profiles->CreateProfileStorage());
        profiles->Player() = CPlayerInfo();
        profiles->SetCurrentPlayerName(u"");
        ASSERT_TRUE(h.Start({"--windowed", "--mode", "0"})) << h.Error();
        h.RunFrames(1);
        menu = MenuModeOf(h);
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(PassLoadingScreen(h));
        h.RunFrames(5);
        ASSERT_EQ(menu->State(), kMenuMain);
    }
    // GoogleTest runs this even after a fatal failure in SetUp or the test, so Ada does not leak
    // into the next test.
    void TearDown() override { ForgetPlayers(); }

    // Move, press and release each get frames of their own, so the menu updates between them
    // instead of meeting a whole click at once.
    void ClickAt(CWallpapers::Point at)
    {
        h.MoveMouse(static_cast<int>(at.x), static_cast<int>(at.y));
        h.RunFrames(2);
        h.Press();
        h.RunFrames(2);
        h.Release();
        h.RunFrames(1);
    }
    // Uses EXPECT because ASSERT needs a function returning void. A failed click can therefore
    // still end in a null return, which callers must check.
    CWallpapers* OpenGallery()
    {
        EXPECT_TRUE(ClickButton(h, menu->MainMenu(), "WALLPAPERS"));
        h.RunFrames(40);
        return menu->Wallpapers();
    }
    void Shot(const char* name)
    {
        h.Screenshot(ormel_test::ScreenshotPath(name, "."));
    }

    GameHarness h;
    // Borrowed from the application that h runs, and set again by each SetUp.
    CMenuMode* menu = nullptr;
};

TEST_F(MainMenuWallpapersTest, WallpapersOpensTheGalleryOverTheMenuAndCloseGoesBack)
{
    CWallpapers* gallery = OpenGallery();
    ASSERT_NE(gallery, nullptr);
    EXPECT_EQ(menu->State(), kMenuWallpapers);
    EXPECT_EQ(gallery->layer, 16);
    EXPECT_TRUE(gallery->plates[0].Get() && !gallery->plates[0].Get()->visible) << "earned";
    EXPECT_TRUE(gallery->plates[2].Get() && gallery->plates[2].Get()->visible) << "not yet earned";
    const CWallpapers::Point second = CWallpapers::GetThumbnailPosition(1);
    h.MoveMouse(static_cast<int>(second.x), static_cast<int>(second.y));
    h.RunFrames(20);
    Shot("main_menu_gallery.png");
    std::vector<uint32_t> argb;
    ASSERT_TRUE(h.ReadPixels(argb));
    // The hover frame's gold at the hovered thumbnail's left edge (a 3 x 3 mean).
    int red = 0, blue = 0;
    // Sums nine pixels, so the margin of 9 * 60 asks for red to exceed blue by more than 60 on
    // average.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            // Rows are 800 pixels long; in each ARGB value red sits in bits 16 to 23 and blue in
            // the lowest eight.
            const uint32_t p = argb[static_cast<size_t>(second.y + dy) * 800 + static_cast<size_t>(second.x - 56 + dx)];
            red += (p >> 16) & 0xFF;
            blue += p & 0xFF;
        }
    EXPECT_GT(red, blue + 9 * 60);

    // Taken while the gallery still exists, because the raw pointer must not be followed once it
    // has been closed.
    ObjectHandle<CWallpapers> handle = MakeHandle(gallery);
    ASSERT_NE(gallery->closeButton.Get(), nullptr);
    ClickItem(h, *gallery->closeButton.Get());
    EXPECT_EQ(menu->State(), kMenuMain);
    EXPECT_EQ(menu->SavedState(), kMenuWallpapers);
    EXPECT_EQ(menu->Wallpapers(), nullptr);
    // The menu has already let go of its pointer here; the object itself gets 80 frames to
    // disappear.
    h.RunFrames(80);
    EXPECT_FALSE(handle.Get()) << "the closed gallery is gone";
    EXPECT_NE(DialogButton(*menu->MainMenu(), "WALLPAPERS"), nullptr);
    ASSERT_NE(OpenGallery(), nullptr) << "and opens again";
}

TEST_F(MainMenuWallpapersTest, AnEarnedThumbnailOpensItsPreviewWhoseCloseReturnsToTheSameGallery)
{
    CWallpapers* gallery = OpenGallery();
    ASSERT_NE(gallery, nullptr);
    struct Row {
        int index;
        bool opens;
    };
    // Indices 0 and 1 are the earned ones, 2 is the first covered one. Each pass must leave the
    // menu in the gallery state, since the next pass clicks there.
    for (const Row row : {Row{0, true}, Row{1, true}, Row{2, false}, Row{11, false}}) {
        SCOPED_TRACE(row.index);
        ClickAt(CWallpapers::GetThumbnailPosition(row.index));
        if (!row.opens) {
            h.RunFrames(5);
            EXPECT_EQ(menu->State(), kMenuWallpapers) << "a covered thumbnail does nothing";
            EXPECT_EQ(menu->WallpaperPreview(), nullptr);
            continue;
        }
        h.RunFrames(1);
        EXPECT_EQ(menu->State(), kMenuWallpaperPreview);
        EXPECT_EQ(menu->SavedState(), kMenuWallpapers);
        EXPECT_EQ(menu->WallpaperIndex(), row.index);
        CSetWallpaper* preview = menu->WallpaperPreview();
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->layer, 19);
        EXPECT_EQ(preview->wallpaperIndex, row.index);
        h.RunFrames(100);
        EXPECT_FLOAT_EQ(preview->scaleX, CSetWallpaper::kFullScale) << "flown in";
        ObjectHandle<CSetWallpaper> previewHandle = MakeHandle(preview);
        ASSERT_NE(preview->closeButton.Get(), nullptr);
        ClickItem(h, *preview->closeButton.Get());
        h.RunFrames(1);
        EXPECT_EQ(menu->State(), kMenuWallpapers);
        EXPECT_EQ(menu->SavedState(), kMenuWallpaperPreview);
        // GetLiving instead of Get: one frame after the click the object must count as dead,
        // whether or not it has been removed.
        EXPECT_FALSE(previewHandle.GetLiving()) << "killed at once";
        // Compares with the pointer from before the loop, so the gallery must have survived
        // beneath the preview.
        EXPECT_EQ(menu->Wallpapers(), gallery) << "no second gallery";
        h.RunFrames(10);
    }
}

}  // namespace
