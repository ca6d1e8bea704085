// What a player at stage 3 sees of the world map: the signs of the reached levels along the
// road, the coin on the current one, the panel; holding the mouse at the right edge scrolls the
// land and its signs but not the panel; PLAY goes on to the level.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "menus/framework/item_menu.h"
#include "tests/support/dialog_buttons.h"
#include "tests/menus/map_fixture.h"
#include "tests/support/test_env.h"

namespace {

int Channel(uint32_t argb, int shift)
{
    return static_cast<int>((argb >> shift) & 0xFF);
}

// The pixel at a point of the 800 x 600 picture.
uint32_t At(const std::vector<uint32_t>& pixels, float x, float y)
{
    return pixels[static_cast<size_t>(y) * 800 + static_cast<size_t>(x)];
}

// The blue plaque of an ordinary level's sign (goal kind 0): blue well above red.
bool LooksLikeFlaskSign(uint32_t argb)
{
    return Channel(argb, 0) > Channel(argb, 16) + 60;
}

// The coin: gold, red and green well above blue.
bool LooksLikeGold(uint32_t argb)
{
    return Channel(argb, 16) > Channel(argb, 0) + 60 && Channel(argb, 8) > Channel(argb, 0) + 30;
}

std::string ShotPath(const char* name)
{
    return ormel_test::ScreenshotPath(name, ".");
}

}  // namespace

TEST_F(MapModeTest, StageThreePlayerSeesTheRoadScrollsItAndPlaysTheLevel)
{
    StartAt(CLevelKey{3, 2, 0});
    h.MoveMouse(400, 200);
    // The overlay fades out in about two seconds of game time.
    h.RunFrames(200);
    ASSERT_EQ(map->Signs().size(), 22u);
    std::vector<uint32_t> before;
    ASSERT_TRUE(h.ReadPixels(before));
    h.Screenshot(ShotPath("map_stage3_before.png"));
    const float camera0 = map->CameraX();
    // Level 1-5's sign (not current, goal kind 0) and the coin on 3-2.
    const CMapSign* sign = map->Signs()[4].Get();
    const CMapSign* coin = map->MarkerSign();
    ASSERT_TRUE(sign && coin);
    EXPECT_TRUE(LooksLikeFlaskSign(At(before, sign->posX - camera0, sign->posY))) << std::hex << At(before, sign->posX - camera0, sign->posY);
    EXPECT_TRUE(LooksLikeGold(At(before, coin->posX - camera0, coin->posY - 10))) << std::hex << At(before, coin->posX - camera0, coin->posY - 10);

    h.MoveMouse(790, 200);
    h.RunFrames(90);
    h.MoveMouse(400, 200);
    h.RunFrames(1);
    const float camera1 = map->CameraX();
    ASSERT_GT(camera1, camera0 + 20.0f) << "the map scrolls at the right edge";
    std::vector<uint32_t> after;
    ASSERT_TRUE(h.ReadPixels(after));
    h.Screenshot(ShotPath("map_stage3_after.png"));
    EXPECT_TRUE(LooksLikeGold(At(after, coin->posX - camera1, coin->posY - 10)));
    // The panel does not scroll: its middle is the same picture.
    for (int x = 300; x <= 320; x += 5)
        EXPECT_EQ(At(before, x, 560), At(after, x, 560)) << x;

    ClickItem(h, *map->PlayButton());
    EXPECT_EQ(h.ModeIndex(), kModeLevel);
}
