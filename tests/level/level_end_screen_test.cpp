// What the player sees after a won level on the headless harness: the statistics wall counting
// and uncovering its share of the stage's picture, the shop with a hovered row's card and a level
// bought, the victory story and the intro story. Each screenshot is saved and read at the places
// the menus put things.
#include <vector>

#include "engine/object_factory.h"
#include "menus/shop/menu_upgrade.h"
#include "menus/story/story_menu.h"
#include "menus/wall/small_wall.h"
#include "menus/wall/wall_statistica.h"
#include "tests/level/level_mode_fixture.h"
#include "tests/level/screen_checks.h"
#include "tests/support/dialog_buttons.h"

namespace {

struct Box {
    int x0, y0, x1, y1;
};
constexpr Box kReward{113, 233, 379, 433};
constexpr Box kCard{521, 214, 693, 448};
constexpr Box kTextWindow{85, 98, 447, 472};
constexpr Box kStoryPicture{527, 205, 713, 385};

// Pixels of the box brighter than the luma given.
int Bright(const std::vector<uint32_t>& argb, const Box& b, int luma)
{
    int n = 0;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x)
            n += Luma(argb[static_cast<size_t>(y) * 800 + x]) > luma ? 1 : 0;
    return n;
}

// Mean red minus mean blue over the box: warm parchment is well above 0.
int Warmth(const std::vector<uint32_t>& argb, const Box& b)
{
    long sum = 0, n = 0;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x, ++n) {
            const uint32_t c = argb[static_cast<size_t>(y) * 800 + x];
            sum += static_cast<long>((c >> 16) & 255) - static_cast<long>(c & 255);
        }
    return static_cast<int>(sum / n);
}

using LevelEndScreenTest = LevelModeTest;

TEST_F(LevelEndScreenTest, TheWallCountsUncoversItsShareAndTheShopSells)
{
    PlayFromStart();
    CPlayerInfo* player = GetPlayerInfo();
    player->levelKey = CLevelKey{1, 3, 0};
    player->shots = 57;
    player->crystals = 6;
    player->maxCombo = 4;
    player->chains = 9;
    player->score.Reset(12345.0f);
    h.MoveMouse(790, 590);
    level->SetState(kLevelEnd);
    ASSERT_TRUE(h.RunUntil([this](GameHarness&) { return level->StatisticsWall() != nullptr; }, 400));
    CWallStatistica* wall = level->StatisticsWall();
    ASSERT_TRUE(h.RunUntil([wall](GameHarness&) { return wall->countGate > 0.5f; }, 200));
    const std::vector<uint32_t> early = Pixels();
    ASSERT_TRUE(h.RunUntil([wall](GameHarness&) { return wall->rewardDone != 0; }, 800));
    h.RunFrames(20);
    const std::vector<uint32_t> shown = Shot("statistics_wall.png");
    EXPECT_EQ(wall->reward->revealReference, 75);
    // This level's share of the picture came out from under the cover: a tenth of it or so.
    EXPECT_GT(Changed(early, shown, kReward.x0, kReward.y0, kReward.x1, kReward.y1), 266 * 200 / 20);
    // Figures in light text beside their labels.
    for (int y : {257, 294, 317, 340, 365, 390})
        EXPECT_GT(Bright(shown, {600, y - 18, 680, y + 2}, 150), 12) << y;
    EXPECT_GT(Bright(shown, {300, 110, 500, 150}, 150), 60) << "the level's name and COMPLETE";

    ClickItem(h, *wall->okButton.Get());
    ASSERT_EQ(level->State(), kLevelUpgradeShop);
    h.RunFrames(40);
    CMenuUpgrade* shop = level->UpgradeShop();
    ASSERT_NE(shop, nullptr);
    const std::vector<uint32_t> resting = Pixels();
    player->coins = 100;
    ClickItem(h, *shop->rows[0].plus.Get());
    EXPECT_EQ(player->upgradeRollback, 1);
    h.MoveMouse(300, static_cast<int>(CMenuUpgrade::RowY(3)));
    h.RunFrames(40);
    const std::vector<uint32_t> hovered = Shot("upgrade_shop.png");
    EXPECT_GT(Changed(resting, hovered, kCard.x0, kCard.y0, kCard.x1, kCard.y1), 4000) << "the row's card";
    const int lit = MeanLuma(hovered, 434, 131, 446, 153), unlit = MeanLuma(hovered, 449, 131, 461, 153);
    EXPECT_GT(lit, unlit + 60) << "the bought level's slot glows";
    EXPECT_GT(Bright(hovered, {560, 128, 660, 170}, 150), 20) << "COINS: and the count";
}

TEST_F(LevelEndScreenTest, TheStoriesShowTheirParchmentAndPictures)
{
    PlayFromStart();
    h.MoveMouse(790, 590);
    GetPlayerInfo()->levelKey = CGamePlay::Instance()->levelList.back();
    level->SetState(kStateStory);
    h.RunFrames(60);
    ASSERT_NE(level->StoryMenu(), nullptr);
    const std::vector<uint32_t> victory = Shot("story_victory.png");
    EXPECT_GT(Warmth(victory, kTextWindow), 40) << "parchment";
    EXPECT_GT(MeanLuma(victory, kStoryPicture.x0, kStoryPicture.y0, kStoryPicture.x1, kStoryPicture.y1), 100)
        << "the victory's sunrise";
    ClickItem(h, *level->StoryMenu()->skipButton.Get());
    ASSERT_EQ(level->State(), kLevelFinalPicture);
    h.RunFrames(60);

    // The intro, as the main menu shows it, scrolled into its second part.
    auto* intro = dynamic_cast<CStoryMenu*>(h.App().GetObjectManager()->CreateObject(30, kTypeStoryMenu, 0, nullptr));
    ASSERT_NE(intro, nullptr);
    intro->Show(0);
    ASSERT_GE(intro->marks.size(), 3u);
    h.RunFrames(40);
    intro->scrollPosition = static_cast<float>(intro->marks[1]) + 30.0f;
    h.RunFrames(2);
    const std::vector<uint32_t> second = Shot("story_intro.png");
    EXPECT_GT(Warmth(second, kTextWindow), 40);
    EXPECT_GT(intro->pictures[1]->color >> 24, 200u);
    EXPECT_LT(MeanLuma(second, kStoryPicture.x0, kStoryPicture.y0, kStoryPicture.x1, kStoryPicture.y1),
              MeanLuma(victory, kStoryPicture.x0, kStoryPicture.y0, kStoryPicture.x1, kStoryPicture.y1))
        << "the Serpent Kings' dark picture, not the sunrise";
}

}  // namespace
