/*
 * Checks how a chain of balls moves along a path: the speed wanted at each point, how segments
 * drive, roll back, stop, meet and split, and which layer a ball is drawn in. A test builds a
 * chain on the scene's path, usually cuts it with SplitBefore, pokes speeds or kinds straight into
 * the balls, runs one update step and reads the result back from the list. The list runs from the
 * rear ball, first, to the front ball, last. Distances grow in that direction, with 32 between
 * touching balls.
 */
#include "tests/chain/chain_scene.h"

namespace {

using MovementTest = ChainScene;

constexpr BallKind R = 0x01, G = 0x02, B = 0x04, Y = 0x08;

// Splits the chain before ball i: a new segment head with a gap behind it.
void SplitBefore(CCoolChain* chain, int i, float gap) {
  // i must be at least 1 and below the ball count, because the ball behind the cut is written too.
  // Shifting each ball from the cut to the front keeps the spacing inside the new segment, and the
  // gap itself is stored in the ball behind it.
  CBall* b = chain->first;
  for (int k = 0; k < i; ++k) b = b->next;
  b->segmentHead = 1;
  for (CBall* f = b; f; f = f->next) f->distance += gap;
  b->previous->gap = gap;
}

TEST_F(MovementTest, PathSpeedRunsFromBeginOverNormalToEnd) {
  CCoolChain* chain = ChainOf({R});
  // The speeds are 300 at the begin, 50 from a fifth of the path on and 100 at the end, with
  // straight lines between: 0.1 is halfway down, (300 + 50) / 2 = 175, and 0.6 is halfway up, (50
  // + 100) / 2 = 75.
  const std::pair<float, float> rows[] = {{0.0f, 300}, {0.1f, 175}, {0.2f, 50}, {0.6f, 75}, {1.0f, 100}};
  // The sampled line is a little shorter than 1000.
  for (auto [f, speed] : rows) EXPECT_NEAR(chain->PathSpeedAt(f), speed, 0.5f) << f;
  // A fraction past the end keeps the end speed instead of running on along the line.
  EXPECT_NEAR(chain->TargetSpeed(1.3f), 100, 0.5f);
}

TEST_F(MovementTest, DegenerateThresholdsGiveFiniteSpeeds) {
  CCoolChain* chain = ChainOf({R});
  struct Row {
    int fon;
    float f, speed;
  };
  // With a threshold of 0 or below just the second line is left, 50 + 50 * f, and it also runs on
  // below the start: -0.5 gives 25. At 1000 or more the first line covers the whole path, so 0.5
  // gives 300 - 250 * 0.5 = 175.
  const Row rows[] = {
      {0, 0.0f, 50}, {0, 0.5f, 75}, {0, -0.5f, 25},  // no stretch at the begin speed
      {1000, 0.5f, 175}, {1000, 1.0f, 50},     // the whole path to the normal speed
      {5000, 0.5f, 175}, {5000, 1.0f, 50},     // beyond the path: clamped
      {-200, 0.5f, 75},
  };
  for (const Row& row : rows) {
    Level().FON_DISTANCE_FOR_NORMAL_SPEED = row.fon;
    EXPECT_FLOAT_EQ(chain->PathSpeedAt(row.f), row.speed) << row.fon << " at " << row.f;
  }
}

TEST_F(MovementTest, TheDrivingHeadApproachesItsTarget) {
  // The first call covers 12 of the 100 in a step of 0.02. The second, with 1 as its third
  // argument, covers the 16 from 12 down to -4 at once.
  float v = 0.0f;
  ApproachValue(&v, 100.0f, 0, 0.02f);
  EXPECT_FLOAT_EQ(v, 12.0f);
  ApproachValue(&v, -4.0f, 1, 0.02f);
  EXPECT_FLOAT_EQ(v, -4.0f);
}

TEST_F(MovementTest, AMatchingDetachedSegmentRollsBackFasterEachUpdate) {
  CCoolChain* chain = ChainOf({Y, R, R, R, G});
  // The cut leaves Y R behind and R R G in front, so the head of the front segment matches the
  // ball across the gap and is pulled back, 15 faster with each update.
  SplitBefore(chain, 2, 40.0f);
  CBall* head = Balls(chain)[2];
  head->speed = 0.0f;
  for (float expected : {-15.0f, -30.0f, -45.0f}) {
    chain->UpdateSegmentSpeed(head);
    EXPECT_FLOAT_EQ(head->speed, expected);
  }
  head->speed = 10.0f;
  chain->UpdateSegmentSpeed(head);
  EXPECT_FLOAT_EQ(head->speed, 0.0f) << "a segment still moving forward is stopped first";

  // A bonus head rolls back as if it matched; a plain mismatch stands.
  head->kind = kKindStop;
  head->speed = 0;
  chain->UpdateSegmentSpeed(head);
  EXPECT_LT(head->speed, 0.0f);
  // Blue does not match the red behind the gap, so the backward speed left by the bonus kind has
  // to drop to 0.
  head->kind = B;
  chain->UpdateSegmentSpeed(head);
  EXPECT_FLOAT_EQ(head->speed, 0.0f);
}

TEST_F(MovementTest, FrozenAndGoldBallsHoldTheirSegmentAndTheOnesTouchingIt) {
  struct Row {
    int blockedBall;
    BallKind kind;
    float gap;
    bool moves;
  };
  // The cut before ball 3 makes balls 0 to 2 the rear segment and 3 to 5 the front one. 0x401 is
  // red, 0x01, with the bit 0x400 added. A holding ball in front counts at a gap of 0.5 but not at
  // 40.
  const Row rows[] = {
      {1, 0x401, 40.0f, false},      // in the rear segment
      {4, 0x401, 0.5f, false},       // in a touching segment in front
      {4, 0x401, 40.0f, true},       // in front, but apart
      {4, kKindGold, 0.5f, false},
      {0, kKindGold, 40.0f, false},  // the head itself
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.blockedBall);
    CCoolChain* chain = ChainOf({R, G, B, Y, R, G});
    SplitBefore(chain, 3, row.gap);
    Balls(chain)[row.blockedBall]->kind = row.kind;
    EXPECT_EQ(chain->CanSegmentMove(chain->first), row.moves);
    // A speed of 20 beforehand shows that the update of a held segment clears it, rather than
    // merely not raising it.
    chain->first->speed = 20.0f;
    chain->UpdateSegmentSpeed(chain->first);
    if (!row.moves) {
      EXPECT_EQ(chain->first->speed, 0.0f);
    }
  }
}

