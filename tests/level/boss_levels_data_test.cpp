// The boss levels of the sample campaign as the game reads them from the built data file:
// closed loops, boss words that make a cycle on every difficulty, chain texts that fit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "chain/ase_shape_paths.h"
#include "chain/bezier_path.h"
#include "level/gameplay.h"
#include "tests/level/campaign_fixture.h"

namespace {

using BossLevelsDataTest = CampaignFixture;

// Boss levels are the entries whose goalKind is 1; each one's geometry is loaded, its loop built
// and measured, and its chain texts held against that length.
TEST_F(BossLevelsDataTest, EveryBossLoopClosesAndItsChainsFitIt) {
  int bosses = 0;
  // Indexed by world directly, 1 to 12, so slot 0 stays unused.
  int colours[13] = {};
  for (const CLevelKey& key : g.levelList) {
    if (key.goalKind != 1) continue;
    ++bosses;
    SCOPED_TRACE(key.world);
    g.LoadLevelGeometry(key);
    std::vector<std::vector<CPathSegment>> found;
    for (const CTextNode& shape : g.GetLevelParams(key).shapes) ReadAseShapePaths(shape, found);
    // Asserted, not just expected, because found[0] is read next; a boss level must have a single
    // path.
    ASSERT_EQ(found.size(), 1u);
    CBezierPath loop;
    loop.Build(found[0]);
    const float length = loop.length;
    ASSERT_GT(length, 1000.0f);
    // The end meets the start, in the same direction.
    const CVector2 start = loop.PointAt(0.0f), end = loop.PointAt(length - 0.01f);
    EXPECT_LT(std::hypot(end.x - start.x, end.y - start.y), 1.0f);
    const CVector2 in = loop.TangentAt(length - 0.5f).Normalized(), out = loop.TangentAt(0.5f).Normalized();
    EXPECT_GT(in.Dot(out), 0.999f) << "no kink at the seam";
    const BossChainDesc& chains = g.BossChainsOf(key);
    EXPECT_GE(chains.chains.size(), 2u);
    EXPECT_LE(chains.chains.size(), 4u);
    uint32_t used = 0;
    // Neighbouring balls lie 32 px apart, so a text of 20 characters spans 19 * 32 = 608 px and
    // needs a loop longer than 704. An empty text fails too, as size() - 1 wraps to a huge
    // unsigned number.
    for (const std::string& text : chains.chains) {
      // The head would be cut off a chain longer than the loop less 96 px.
      EXPECT_LT(32.0f * static_cast<float>(text.size() - 1), length - 96.0f) << text;
      for (char c : text)
        if (c >= '0' && c <= '6') used |= 1u << (c - '0');
    }
    // One bit per digit from 0 to 6, so a digit repeated within or across the level's chains
    // counts once.
    colours[key.world] = __builtin_popcount(used);
  }
  EXPECT_EQ(bosses, 12);
  EXPECT_EQ(colours[1], 3);
  EXPECT_EQ(colours[12], 7);
  // With the two ends fixed at 3 and 7, this keeps each stage between within that range.
  for (int s = 2; s <= 12; ++s) EXPECT_GE(colours[s], colours[s - 1]) << s;
}

TEST_F(BossLevelsDataTest, TheBossWordsMakeACycleOnEveryDifficultyAndHardenByStage) {
  // Starts above any real cruise time so that the first boss passes the strict comparison; there
  // is one slot per difficulty because stages are compared within the same difficulty.
  float previousCruise[3] = {1e9f, 1e9f, 1e9f};
  for (const CLevelKey& key : g.levelList) {
    if (key.goalKind != 1) continue;
    SCOPED_TRACE(key.world);
    const CLevelParams& record = g.GetLevelParams(key);
    for (int d = 0; d < 3; ++d) {
      SCOPED_TRACE(d);
      const DifficultyParams& w = record.difficulty[d];
      EXPECT_GT(w.BOSS_TIME_ACCELERATION, 0.0f);
      EXPECT_GT(w.BOSS_TIME_CREISER, 0.0f);
      EXPECT_LE(w.BOSS_TIME_CREISER, w.BOSS_TIME_CREISER_MAX);
      EXPECT_GT(w.NORMAL_SPEED, 0.0f);
      for (float speed : {w.BOSS_RED_SPEED, w.BOSS_GREEN_SPEED, w.BOSS_BLUE_SPEED, w.BOSS_YELLOW_SPEED,
                          w.BOSS_BLACK_SPEED, w.BOSS_CYAN_SPEED})
        EXPECT_GT(speed, 0.0f);
      EXPECT_LT(w.BOSS_TIME_CREISER, previousCruise[d]) << "shorter cruises stage by stage";
      previousCruise[d] = w.BOSS_TIME_CREISER;
      // The easiest block has nothing before it to compare with.
      if (d > 0) {
        const DifficultyParams& easier = record.difficulty[d - 1];
        EXPECT_LT(w.BOSS_TIME_CREISER, easier.BOSS_TIME_CREISER);
        EXPECT_GT(w.BOSS_RED_SPEED, easier.BOSS_RED_SPEED);
        EXPECT_GT(w.BOSS_GREEN_DEGSEC, easier.BOSS_GREEN_DEGSEC);
      }
    }
  }
}

}  // namespace
