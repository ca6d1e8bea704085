/*
 * Checks how a chain earns and carries out its super bonuses: the choice of a bonus the player
 * lacks, the three-second count of destructions, the lava run and the recolouring. The tests set
 * the clock, the destruction times and the granted flags by hand and call the chain's methods
 * directly, so each result follows from known numbers.
 */
#include "tests/chain/chain_scene.h"

namespace {

constexpr BallKind R = 0x01, G = 0x02, B = 0x04;

using SuperBonusTest = ChainScene;

TEST_F(SuperBonusTest, OnlyASuperBonusNotHeldIsGrantedAndNeverByABossChain) {
  struct Row {
    int lava, recolor, gold;
    bool boss;
    const char* sound;  // null: nothing granted
  };
  // With two of the three held only one can be granted, so the expected sound is certain. The boss
  // row holds none and still gets nothing.
  const Row rows[] = {
      {1, 1, 0, false, "GOLD"}, {0, 1, 1, false, "LAVA"}, {1, 0, 1, false, "RECOLOR"},
      {1, 1, 1, false, nullptr}, {0, 0, 0, true, nullptr},
  };
  Level().DEST_FOR_BONUS = 3;
  CCoolChain* chain = ChainOf({R, G, B});
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.lava << row.recolor << row.gold << row.boss);
    player->lavaGranted = row.lava;
    player->recolorGranted = row.recolor;
    player->goldGranted = row.gold;
    chain->boss = row.boss;
    chain->gameTime = 10.0f;
    chain->recentDestructions = {8.0f, 9.0f, 10.0f};
    sounds.clear();
    chain->TriggerSuperBonus();
    if (row.sound) {
      EXPECT_EQ(sounds, std::vector<std::string>{row.sound});
      EXPECT_EQ(player->lavaGranted + player->recolorGranted + player->goldGranted, 3);
      // Emptied, so that one burst cannot earn a second bonus.
      EXPECT_TRUE(chain->recentDestructions.empty());
    } else {
      EXPECT_TRUE(sounds.empty());
      EXPECT_EQ(chain->recentDestructions.size(), 3u) << "kept: the test repeats next frame";
    }
  }
}

TEST_F(SuperBonusTest, TheWindowKeepsEntriesExactlyThreeSecondsOldAndAThresholdOfZeroNeedsABurst) {
  CCoolChain* chain = ChainOf({R, G, B});
  Level().DEST_FOR_BONUS = 2;
  chain->gameTime = 10.0f;
  // At 10.0 the entry 6.9 is 3.1 s old and goes, while 7.0 is exactly 3 and stays: two entries
  // meet the threshold of 2.
  chain->recentDestructions = {6.9f, 7.0f, 9.0f};
  EXPECT_TRUE(chain->CountRecentDestructions());
  EXPECT_EQ(chain->recentDestructions.size(), 2u);
  chain->gameTime = 10.5f;
  // At 10.5 the entry 7.0 is 3.5 s old, which leaves one.
  EXPECT_FALSE(chain->CountRecentDestructions());
  Level().DEST_FOR_BONUS = 0;
  chain->recentDestructions.clear();
  EXPECT_FALSE(chain->CountRecentDestructions());
  chain->recentDestructions = {10.5f};
  EXPECT_TRUE(chain->CountRecentDestructions());
}

TEST_F(SuperBonusTest, ALavaRunEatsFifteenFromTheFrontOrStopsWhenTheChainIsCleared) {
  struct Row {
    int balls;
    int left;
  };
  for (const Row& row : {Row{20, 5}, Row{5, 0}}) {
    SCOPED_TRACE(row.balls);
    std::vector<BallKind> kinds;
    for (int i = 0; i < row.balls; ++i) kinds.push_back(i % 2 ? R : G);
    CCoolChain* chain = ChainOf(kinds, 10.0f);
    const std::vector<CBall*> balls = Balls(chain);
    std::vector<ObjectHandle<CBall>> rear;
    // Handles, because a plain pointer could not tell whether its ball still lives after the run.
    for (int i = 0; i < row.left; ++i) rear.push_back(MakeHandle(balls[i]));
    chain->StartLavaRun();
    // The run starts at the path's end and works down towards 0.
    EXPECT_FLOAT_EQ(chain->lavaPosition, chain->PathLength());
    for (int f = 0; f < 120 && chain->lavaRun; ++f) chain->LavaRunStep(1.0f / 60.0f);
    EXPECT_FALSE(chain->lavaRun);
    EXPECT_EQ(chain->BallCount(), row.left);
    for (const auto& h : rear) EXPECT_TRUE(h.GetLiving()) << "the rear balls stay";
    EXPECT_GT(chain->lavaPosition, 0.0f) << "stopped before the path start";
    chain->RemoveAllBalls();
  }
}

TEST_F(SuperBonusTest, ALavaRunThatReachesThePathStartTakesTheRestOfItsQuotaFromTheFront) {
  CCoolChain* chain = ChainOf({R, G, B, R, G, B}, 600.0f);
  chain->StartLavaRun();
  // Twelve of fifteen are eaten, so three of these six balls must still go.
  chain->lavaEaten = 12;
  chain->lavaPosition = 1.0f;  // already past every ball
  chain->LavaRunStep(1.0f / 60.0f);
  EXPECT_FALSE(chain->lavaRun);
  EXPECT_EQ(Kinds(chain), (std::vector<BallKind>{R, G, B}));
}

TEST_F(SuperBonusTest, RecolourSortsTheColoursIntoRunsPastBonusBallsAndHoldsTheChain) {
  CCoolChain* chain = ChainOf({R, R, G, kKindStop, R, G, B});
  chain->RunRecolor();
  // Three reds, two greens and a blue are dealt out from the rear; the bonus ball keeps its fourth
  // place.
  EXPECT_EQ(Kinds(chain), (std::vector<BallKind>{R, R, R, kKindStop, G, G, B}));
  for (CBall* b : Balls(chain)) EXPECT_EQ(b->notCounted, b->kind == kKindStop ? 0 : 1);
  EXPECT_TRUE(chain->blockedState.active);
  EXPECT_FLOAT_EQ(chain->blockedState.duration, 1.0f);
}

}  // namespace