TEST_F(MovementTest, TimedStatesStopOrForceTheSegments) {
  CCoolChain* chain = ChainOf({R, G, B, Y});
  SplitBefore(chain, 2, 40.0f);
  CBall* rear = chain->first;
  CBall* front = Balls(chain)[2];
  chain->delta = 0.02f;
  chain->StartStop(7.0f);
  rear->speed = 30;
  chain->UpdateSegmentSpeed(rear);
  EXPECT_EQ(rear->speed, 0.0f);
  // The stop is ended by hand, so that what follows shows the override alone.
  chain->stopState.active = false;
  chain->StartSpeedOverride(1600.0f);
  rear->speed = front->speed = 0;
  chain->UpdateSpeeds();
  // The forced speed scales with chain->delta, which is why the test sets it: 40 * 0.02 * 60 = 48.
  EXPECT_FLOAT_EQ(rear->speed, 40.0f * 0.02f * 60.0f);
  EXPECT_FLOAT_EQ(front->speed, rear->speed) << "every segment follows an override";
  // The override is still running here, so this also shows that the blocked state wins over it.
  chain->StartBlocked();
  chain->UpdateSpeeds();
  EXPECT_EQ(rear->speed, 0.0f);
  EXPECT_EQ(front->speed, 0.0f);
}

TEST_F(MovementTest, SegmentsThatMeetJoinPassSpeedBackAndBurstTheSeam) {
  CCoolChain* chain = ChainOf({Y, R, R, G, R, B});
  // The gap of 0.5 is small enough to count as contact. The seam's -40 reaches the rear segment
  // halved, as -20, and the seam ball stops being a segment head.
  SplitBefore(chain, 4, 0.5f);
  CBall* seam = Balls(chain)[4];
  seam->speed = -40.0f;
  chain->ResolveLandedBalls();
  EXPECT_EQ(Kinds(chain), (std::vector<BallKind>{Y, R, R, G, R, B})) << "green and red do not match";
  EXPECT_FLOAT_EQ(chain->first->speed, -20.0f);
  EXPECT_FALSE(seam->segmentHead);

  CCoolChain* second = ChainOf({Y, R, R, R, B});
  // Two reds behind the cut and one in front make three on joining. They burst and leave Y and B,
  // with one hint of 300 points.
  SplitBefore(second, 3, 0.5f);
  second->ResolveLandedBalls();
  EXPECT_EQ(Kinds(second), (std::vector<BallKind>{Y, B}));
  ASSERT_EQ(hints.size(), 1u);
  EXPECT_EQ(hints[0].points, 300);

  // A join at a ball that the paint marked does not burst.
  CCoolChain* third = ChainOf({Y, R, R, R, B});
  SplitBefore(third, 3, 0.5f);
  // The mark is used up by the join it prevents from bursting, so it must read 0 afterwards.
  Balls(third)[3]->skipJoin = 1;
  third->ResolveLandedBalls();
  EXPECT_EQ(third->BallCount(), 5);
  EXPECT_EQ(Balls(third)[3]->skipJoin, 0);
}

