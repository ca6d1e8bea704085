// The shipped content of the screens between levels in data.dat: every picture the shop, the
// statistics wall and the story can ask for, at the size they draw it; the price and story files
// complete and matching their pictures; the covers' thresholds in ten shares; effects and texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "data/packed_file.h"
#include "engine/font_tables.h"
#include "engine/name_tables.h"
#include "engine/texture_manager.h"
#include "menus/shop/upgrade_prices.h"
#include "menus/story/story_marks.h"
#include "menus/story/story_menu.h"
#include "menus/wall/small_wall.h"
#include "platform/recording_render_device.h"

namespace {

// Lends its own recording device to the shared texture manager for the length of one test. Tests
// fetch shipped pictures through Picture, which checks their size and hands back the pixels.
class BetweenLevelsContentTest : public testing::Test {
protected:
    BetweenLevelsContentTest() { GetTextureManager()->SetDevice(&device); }
    ~BetweenLevelsContentTest() override
    {
        // Textures are released while the device is still attached and alive; the member is
        // destroyed after this body ends.
        GetTextureManager()->ReleaseAll();
        GetTextureManager()->SetDevice(nullptr);
    }

    // The picture's pixels, after checking its size; empty when it is missing.
    std::vector<uint32_t> Picture(const std::string& name, uint32_t width, uint32_t height)
    {
        const TextureRecord* record = GetTextureManager()->GetTexture(name, 0, 0);
        // A function that returns a value can't use ASSERT_TRUE, so a missing picture is reported
        // here and the early return below avoids the null record.
        EXPECT_TRUE(record) << name;
        if (!record)
            return {};
        EXPECT_EQ(record->imageWidth, width) << name;
        EXPECT_EQ(record->imageHeight, height) << name;
        return RecordingRenderDevice::TexturePixels(record->texture);
    }

