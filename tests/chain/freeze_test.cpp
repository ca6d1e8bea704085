/*
 * Drives small chains by hand through their freeze, stop, rollback and gold states and checks the
 * balls in between. The tests build a chain from a list of kinds, start a state on it and pass in
 * the time themselves, so no real clock is involved. The freeze update takes the absolute game
 * time first, while the stop and gold updates take the length of a step, so the two must not be
 * mixed up.
 */
#include "tests/chain/chain_scene.h"

namespace {

constexpr BallKind R = 0x01, G = 0x02;

using FreezeTest = ChainScene;

// Frozen is a flag beside the colour bits, so a mask finds it where a comparison with one kind
// would miss a frozen coloured ball.
bool Frozen(const CBall* b) { return (b->kind & kKindFrozen) != 0; }

TEST_F(FreezeTest, IceSpreadsAQuarterSecondABallHoldsFadesAndThawsOnceAtSeven) {
  CCoolChain* chain = ChainOf({R, G, R, G, kKindFreeze, G, R, G, R});
  std::vector<CBall*> balls = Balls(chain);
  std::vector<ObjectHandle<CBall>> handles;
  for (CBall* b : balls) handles.push_back(MakeHandle(b));
  chain->gameTime = 0.0f;
  chain->StartFreeze(balls[4], 3);
  ASSERT_EQ(chain->freezes.size(), 1u);
  EXPECT_FLOAT_EQ(chain->freezes[0].spread, 0.75f);
  EXPECT_FLOAT_EQ(chain->freezes[0].end, 7.0f);
  float now = 0.0f;
  for (; now < 0.75f; now += 0.25f) chain->UpdateFreezes(now, 0.25f);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(Frozen(balls[i]), i != 0 && i != 8) << i << ": three each way";
  EXPECT_FLOAT_EQ(balls[5]->iceCoverage, 1.0f);
  EXPECT_FLOAT_EQ(balls[3]->iceCoverage, -1.0f);
  // The fade runs from the end of the spread to the thaw: 3.875 lies halfway between 0.75 and 7,
  // hence half opacity.
  chain->UpdateFreezes(3.875f, 0.25f);
  EXPECT_FLOAT_EQ(balls[5]->iceOpacity, 0.5f);
  EXPECT_FLOAT_EQ(balls[4]->iceOpacity, 1.0f) << "the freeze ball itself keeps its ice";
  chain->UpdateFreezes(7.0f, 0.25f);
  EXPECT_TRUE(chain->freezes.empty()) << "erased in the frame it thaws";
  EXPECT_FALSE(handles[4].GetLiving()) << "the freeze ball bursts at the thaw";
  for (int i : {1, 2, 3, 5, 6, 7}) {
    EXPECT_FALSE(Frozen(balls[i])) << i;
    EXPECT_EQ(balls[i]->iceOpacity, 0.0f) << i;
  }
  sounds.clear();
  chain->UpdateFreezes(7.25f, 0.25f);
  EXPECT_EQ(chain->BallCount(), 8);
}

TEST_F(FreezeTest, IceStopsAtTheEdgesOfTheFreezeBallsSegment) {
  CCoolChain* chain = ChainOf({R, G, kKindFreeze, G, R});
  std::vector<CBall*> balls = Balls(chain);
  balls[3]->segmentHead = 1;  // the freeze ball fronts its segment
  chain->gameTime = 0.0f;
  chain->StartFreeze(balls[2], 6);
  // Six balls each way would cover the whole chain, and six updates give the ice time for that, so
  // what stops it here is the segment edge or the chain's end.
  for (float now = 0.0f; now < 1.5f; now += 0.25f) chain->UpdateFreezes(now, 0.25f);
  EXPECT_TRUE(Frozen(balls[0]));
  EXPECT_TRUE(Frozen(balls[1]));
  EXPECT_FALSE(Frozen(balls[3]));
  EXPECT_FALSE(Frozen(balls[4]));
}

TEST_F(FreezeTest, AFrozenRunOfFiveBurstsForFiveHundredAndTakesItsFreezeRecord) {
  CCoolChain* chain = ChainOf({R, G, kKindFreeze, G, R, G, R});
  std::vector<CBall*> balls = Balls(chain);
  chain->gameTime = 0.0f;
  chain->StartFreeze(balls[2], 2);  // two balls each way
  for (float now = 0.0f; now < 0.5f; now += 0.25f) chain->UpdateFreezes(now, 0.25f);
  hints.clear();
  // Balls 0 to 4 are frozen by now, so a run started from ball 3 takes all five at 100 points each
  // and leaves G and R.
  chain->DestroyBallRun(balls[3]);
  ASSERT_EQ(hints.size(), 1u);
  EXPECT_EQ(hints[0].points, 500);
  EXPECT_TRUE(chain->freezes.empty());
  EXPECT_EQ(Kinds(chain), (std::vector<BallKind>{G, R}));
  chain->UpdateFreezes(7.0f, 0.25f);
  EXPECT_EQ(chain->BallCount(), 2) << "no thaw follows";
}

TEST_F(FreezeTest, TimedStatesEndStrictlyAndRollbackEndsTheStop) {
  CCoolChain* chain = ChainOf({R, G, R});
  chain->StartStop(7.0f);
  chain->stopState.Advance(7.0f);
  EXPECT_TRUE(chain->stopState.active) << "still on at exactly its end";
  chain->stopState.Advance(0.01f);
  EXPECT_FALSE(chain->stopState.active);
  chain->StartStop(7.0f);
  chain->StartRollback(0.5f, -500.0f);
  EXPECT_FALSE(chain->stopState.active);
  chain->StartStop(7.0f);
  EXPECT_TRUE(chain->overrideA.active) << "a stop leaves the rollback running";
}

TEST_F(FreezeTest, TheGoldCrashFollowsAFrameLateAndASecondSwapIsRefused) {
  CCoolChain* chain = ChainOf({R, G, R, G});
  std::vector<CBall*> balls = Balls(chain);
  chain->GoldSwap(balls[1], 5.0f);
  EXPECT_EQ(balls[1]->kind, kKindGold);
  EXPECT_EQ(balls[1]->segmentHead, 1);
  EXPECT_EQ(balls[2]->segmentHead, 1);
  chain->GoldSwap(balls[2], 5.0f);
  EXPECT_EQ(balls[2]->kind, R) << "refused while a gold state runs";
  sounds.clear();
  // A step that lands exactly on the 5 s end leaves the state on; the next step ends it, and the
  // one after removes the gold ball and plays the crash.
  chain->UpdateGoldCrash(5.0f);
  EXPECT_TRUE(chain->goldState.active);
  chain->UpdateGoldCrash(0.1f);
  EXPECT_FALSE(chain->goldState.active);
  EXPECT_TRUE(sounds.empty()) << "the crash comes in the next frame";
  chain->UpdateGoldCrash(0.1f);
  EXPECT_EQ(sounds, std::vector<std::string>{"GOLD_CRASH"});
  EXPECT_EQ(Kinds(chain), (std::vector<BallKind>{R, R, G}));
  chain->UpdateGoldCrash(0.1f);
  EXPECT_EQ(sounds.size(), 1u) << "once";
}

TEST_F(FreezeTest, AGoldShotOnAFrozenBallDestroysTheFrozenRunInstead) {
  CCoolChain* chain = ChainOf({R, G | kKindFrozen, R | kKindFrozen, G});
  chain->GoldSwap(Balls(chain)[1], 5.0f);
  EXPECT_FALSE(chain->goldState.active);
  EXPECT_EQ(Kinds(chain), (std::vector<BallKind>{R, G}));
}

}  // namespace
