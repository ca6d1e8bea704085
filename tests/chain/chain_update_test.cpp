/*
 * Checks the chain's rules one at a time, without a window, on the straight 1000-long path of the
 * chain scene. A test builds a chain from a list of kinds, calls one of its methods or steps the
 * scene, and then reads the balls, the recorded points or the scene's events. Some tests set
 * positions, clocks or distances by hand to stand exactly at a limit.
 */
#include <algorithm>

#include "tests/chain/chain_scene.h"

namespace {

using ChainUpdateTest = ChainScene;

// Plain colours are single bits, so a further bit can be set beside them: 0x401 is a red with
// 0x400 added.
constexpr BallKind R = 0x01, G = 0x02, B = 0x04;

// The chain's event as the manager passes it on, or null.
const MessageRecord* ChainEvent(CObjectManager& scene) {
  for (const MessageRecord* r : scene.GetEvents()) {
    // Value 2 marks an event as the chain's; value2 then tells which one it is and eventCode
    // carries its detail.
    if (r->value == 2) return r;
  }
  return nullptr;
}

TEST_F(ChainUpdateTest, TheFirstFrameMovesNothingYetReportsThePathEnd) {
  // The front ball starts at 1012, beyond the path's end at 1000, so the end is reported in the
  // very first frame although nothing has moved.
  player->savedChains[0] = {{R, 0, 980.0f, 1, 0, 0, 0}, {G, 0, 1012.0f, 0, 0, 0, 0}};
  CCoolChain* chain = scene.CreateCoolChain(Params(2));
  chain->first->speed = 100.0f;
  Step();
  EXPECT_FLOAT_EQ(chain->first->distance, 980.0f);
  EXPECT_FLOAT_EQ(chain->first->speed, 100.0f) << "no speed update on the first frame";
  const MessageRecord* event = ChainEvent(scene);
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(event->value2, 1);
  EXPECT_EQ(event->eventCode, 0);
  Step();
  EXPECT_GT(chain->first->distance, 980.0f);
}

TEST_F(ChainUpdateTest, TheRearBallInTheWellEmptiesTheChainAndTheEventsRepeat) {
  ChainStartParams p = Params(2);
  p.slot = 1;
  // The chain sits in slot 1 but is read from saved list 0, because only the slot was changed in
  // the parameters.
  player->savedChains[0] = {{R, 0, 990.0f, 1, 0, 0, 0}, {G, 0, 1022.0f, 0, 0, 0, 0}};
  CCoolChain* chain = scene.CreateCoolChain(p);
  ASSERT_EQ(scene.GetCoolChain(1), chain);
  Step();
  // Puts the rear ball past the end by hand. The step before it used up the first frame, in which
  // nothing moves.
  chain->first->distance = 1010.0f;
  Step();
  const MessageRecord* event = ChainEvent(scene);
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(event->value2, 2);
  EXPECT_EQ(event->eventCode, 1) << "the slot";
  EXPECT_EQ(chain->first, nullptr);
  // An empty chain keeps reporting 0 in the following frames, not just once.
  for (int i = 0; i < 2; ++i) {
    Step();
    event = ChainEvent(scene);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->value2, 0);
  }
  for (int layer : {9, 11})
    for (const CGameObject* o : scene.GetLayer(layer)) EXPECT_NE(o->type, kTypeBall) << "the balls are deleted";
}

TEST_F(ChainUpdateTest, ClearedMeansNoPlainColourLeft) {
  EXPECT_TRUE(ChainOf({kKindStop, kKindCoin})->IsCleared());
  // A red with the 0x400 bit still counts as a plain colour that must be removed.
  EXPECT_FALSE(ChainOf({0x401})->IsCleared());
  CCoolChain* special = ChainOf({kKindFire, kKindPaint});
  EXPECT_TRUE(special->IsCleared());
  // The query also changes the chain: the rear ball, driven when built, is no longer driven once
  // the chain counts as cleared.
  EXPECT_EQ(special->first->driving, 0) << "no longer pushed";
  CCoolChain* empty = ChainOf({R});
  empty->RemoveAllBalls();
  EXPECT_TRUE(empty->IsCleared());
}

TEST_F(ChainUpdateTest, DestroyKillsFiveRedsAtLevelOneAndAllAtLevelThree) {
  for (auto [level, killed] : {std::pair{1, 5}, std::pair{3, 12}}) {
    SCOPED_TRACE(level);
    hints.clear();
    std::vector<BallKind> kinds;
    // Twelve reds, each followed by a green. Level 1 takes 5 and leaves 19 balls; level 3 takes
    // all 12 reds and leaves the greens.
    for (int i = 0; i < 12; ++i) kinds.push_back(R), kinds.push_back(G);
    CCoolChain* chain = ChainOf(kinds, 100.0f);
    chain->DestroyColourBalls(R, level);
    EXPECT_EQ(chain->BallCount(), 24 - killed);
    EXPECT_EQ(hints.size(), static_cast<size_t>(killed));
    for (const Hint& h : hints) EXPECT_EQ(h.points, 70);
  }
}

