// The sample campaign as the game reads it from the built data file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "chain/ase_shape_paths.h"
#include "data/packed_file.h"
#include "level/background_names.h"
#include "level/gameplay.h"

namespace {

class CampaignDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string path = std::string(ORMEL_GAME_DIR) + "/data.dat";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no " << path << ": build the content target first";
    std::string error;
    ASSERT_TRUE(OpenPackedDataFile(path, &error)) << error;
    g.ReadGameplay(CGamePlay::kGameplayPath);
    g.ReadLevelNames(CGamePlay::kLevelNamesPath);
  }
  void TearDown() override { ClosePackedDataFile(); }

  CGamePlay g;
};

TEST_F(CampaignDataTest, TwelveStagesOfUpToTenLevels) {
  ASSERT_FALSE(g.levelList.empty());
  int levelsOfStage[13] = {};
  for (const CLevelKey& key : g.levelList) {
    ASSERT_GE(key.world, 1);
    ASSERT_LE(key.world, 12);
    ++levelsOfStage[key.world];
  }
  for (int s = 1; s <= 12; ++s) {
    EXPECT_GE(levelsOfStage[s], 1) << "stage " << s;
    EXPECT_LE(levelsOfStage[s], 10) << "stage " << s;
  }
  CLevelKey start;
  EXPECT_TRUE(g.GetStartLevelKey(&start));
  EXPECT_EQ(g.levelNames.size(), static_cast<std::size_t>(kBackgroundCount));
}

TEST_F(CampaignDataTest, EveryLevelHasPictureNameSettingsAndPaths) {
  int twoPathLevels = 0, levelsUnderScenery = 0;
  for (const CLevelKey& key : g.levelList) {
    SCOPED_TRACE(std::to_string(key.world) + "-" + std::to_string(key.level));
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
    EXPECT_LT(r.difficulty[0].NORMAL_SPEED, r.difficulty[2].NORMAL_SPEED);
    if (key.goalKind != 0) {
      EXPECT_FALSE(g.BossChainsOf(key).chains.empty());
    }

    g.LoadLevelGeometry(key);
    std::vector<std::vector<CPathSegment>> paths;
    for (const CTextNode& shape : r.shapes) ReadAseShapePaths(shape, paths);
    ASSERT_GE(paths.size(), 1u);
    ASSERT_LE(paths.size(), 2u);
    twoPathLevels += paths.size() == 2;
    bool under = false;
    for (const auto& segments : paths)
      for (const CPathSegment& s : segments) under = under || s.value > 0;
    levelsUnderScenery += under;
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
  EXPECT_GE(twoPathLevels, 5);
  EXPECT_GE(levelsUnderScenery, 5);
}

}  // namespace
