// The sample campaign as the game reads it from the built data file.
#include <gtest/gtest.h>

#include <string>

#include "chain/ase_shape_paths.h"
#include "data/packed_file.h"
#include "level/background_names.h"
#include "level/gameplay.h"
#include "tests/level/campaign_fixture.h"

namespace {

using CampaignDataTest = CampaignFixture;

TEST_F(CampaignDataTest, TwelveStagesOfTenLevelsEndingWithTheirBoss) {
  ASSERT_EQ(g.levelList.size(), 120u);
  for (std::size_t i = 0; i < g.levelList.size(); ++i) {
    const CLevelKey& key = g.levelList[i];
    // The list is in playing order, ten entries a stage: i = 37 gives stage 4, level 8.
    const int stage = static_cast<int>(i / 10) + 1, level = static_cast<int>(i % 10) + 1;
    SCOPED_TRACE(std::to_string(stage) + "-" + std::to_string(level));
    ASSERT_EQ(key.world, stage);
    ASSERT_EQ(key.level, level);
    EXPECT_EQ(g.levelIndex[key], static_cast<int>(i));
    // Each stage plays its own two ordinary backgrounds and ends on its own boss track.
    const int background = g.GetLevelParams(key).backgroundNumber;
    // Stage 3 plays backgrounds 5 and 6 and ends on 27; stage 12 plays 23 and 24 and ends on 36,
    // so no two stages share a number.
    if (level == 10) {
      EXPECT_EQ(key.goalKind, 1);
      EXPECT_EQ(background, 24 + stage);
    } else {
      EXPECT_NE(key.goalKind, 1);
      EXPECT_TRUE(background == 2 * stage - 1 || background == 2 * stage) << background;
    }
  }
  CLevelKey start;
  EXPECT_TRUE(g.GetStartLevelKey(&start));
  EXPECT_EQ(g.levelNames.size(), static_cast<std::size_t>(kBackgroundCount));
}

TEST_F(CampaignDataTest, EveryLevelHasPictureNameSettingsAndPaths) {
  int twoPathLevels = 0, levelsUnderScenery = 0;
  for (const CLevelKey& key : g.levelList) {
    SCOPED_TRACE(std::to_string(key.world) + "-" + std::to_string(key.level));
    // Held by reference, so the shapes that LoadLevelGeometry adds to this record further down are
    // seen through r.
    CLevelParams& r = g.GetLevelParams(key);
    ASSERT_TRUE(IsValidBackgroundNumber(r.backgroundNumber));
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(OpenPackedStream(r.picturePath, &bytes)) << r.picturePath;
    EXPECT_FALSE(g.LevelNameOf(r.backgroundNumber).first.empty());
    EXPECT_FALSE(g.LevelNameOf(r.backgroundNumber).second.empty());
    for (const DifficultyParams& d : r.difficulty) {
      EXPECT_GT(d.COUNT_BALL, 0);
      EXPECT_GE(d.COLOR_BALL, 3);
      EXPECT_LE(d.COLOR_BALL, 7);
      EXPECT_GT(d.NORMAL_SPEED, 0);
      EXPECT_GT(d.INC_KOLBA, 0);
    }
    // Only the easiest and the hardest are compared; the middle speed is free.
    EXPECT_LT(r.difficulty[0].NORMAL_SPEED, r.difficulty[2].NORMAL_SPEED);
    // Any goal other than 0 needs chain texts, not just the boss goal 1.
    if (key.goalKind != 0) {
      EXPECT_FALSE(g.BossChainsOf(key).chains.empty());
    }

    g.LoadLevelGeometry(key);
    std::vector<std::vector<CPathSegment>> paths;
    for (const CTextNode& shape : r.shapes) ReadAseShapePaths(shape, paths);
    ASSERT_GE(paths.size(), 1u);
    ASSERT_LE(paths.size(), 2u);
    // The comparison adds 0 or 1, so this counts levels and not paths.
    twoPathLevels += paths.size() == 2;
    // One segment with a value above 0 on either path is enough, and the level is still counted
    // once.
    bool under = false;
    for (const auto& segments : paths)
      for (const CPathSegment& s : segments) under = under || s.value > 0;
    levelsUnderScenery += under;
    // Each path is built by itself and sampled every 8 px from its start. The asserts stop at the
    // first point off the allowed area, so a bad path gives one message and not hundreds.
    for (const auto& segments : paths) {
      CBezierPath path;
      path.Build(segments);
      ASSERT_TRUE(path.IsBuilt());
      EXPECT_GT(path.length, 800);
      // On the screen, above the launcher's row and the bottom panel.
      for (float d = 0; d <= path.length; d += 8) {
        const CVector2 p = path.PointAt(d);
        ASSERT_GE(p.x, 0);
        ASSERT_LE(p.x, 800);
        ASSERT_GE(p.y, 0);
        ASSERT_LE(p.y, 470) << "at distance " << d;
      }
    }
  }
  // These are totals over the campaign, so they can be judged only after the loop; they keep the
  // sample data exercising both features.
  EXPECT_GE(twoPathLevels, 5);
  EXPECT_GE(levelsUnderScenery, 5);
}

}  // namespace