TEST_F(MovementTest, RemovingDeadBallsSplitsTheChainAndPassesTheDrive) {
  CCoolChain* chain = ChainOf({R, G, B, Y, R, G, B});
  // The pointers are collected before the removal, since the list no longer leads to the dead
  // balls.
  std::vector<CBall*> balls = Balls(chain);
  for (CBall* b : balls) b->gap = 1.0f;
  for (int i : {2, 3, 4}) balls[i]->state = -1;
  chain->RemoveDeadBalls();
  EXPECT_EQ(chain->BallCount(), 4);
  EXPECT_TRUE(balls[5]->segmentHead);
  EXPECT_EQ(balls[1]->next, balls[5]);
  EXPECT_EQ(balls[5]->previous, balls[1]);
  // The gap grows by the room of the three removed balls: their own gaps, 3 * 1, and their widths,
  // 3 * 32 = 96, on top of the old 1.
  EXPECT_FLOAT_EQ(balls[1]->gap, 1.0f + 96.0f + 3.0f);
  EXPECT_EQ(balls[2]->chain, nullptr) << "an unlinked ball belongs to no chain";

  chain->StartStop(5.0f);
  // The rear ball drives the chain and also anchors the running stop. When it dies, both roles
  // must pass to the next ball, or the chain would have no driver.
  chain->first->state = -1;
  chain->RemoveDeadBalls();
  EXPECT_EQ(chain->first, balls[1]);
  EXPECT_TRUE(balls[1]->driving && balls[1]->segmentHead);
  EXPECT_EQ(chain->stopBall.Get(), balls[1]);
  chain->last->state = -1;
  chain->RemoveDeadBalls();
  EXPECT_EQ(chain->last, balls[5]);
}

TEST_F(MovementTest, LayersFollowTheSegmentValueAndTheSinkZone) {
  CPathSegment a, b;
  a.x0 = 0, a.y0 = 300, a.x1 = 100, a.y1 = 300, a.x2 = 200, a.y2 = 300, a.x3 = 300, a.y3 = 300;
  b = a;
  b.x0 = 300, b.x1 = 400, b.x2 = 500, b.x3 = 600;
  b.value = 95.0f;
  path.Build({a, b});
  CCoolChain* chain = ChainOf({R, G, B});
  struct Row {
    float at;
    int layer;
    int hittable;
  };
  // The segment with value 95 starts at 300. At 250 the ball is still on layer 11, yet at 280,
  // before the border, it already has layer 9 and cannot be hit.
  const Row rows[] = {{100, 11, 1}, {250, 11, 1}, {280, 9, 0}, {400, 9, 0}, {540, 9, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.at);
    chain->first->distance = row.at;
    chain->UpdateMovement(0.0f);
    scene.Update(&frame, 0);
    EXPECT_EQ(chain->first->layer, row.layer);
    EXPECT_EQ(chain->first->hittable, row.hittable);
  }
  // The sink zone: 50 before the end of an ordinary path.
  path.Build({a});
  // The last ball sits 64 ahead of the first, at 250. The sampled path is slightly shorter than
  // 300, so that is just inside the zone while the first ball is well outside.
  chain->first->distance = 250.0f - 64.0f;
  chain->UpdateMovement(0.0f);
  EXPECT_EQ(chain->last->layer, 9);
  EXPECT_EQ(chain->first->layer, 11);
  CGamePlay::Instance()->GetLevelParams(kKey).bossLevel = true;
  chain->UpdateMovement(0.0f);
  EXPECT_EQ(chain->last->layer, 11) << "a boss track has no well";
  // In the well the front value counts as 10, also for the reach of the launcher.
  CGamePlay::Instance()->GetLevelParams(kKey).bossLevel = false;
  CPathSegment end = b;
  // The path is now about 330 long, which puts 280 just inside the sink zone. The same distance
  // gave hittable 0 in the rows above with the same segment value of 95.
  end.x1 = 310, end.x2 = 320, end.x3 = 330;
  path.Build({a, end});
  chain->first->distance = 280.0f;
  chain->UpdateMovement(0.0f);
  EXPECT_EQ(chain->first->layer, 9);
  EXPECT_EQ(chain->first->hittable, 1);
}

TEST_F(MovementTest, BallsFollowTheirHeadAndCarriedEffectsRideAlong) {
  CCoolChain* chain = ChainOf({R, G, B});
  Balls(chain)[1]->carriedBonus = kBonusStop;
  chain->first->speed = 60.0f;
  // The head goes from 300 to 300 + 60 * 0.5 = 330. The others take their place from the ball
  // behind them, 32 further each, and copy its speed.
  chain->UpdateMovement(0.5f);
  const std::vector<CBall*> balls = Balls(chain);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(balls[i]->distance, 330.0f + 32.0f * i);
    EXPECT_NEAR(balls[i]->posX, 330.0f + 32.0f * i, 3.0f);
    EXPECT_FLOAT_EQ(balls[i]->speed, 60.0f);
    EXPECT_NEAR(balls[i]->tangentX, 1.0f, 1e-4);
  }
  // The ball without a bonus has an effect object as well, but it does not emit.
  EXPECT_EQ(balls[1]->CarriedEffect()->Simulation().emitting, 1);
  EXPECT_EQ(balls[0]->CarriedEffect()->Simulation().emitting, 0);
}

}  // namespace