TEST_F(ChainUpdateTest, FireBlastSparesFrozenAndGoldBalls) {
  CCoolChain* chain = ChainOf({R, G, 0x404, kKindFire, R, kKindGold, G});
  std::vector<CBall*> balls = Balls(chain);
  // Spread 40 apart, with the fire ball at 120. The green at 40 and the red at 160 go with it, the
  // frozen ball at 80 and the gold one at 200 are spared, and the outer balls, 120 away, are out
  // of reach.
  for (size_t i = 0; i < balls.size(); ++i) balls[i]->SetPosition(40.0f * i, 300.0f);
  chain->FireBlast(balls[3], 3);
  EXPECT_EQ(Kinds(chain), (std::vector<BallKind>{R, 0x404, kKindGold, G}));
  // One award for the whole blast, not one per ball.
  ASSERT_EQ(hints.size(), 1u);
  EXPECT_EQ(hints[0].points, 200);
}

TEST_F(ChainUpdateTest, PaintTakesThePlainBallsWithinReach) {
  CCoolChain* chain = ChainOf({G, G, G, kKindStop, kKindPaint, G, G, G, G});
  std::vector<CBall*> balls = Balls(chain);
  // Balls are 32 apart here: those 64 away are painted, those 96 away are not. The paint ball
  // itself turns blue and the stop ball keeps its kind.
  chain->PaintAround(balls[4], B, 3);
  EXPECT_EQ(Kinds(chain), (std::vector<BallKind>{G, G, B, kKindStop, B, B, B, G, G}));
  EXPECT_EQ(balls[5]->skipJoin, 1);
}

TEST_F(ChainUpdateTest, TimedStatesEndOnceTheirClockIsPast) {
  CCoolChain* chain = ChainOf({R, G});
  chain->StartStop(7.0f);
  chain->stopState.Advance(7.0f);
  EXPECT_TRUE(chain->stopState.active) << "still on at exactly its end";
  chain->stopState.Advance(0.001f);
  EXPECT_FALSE(chain->stopState.active);

  chain->StartStop(7.0f);
  chain->StartRollback(0.5f, -500.0f);
  EXPECT_FALSE(chain->stopState.active) << "a rollback ends the stop";
  // The target is three times the speed passed in: -500 gives -1500.
  EXPECT_FLOAT_EQ(chain->overrideTarget, -1500.0f);
  chain->StartStop(7.0f);
  EXPECT_TRUE(chain->overrideA.active) << "a stop leaves the rollback running";

  // Replaces the running rollback with a new target and a duration of 10 seconds.
  scene.OverrideChainSpeeds(1600.0f);
  EXPECT_FLOAT_EQ(chain->overrideTarget, 1600.0f);
  EXPECT_FLOAT_EQ(chain->overrideA.duration, 10.0f);
}

TEST_F(ChainUpdateTest, TheGoldBallCracksInTheFrameAfterItsTime) {
  CCoolChain* chain = ChainOf({R, kKindGold, G});
  CBall* gold = Balls(chain)[1];
  chain->StartGold(gold, 1.0f);
  chain->UpdateGoldCrash(0.5f);
  EXPECT_FLOAT_EQ(gold->iceOpacity, 0.5f);
  // The clock is now at 1.1 of 1.0 seconds. This call only notes that the time is up; the next one
  // removes the ball and plays the sound, however short its step.
  chain->UpdateGoldCrash(0.6f);
  EXPECT_EQ(chain->BallCount(), 3) << "not in the same frame";
  EXPECT_TRUE(sounds.empty());
  chain->UpdateGoldCrash(0.01f);
  EXPECT_EQ(Kinds(chain), (std::vector<BallKind>{R, G}));
  EXPECT_EQ(sounds, std::vector<std::string>{"GOLD_CRASH"});
}

TEST_F(ChainUpdateTest, RecentDestructionsCountForThreeSeconds) {
  CCoolChain* chain = ChainOf({R});
  // Set after the chain was made, so the count must read the level's live value.
  Level().DEST_FOR_BONUS = 3;
  chain->gameTime = 10.0f;
  // At 10.0 the entry at 6.9 is older than three seconds and is dropped, while 7.0 is exactly
  // three old and stays: three entries, enough. At 10.5 the 7.0 goes too, and two are too few.
  chain->recentDestructions = {6.9f, 7.0f, 8.0f, 9.0f};
  EXPECT_TRUE(chain->CountRecentDestructions());
  EXPECT_EQ(chain->recentDestructions.size(), 3u);
  chain->gameTime = 10.5f;
  EXPECT_FALSE(chain->CountRecentDestructions());
}

TEST_F(ChainUpdateTest, ABallKilledInAPausedSceneIsUnlinkedBeforeItIsDeleted) {
  CCoolChain* chain = ChainOf({R, G, B});
  CBall* middle = chain->first->next;
  // The handle is taken while the ball lives; afterwards it can tell of the deletion without
  // touching the freed ball.
  ObjectHandle<CBall> handle = MakeHandle(middle);
  middle->Kill(1);
  scene.Update(&frame, 1);
  EXPECT_FALSE(handle) << "deleted by the paused scene";
  EXPECT_EQ(Kinds(chain), (std::vector<BallKind>{R, B}));
  EXPECT_EQ(chain->first->next, chain->last);
}

TEST_F(ChainUpdateTest, DeletingAChainLeavesItsBallsOwnerless) {
  CCoolChain* chain = ChainOf({R, G, B});
  std::vector<ObjectHandle<CBall>> balls;
  for (CBall* b : Balls(chain)) balls.push_back(MakeHandle(b));
  scene.DeleteCoolChains();
  for (const auto& b : balls) {
    ASSERT_TRUE(b);
    EXPECT_EQ(b->chain, nullptr);
  }
  // No check follows: the steps themselves show that balls without a chain can still be updated.
  for (int i = 0; i < 3; ++i) Step();
}

}  // namespace
