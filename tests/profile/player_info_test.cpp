/*
 * Pins down how a CPlayerInfo changes during play: what each of its four resets clears or keeps,
 * how frames run down the bonus timers, and how points fill the flask. The reset tests start from
 * the same played record and share one check for what a run reset clears, then test where the
 * resets differ. The rest covers defaults, copying, the index orders of upgrades, the grant table
 * and the ordering of level keys.
 */
#include <gtest/gtest.h>

#include "app/frame_info.h"
#include "profile/player_info.h"

namespace {

// A record with every field that a reset may touch moved away from its default.
CPlayerInfo Played() {
  CPlayerInfo p;
  p.levelPoints.Reset(50.0f);
  p.score.Reset(900.0f);
  p.flaskFill = 3.0f;
  p.flaskPortions = {{1, 0.0f}, {2, 4.0f}};
  p.coins = 7;
  p.crystals = 2;
  p.shots = 30;
  p.chains = 2;
  p.maxCombo = 4;
  p.levelTime = 12.0f;
  p.lives = 2;
  p.bossHit = 1;
  p.lavaGranted = p.recolorGranted = p.goldGranted = 1;
  p.nextShotBonus = 512;
  p.savedChains[0] = {BallDesc{1, 0, 10.0f, 1, 0, 0, 0}};
  p.savedChains[1] = {BallDesc{2, 0, 20.0f, 0, 0, 0, 0}};
  p.newGame = 0;
  p.gameCompleted = 0;
  p.levelKey = {3, 4, 1};
  // Equal levels in every slot let the tests read any index back as 2, although StoredUpgrade and
  // GetUpgradeLevel number the upgrades differently.
  for (int i = 0; i < CPlayerInfo::kUpgradeKinds; ++i) p.StoredUpgrade(i) = 2;
  p.hintBits = 0x15;
  p.timedFlags = 5;
  p.bonusTimers[1] = 2.0f;
  p.name = "Anna";
  p.difficulty = 2;
  p.musicVolume = 0.3f;
  p.developerFlag = 1;
  return p;
}

// Holds the expectations common to ResetRun, ResetRunToFirstLevel and ResetNewGame. It relies on
// the exact values set in Played, so a change there has to be matched here.
void ExpectRunCleared(const CPlayerInfo& p) {
  EXPECT_EQ(p.levelPoints.target, 0.0f);
  EXPECT_EQ(p.levelPoints.value, 50.0f);  // glides down
  EXPECT_EQ(p.score.value, 0.0f);
  EXPECT_EQ(p.score.target, 0.0f);
  EXPECT_EQ(p.flaskFill, 0.0f);
  // A run reset keeps the old portions and appends an empty one of kind 1; ResetLevelState instead
  // leaves that single portion alone in the list.
  EXPECT_EQ(p.flaskPortions, (std::vector<FlaskPortion>{{1, 0.0f}, {2, 4.0f}, {1, 0.0f}}));
  EXPECT_EQ(p.coins, 0);
  EXPECT_EQ(p.crystals, 0);
  EXPECT_EQ(p.shots + p.chains + p.maxCombo, 0);
  EXPECT_EQ(p.levelTime, 0.0f);
  EXPECT_EQ(p.lives, 5);
  EXPECT_EQ(p.bossHit + p.lavaGranted + p.recolorGranted + p.goldGranted, 0);
  EXPECT_EQ(p.nextShotBonus, 0u);
  EXPECT_TRUE(p.savedChains[0].empty() && p.savedChains[1].empty());
  // Never reset.
  EXPECT_EQ(p.name, "Anna");
  EXPECT_EQ(p.difficulty, 2u);
  EXPECT_EQ(p.musicVolume, 0.3f);
  EXPECT_EQ(p.developerFlag, 1);
}

TEST(PlayerInfoReset, RunKeepsLevelUpgradesAndHints) {
  CPlayerInfo p = Played();
  p.ResetRun();
  ExpectRunCleared(p);
  EXPECT_EQ(p.newGame, 0);
  EXPECT_EQ(p.gameCompleted, 0);
  EXPECT_EQ(p.levelKey, (CLevelKey{3, 4, 1}));
  EXPECT_EQ(p.GetUpgradeLevel(0), 2);
  EXPECT_EQ(p.hintBits, 0x15u);
  EXPECT_EQ(p.timedFlags, 5u);
  EXPECT_EQ(p.bonusTimers.size(), 1u);
}

TEST(PlayerInfoReset, RunToFirstLevelMarksTheGameCompleted) {
  CPlayerInfo p = Played();
  p.ResetRunToFirstLevel();
  ExpectRunCleared(p);
  EXPECT_EQ(p.newGame, 0);
  // Played leaves this at 0, so the 1 comes from the reset. Together with the key going back to
  // {1, 1, 0} it is what sets this reset apart from ResetRun.
  EXPECT_EQ(p.gameCompleted, 1);
  EXPECT_EQ(p.levelKey, (CLevelKey{1, 1, 0}));
  EXPECT_EQ(p.GetUpgradeLevel(0), 2);
  EXPECT_EQ(p.timedFlags, 5u);
}

TEST(PlayerInfoReset, NewGameClearsUpgradesHintsAndTimedFlags) {
  CPlayerInfo p = Played();
  p.ResetNewGame();
  ExpectRunCleared(p);
  EXPECT_EQ(p.newGame, 1);
  EXPECT_EQ(p.gameCompleted, 0);
  EXPECT_EQ(p.levelKey, (CLevelKey{1, 1, 0}));
  for (int i = 0; i < CPlayerInfo::kUpgradeKinds; ++i) EXPECT_EQ(p.GetUpgradeLevel(i), 0);
  EXPECT_EQ(p.hintBits, 0u);
  EXPECT_EQ(p.timedFlags, 0u);
  EXPECT_EQ(p.bonusTimers.size(), 1u);  // only the level reset forgets timers
}

TEST(PlayerInfoReset, LevelStateLeavesTheRunAlone) {
  CPlayerInfo p = Played();
  p.ResetLevelState();
  EXPECT_EQ(p.flaskFill, 0.0f);
  EXPECT_EQ(p.flaskPortions, (std::vector<FlaskPortion>{{1, 0.0f}}));
  EXPECT_EQ(p.shots + p.chains + p.maxCombo + p.bossHit, 0);
  EXPECT_EQ(p.lavaGranted + p.recolorGranted + p.goldGranted, 0);
  EXPECT_TRUE(p.savedChains[0].empty() && p.savedChains[1].empty());
  EXPECT_EQ(p.timedFlags, 0u);
  EXPECT_TRUE(p.bonusTimers.empty());
  // From here on, values that the run resets would clear or refill must still be those of Played.
  EXPECT_EQ(p.score.value, 900.0f);
  EXPECT_EQ(p.coins, 7);
  EXPECT_EQ(p.lives, 2);
  EXPECT_EQ(p.nextShotBonus, 512u);
  EXPECT_EQ(p.newGame, 0);
}

TEST(PlayerInfo, Defaults) {
  CPlayerInfo p;
  EXPECT_EQ(p.lives, 5);
  EXPECT_EQ(p.fullScreen, 1);
  EXPECT_EQ(p.newGame, 1);
  EXPECT_EQ(p.levelKey, (CLevelKey{1, 1, 0}));
  EXPECT_EQ(p.musicVolume, 1.0f);
  EXPECT_EQ(p.soundVolume, 1.0f);
  EXPECT_EQ(p.flaskPortions, (std::vector<FlaskPortion>{{1, 0.0f}}));
  EXPECT_EQ(p.levelPoints.speed, 0.5f);
  EXPECT_EQ(p.score.speed, 120.0f);
}

TEST(PlayerInfo, CopiesHaveSmoothValuesOfTheirOwn) {
  CPlayerInfo a;
  a.score.SetTarget(10.0f);
  CPlayerInfo b(a);
  // A copy has to register its own smooth value; taking over the numbers of a.score alone would
  // not be enough.
  EXPECT_TRUE(CBaseSmoothValue::IsRegistered(&b.score));
  EXPECT_NE(&a.score, &b.score);
  EXPECT_EQ(b.score.target, 10.0f);
  EXPECT_EQ(b.score.mode, a.score.mode);
}

class PlayerTimers : public ::testing::Test {
protected:
  // Takes the absolute game time, not a step: Update works out the step from the time of the frame
  // before, so a test must pass rising times.
  void Frame(float time, bool paused = false) {
    FrameInfo f;
    f.gameTime = time;
    f.frozen = paused ? 1 : 0;
    p.Update(&f);
  }
  CPlayerInfo p;
};

TEST_F(PlayerTimers, LongStepCountsAsNothing) {
  p.timedFlags = 1;
  p.SetBonusTimer(0.5f, 1);
  // The step from 0 to 1.5 is dropped whole, not shortened, so neither the level time nor the
  // timer moves. A step of 0.5 still counts, as the tests below show.
  Frame(1.5f);
  EXPECT_EQ(p.levelTime, 0.0f);
  EXPECT_EQ(p.bonusTimers.at(1), 0.5f);
}

TEST_F(PlayerTimers, ZeroTimerExpiresOnTheNextRealStepAndExactZeroOneLater) {
  p.timedFlags = 1 | 2;
  p.SetBonusTimer(0.0f, 1);
  p.SetBonusTimer(0.25f, 2);
  // A timer ends only once it is below zero. This step is 0, so timer 1 stays at exactly 0 and
  // keeps its bit.
  Frame(0.0f);
  EXPECT_EQ(p.timedFlags, 3u);
  Frame(0.25f);
  EXPECT_EQ(p.timedFlags, 2u);  // timer 1 went below 0; timer 2 is exactly 0
  // Another 0.25 takes timer 2 from 0 to -0.25, which clears its bit and removes its entry.
  Frame(0.5f);
  EXPECT_EQ(p.timedFlags, 0u);
  EXPECT_TRUE(p.bonusTimers.empty());
}

TEST_F(PlayerTimers, PauseFreezesTimeButFollowsTheClock) {
  p.timedFlags = 4;
  p.SetBonusTimer(1.0f, 4);
  Frame(0.5f, true);
  Frame(0.9f, true);
  EXPECT_EQ(p.levelTime, 0.0f);
  EXPECT_EQ(p.bonusTimers.at(4), 1.0f);
  // The step runs from the last paused frame: 1.0 - 0.9 = 0.1. If paused frames did not move the
  // remembered time, the step would be 1.0.
  Frame(1.0f);
  EXPECT_NEAR(p.levelTime, 0.1f, 1e-6);
  EXPECT_NEAR(p.bonusTimers.at(4), 0.9f, 1e-6);
}

TEST_F(PlayerTimers, TwoTimersExpiringTogetherToggleBothBits) {
  p.timedFlags = 1 | 4;
  p.SetBonusTimer(0.1f, 1);
  p.SetBonusTimer(0.2f, 4);
  // One step takes both below zero, 0.1 to -0.4 and 0.2 to -0.3, so ending the first must not make
  // the update miss the second.
  Frame(0.5f);
  EXPECT_EQ(p.timedFlags, 0u);
}

TEST(PlayerFlask, FractionalAmountsMergeWhateverTheirKind) {
  CPlayerInfo p;
  p.ResetLevelState();
  p.AddLevelPoints(2, 0.5f, 100.0f, 10.0f);
  EXPECT_EQ(p.flaskPortions, (std::vector<FlaskPortion>{{1, 0.0f}, {2, 0.5f}}));
  // The last portion holds 0.5, so this half joins it and takes on kind 2: 0.5 + 0.5 = 1.0. Each
  // call also adds 0.5 * 10 = 5 to the fill and to the points.
  p.AddLevelPoints(3, 0.5f, 100.0f, 10.0f);
  EXPECT_EQ(p.flaskPortions, (std::vector<FlaskPortion>{{1, 0.0f}, {2, 1.0f}}));
  EXPECT_EQ(p.flaskFill, 10.0f);
  EXPECT_EQ(p.levelPoints.target, 10.0f);
  EXPECT_EQ(p.levelPoints.mode, 2u);
  // With the last portion at a whole 1.0, a whole amount of kind 3 opens a portion of its own.
  p.AddLevelPoints(3, 1.0f, 100.0f, 10.0f);
  EXPECT_EQ(p.flaskPortions.back(), (FlaskPortion{3, 1.0f}));
}

TEST(PlayerFlask, AFullFlaskStillCountsPoints) {
  CPlayerInfo p;
  p.flaskFill = 100.0f;
  // The fill already equals the capacity of 100, so no portion is added, yet the fill and the
  // points still grow by 1 * 5.
  p.AddLevelPoints(2, 1.0f, 100.0f, 5.0f);
  EXPECT_EQ(p.flaskPortions.size(), 1u);
  EXPECT_EQ(p.flaskFill, 105.0f);
  EXPECT_EQ(p.levelPoints.target, 5.0f);
}

TEST(PlayerFlask, WithoutGameplaySettingsNothingChanges) {
  SetPlayerGameplayLink({});
  CPlayerInfo p;
  // The short form passes no capacity or rate, and with an empty link even a whole amount leaves
  // the flask as it was.
  p.AddLevelPoints(2, 1.0f);
  EXPECT_EQ(p.flaskFill, 0.0f);
}

TEST(PlayerUpgrades, TheThreeOrders) {
  // Set in the bonuses.txt order a distinct level per kind, read back in the shop order.
  CPlayerInfo p;
  // The same number means different upgrades to the setter and the getter. PAINT is set as kind 0
  // to level 10, is read back by GetUpgradeLevel(7) and lies in StoredUpgrade(4).
  for (int kind = 0; kind < 8; ++kind) p.SetUpgradeLevel(kind, kind + 10);
  // bonuses.txt: PAINT DESTR STOP CROSS FIRE FREEZE ROLLBACK LIGHT -> 10..17
  const int shop[8] = {16, 12, 11, 14, 15, 17, 13, 10};
  for (int kind = 0; kind < 8; ++kind) EXPECT_EQ(p.GetUpgradeLevel(kind), shop[kind]) << kind;
  const int stored[8] = {16, 12, 13, 11, 10, 14, 17, 15};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(p.StoredUpgrade(i), stored[i]) << i;
  // Outside 0 to 7 a read gives 0 and a write is ignored, so the copy below must still match the
  // whole shop table.
  EXPECT_EQ(p.GetUpgradeLevel(8), 0);
  EXPECT_EQ(p.GetUpgradeLevel(-1), 0);
  CPlayerInfo q = p;
  q.SetUpgradeLevel(8, 3);
  q.SetUpgradeLevel(-1, 3);
  for (int kind = 0; kind < 8; ++kind) EXPECT_EQ(q.GetUpgradeLevel(kind), shop[kind]);
}

TEST(PlayerGrants, TableByKind) {
  CPlayerInfo p;
  (p.*kSuperBonusGrants[0])();
  EXPECT_EQ(p.lavaGranted, 1);
  (p.*kSuperBonusGrants[1])();
  EXPECT_EQ(p.recolorGranted, 1);
  (p.*kSuperBonusGrants[2])();
  EXPECT_EQ(p.goldGranted, 1);
  // The table has a slot for kind 3 but no grant in it, so a caller must test for null before
  // calling through it.
  EXPECT_EQ(kSuperBonusGrants[3], nullptr);
}

TEST(LevelKeyOrder, RanksByWorldTimesTenPlusLevel) {
  EXPECT_TRUE(LevelKeyLess({1, 2, 0}, {1, 3, 0}));
  EXPECT_TRUE(LevelKeyLess({1, 9, 3}, {2, 0, 0}));
  // Level 10 of world 1 ranks 1 * 10 + 10 = 20, the same as level 0 of world 2, so neither is less
  // than the other. The third number takes no part, which makes keys that differ only there tie as
  // well.
  EXPECT_FALSE(LevelKeyLess({1, 10, 0}, {2, 0, 1}));
  EXPECT_FALSE(LevelKeyLess({2, 0, 1}, {1, 10, 0}));
  EXPECT_FALSE(LevelKeyLess({1, 1, 0}, {1, 1, 3}));
}

}  // namespace