    RecordingRenderDevice device;
};

TEST_F(BetweenLevelsContentTest, TheShopsPicturesAndPrices)
{
    Picture("Graphics\\menu_upgrade.jpg", 788, 572);
    Picture("Graphics\\Menu_upgrade+-.tga", 29, 88);
    Picture("Graphics\\menu_upgrade_serdce.tga", 29, 609);
    for (int i = 1; i <= 3; ++i)
        Picture("Graphics\\Menu_upgrade_parts" + std::to_string(i) + ".tga", 15, 26);
    for (const char* key : BonusKeys)
        Picture(std::string("Graphics\\menu_upgrade_text_") + key + ".jpg", 173, 236);

    const UpgradePrices prices = LoadUpgradePrices("Gonfig\\costUpg.txt");
    // Each price must be known and higher than the one before it in its row; level 0 has no
    // predecessor to compare with.
    for (int r = 0; r < UpgradePrices::kRows; ++r) {
        for (int l = 0; l < UpgradePrices::kLevels; ++l) {
            EXPECT_TRUE(UpgradePrices::Known(prices.levels[r][l])) << r << " " << l;
            if (l > 0) {
                EXPECT_GT(prices.levels[r][l], prices.levels[r][l - 1]) << "prices rise per level";
            }
        }
    }
    EXPECT_TRUE(UpgradePrices::Known(prices.heart));
    EXPECT_EQ(prices.descriptions.size(), 9u);
}

TEST_F(BetweenLevelsContentTest, TheWallAndEveryStagesCoverInTenShares)
{
    Picture("Graphics\\wall_statistika.jpg", 739, 431);
    for (int stage = 1; stage <= 12; ++stage) {
        SCOPED_TRACE(stage);
        const std::vector<uint32_t> cover = Picture(CSmallWall::CoverName(stage), 266, 200);
        // Picture has already reported the failure; going on would add ten misleading ones about
        // empty shares.
        if (cover.empty())
            continue;
        // Slot 0 stays unused so that the index equals the level, 1 to 10.
        std::vector<int> share(11, 0);
        for (uint32_t argb : cover) {
            const int threshold = static_cast<int>(argb >> 24);
            ASSERT_GE(threshold, 1) << "every pixel is covered at the stage's start";
            ASSERT_LE(threshold, 250) << "and uncovered by its tenth level";
            // Thresholds 1 to 25 count for level 1, 26 to 50 for level 2, and 226 to 250 for level
            // 10. The two range checks above keep the index inside the vector.
            ++share[static_cast<size_t>((threshold - 1) / 25 + 1)];
        }
        // The limit is 1330 pixels of 53200, a quarter of an even tenth (5320), so the shares may
        // be quite uneven but none may be close to empty.
        for (int level = 1; level <= 10; ++level)
            EXPECT_GT(share[static_cast<size_t>(level)], 266 * 200 / 40) << "level " << level << " uncovers a share";
    }
}

TEST_F(BetweenLevelsContentTest, TheStorysPicturesFollowItsMarks)
{
    Picture(CStoryMenu::kPanel, 788, 574);
    Picture(CStoryMenu::kWheel, 44, 890);
    const std::vector<uint32_t> frame = Picture(CStoryMenu::kFrame, 788, 574);
    // The subtractions turn screen positions into picture positions, with the frame's corner at x
    // 6, y 13: screen point (266, 285) is column 260 of row 272.
    if (!frame.empty()) {
        // Clear over the text window and beside it, solid on the rollers at its edges.
        EXPECT_EQ(frame[static_cast<size_t>(285 - 13) * 788 + (266 - 6)] >> 24, 0u);
        EXPECT_EQ(frame[static_cast<size_t>(300 - 13) * 788 + (620 - 6)] >> 24, 0u);
        EXPECT_EQ(frame[static_cast<size_t>(91 - 13) * 788 + (266 - 6)] >> 24, 255u);
        EXPECT_EQ(frame[static_cast<size_t>(479 - 13) * 788 + (266 - 6)] >> 24, 255u);
    }
    const StoryMarks story = LoadStoryMarks(CStoryMenu::kMarksFile);
    // This also makes the index of the last mark below valid.
    ASSERT_GE(story.PictureCount(), 2);
    for (const char* text : {CStoryMenu::kIntroText, CStoryMenu::kVictoryText}) {
        const TextureRecord* record = GetTextureManager()->GetTexture(text, 0, 0);
        // Stops the test before a null record is read, here and for the intro further down.
        ASSERT_TRUE(record) << text;
        EXPECT_EQ(record->imageWidth, 362u);
        EXPECT_GT(record->imageHeight, 374u);
        EXPECT_LE(record->imageHeight, 4096u);
    }
    // Every picture comes up before the intro's text stops.
    const TextureRecord* intro = GetTextureManager()->GetTexture(CStoryMenu::kIntroText, 0, 0);
    // The text stops scrolling 374 short of its height. With an intro 1000 high, the last mark
    // would have to be below 626.
    EXPECT_LT(story.marks[static_cast<size_t>(story.PictureCount() - 1)], static_cast<int>(intro->imageHeight) - 374);
    for (int variant : {0, 1})
        for (int k = 0; k < story.PictureCount(); ++k)
            Picture(CStoryMenu::PictureName(k, variant), 186, 180);
}

TEST_F(BetweenLevelsContentTest, EffectsAndTextsAreThere)
{
    for (const char* effect : {"Particles\\Menu_upgrade.prs", "Particles\\Menu_story.prs",
                               "Particles\\Menu_stat_wall_enter.prs"}) {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(OpenPackedStream(effect, &bytes)) << effect;
    }
    // The tables are shared between tests: emptied first so that old entries can't hide a missing
    // text, and again at the end so that nothing leaks out.
    ResetFontTables();
    LoadFontTables();
    // The trailing spaces are part of the keys. Asking with count, unlike indexing the map,
    // doesn't insert a key that is missing.
    for (const char* key : {"BONUS UPGRADES", "COINS:", "MENU", "CONTINUE", "COMPLETE", "SCORE", "SHOTS ", "CRYSTALS ",
                            "MAX COMBO ", "CHAINS ", "TIME ", "OK", "SKIP"})
        EXPECT_TRUE(TextTable.count(key)) << key;
    for (const char* title : BonusTitles)
        EXPECT_TRUE(TextTable.count(title)) << title;
    ResetFontTables();
}

}  // namespace
