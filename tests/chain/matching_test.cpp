/*
 * Tests how a shot ball is linked into a chain and how runs of one colour burst, score and set off
 * further bursts. Chains are listed from rear to front, so first is the rear ball and last the
 * front one. Shoot() places a loose ball beside a hit ball and calls InsertBall; the ball then
 * travels to its place over several Step() calls and is tested for a match when it lands. Each
 * burst adds a hint with its points, which is how the tests see both its score and its order.
 */
#include <algorithm>

#include "tests/chain/chain_scene.h"

namespace {

constexpr BallKind R = 0x01, G = 0x02, B = 0x04, Y = 0x08;

class MatchingTest : public ChainScene {
 protected:
  // A shot ball of the kind a little above the hit ball, on its front (+1) or rear (-1) side.
  CBall* Shoot(CCoolChain* chain, int hitIndex, BallKind kind, int side, int32_t* result = nullptr) {
    // The chain runs along x, so the 6 units to one side of the hit ball decide whether the shot
    // goes in front of it or behind it.
    CBall* hit = Balls(chain)[hitIndex];
    CBall* shot = LooseBall(kind, hit->posX + 6.0f * side, hit->posY - 20.0f);
    // 0 means the shot was linked. 1 or -1 means it was refused because of the neighbour in front
    // or behind.
    const int32_t r = chain->InsertBall(shot, hit);
    if (result) *result = r;
    return shot;
  }

  // Frames until the chain has been quiet (no new score) for a while.
  void RunUntilQuiet(int frames = 400) {
    size_t seen = hints.size();
    int quiet = 0;
    // Bursts can be many frames apart while a gap closes, so only 90 frames in a row without a new
    // score count as the end. The frame limit stops the loop in any case.
    for (int i = 0; i < frames && quiet < 90; ++i) {
      Step();
      quiet = hints.size() == seen ? quiet + 1 : 0;
      seen = hints.size();
    }
  }

  std::vector<int32_t> Points() const {
    std::vector<int32_t> out;
    for (const Hint& h : hints) out.push_back(h.points);
    return out;
  }
};

TEST_F(MatchingTest, AShotIsNeverPutBesideATouchingSpecialBall) {
  struct Row {
    std::vector<BallKind> kinds;
    int hit;
    int side;
    int32_t result;
  };
  const Row rows[] = {
      {{R, R, kKindStop}, 1, +1, 1},
      {{kKindCoin, R, R}, 1, -1, -1},
      {{R, R, 0x401}, 1, +1, 1},
      {{R, R, kKindBossHead}, 1, +1, 0},  // the boss's head is the one exception
      {{R, R, kKindStop}, 1, -1, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.result);
    CCoolChain* chain = ChainOf(row.kinds);
    // 7 is a result that none of the rows expects, so a value left unwritten would show.
    int32_t result = 7;
    CBall* shot = Shoot(chain, row.hit, G, row.side, &result);
    EXPECT_EQ(result, row.result);
    EXPECT_EQ(chain->BallCount(), result == 0 ? 4 : 3);
    // A refused shot has its chain set as well, so this field alone does not tell whether a ball
    // is linked. The ball count does.
    EXPECT_EQ(shot->chain, chain);
    if (result == 0) {
      EXPECT_GT(shot->remainingTravel, 1.0f);
      EXPECT_EQ(shot->inserting, 1);
    }
  }
}

TEST_F(MatchingTest, LinkingBehindAHeadMakesTheShotTheHeadAndAGoldBallKeepsItsSegment) {
  CCoolChain* chain = ChainOf({R, G, B});
  CBall* head = chain->first;
  // A speed set by hand, so that finding it on the new head proves it was handed over and did not
  // come from a default.
  head->speed = 25.0f;
  CBall* shot = Shoot(chain, 0, Y, -1);
  EXPECT_EQ(chain->first, shot);
  EXPECT_TRUE(shot->segmentHead && shot->driving);
  EXPECT_FALSE(head->segmentHead || head->driving);
  EXPECT_EQ(shot->distance, head->distance);
  EXPECT_EQ(shot->speed, 25.0f);

  CCoolChain* gold = ChainOf({R, kKindGold, B});
  CBall* g = Balls(gold)[1];
  // The shot goes in between the red and the gold ball. Behind an ordinary head it would take over
  // the head's role, but the gold ball keeps its flag.
  Shoot(gold, 1, Y, -1);
  EXPECT_TRUE(g->segmentHead) << "a gold ball starts a segment of its own";
  EXPECT_EQ(Kinds(gold), (std::vector<BallKind>{R, Y, kKindGold, B}));
}

TEST_F(MatchingTest, ARedShotIntoFiveRedsBurstsSixForSixHundred) {
  CCoolChain* chain = ChainOf({R, R, R, R, R}, 400.0f);
  CBall* shot = Shoot(chain, 2, R, +1);
  EXPECT_EQ(Balls(chain)[3], shot);
  // The burst comes in the landed ball's update, before the chain moves it on.
  float landedX = 0.0f;
  // The burst destroys the shot, so the loop checks a handle and reads the position before each
  // step, not after it.
  ObjectHandle<CBall> handle = MakeHandle(shot);
  for (int frames = 0; hints.empty() && frames < 60 && handle; ++frames) {
    landedX = shot->posX;
    Step();
  }
  ASSERT_EQ(hints.size(), 1u);
  // Six balls at 100 each, the shot included, for a first burst.
  EXPECT_EQ(hints[0].points, 600);
  EXPECT_NEAR(hints[0].x, landedX, 0.01f);
  EXPECT_EQ(chain->first, nullptr);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "BALL_EXPLODE1"), 1);
  EXPECT_EQ(chain->recentDestructions.size(), 6u);
  EXPECT_FLOAT_EQ(player->score.target, 60.0f) << "a tenth of the points";
}

TEST_F(MatchingTest, AShotInsertedRightAtItsPlaceIsStillTested) {
  CCoolChain* chain = ChainOf({R, R});
  CBall* hit = chain->last;
  // One ball spacing of 32 ahead of the hit ball is the very place the shot would travel to, so
  // almost no travel is left and the test must not depend on a landing.
  const CVector2 place = path.PointAt(hit->distance + 32.0f);
  CBall* shot = LooseBall(R, place.x, place.y);
  ASSERT_EQ(chain->InsertBall(shot, hit), 0);
  EXPECT_LE(shot->remainingTravel, 1.0f);
  Step();
  Step();
  EXPECT_EQ(Points(), std::vector<int32_t>{300});
  EXPECT_EQ(chain->first, nullptr);
}

TEST_F(MatchingTest, ARunNeverReachesAcrossAGapAndBonusBallsStartNone) {
  CCoolChain* chain = ChainOf({R, R, R, R});
  CBall* head = Balls(chain)[2];
  // The flag and the gap split four reds into two pairs. Either pair alone is too short, so a
  // burst here would mean that the run crossed the gap.
  head->segmentHead = 1;
  Balls(chain)[1]->gap = 40.0f;
  EXPECT_EQ(chain->CheckMatch(Balls(chain)[1], 1), 0);
  EXPECT_EQ(chain->CheckMatch(head, 1), 0) << "backwards a run ends at its own head";
  EXPECT_EQ(chain->BallCount(), 4);

  CCoolChain* guarded = ChainOf({R, R, R});
  // These three touching reds would burst, but a ball with its guard at 0 skips one check, which
  // only sets the guard to 1.
  Balls(guarded)[1]->matchGuard = 0;
  EXPECT_EQ(guarded->CheckMatch(Balls(guarded)[1], 1), 0);
  EXPECT_EQ(Balls(guarded)[1]->matchGuard, 1);
  // The guard is now up, so it is the kind, a red bit with another bit beside it, that keeps a run
  // from starting.
  Balls(guarded)[1]->kind = 0x401;
  EXPECT_EQ(guarded->CheckMatch(Balls(guarded)[1], 1), 0);
  EXPECT_TRUE(hints.empty());
}

TEST_F(MatchingTest, AClosingGapBurstsAgainWithTheHigherCombo) {
  // The shot completes three greens for 300. The gap then closes on R R and R, which burst as the
  // second of the combo for 3 * 100 * 2 = 600 and leave the two yellows.
  CCoolChain* chain = ChainOf({Y, R, R, G, G, R, Y}, 300.0f);
  Shoot(chain, 4, G, +1);
  RunUntilQuiet();
  EXPECT_EQ(Points(), (std::vector<int32_t>{300, 600}));
  EXPECT_EQ(Kinds(chain), (std::vector<BallKind>{Y, Y}));
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "COMBO"), 0);
  EXPECT_GE(player->maxCombo, 2);
  EXPECT_EQ(chain->first->next->segmentHead, 0) << "the yellows joined without a burst";
}

TEST_F(MatchingTest, ABallThatCanStartNoRunAcrossTheGapPredictsNoReaction) {
  // The frozen red in front of the gap can never burst with the reds behind it: the burst
  // ends its combo at once.
  CCoolChain* chain = ChainOf({R, R, G, G, R | kKindFrozen, R}, 300.0f);
  // Fetched before the shot, because linking and bursting change the indices.
  CBall* frozen = Balls(chain)[4];
  player->maxCombo = 0;
  Shoot(chain, 3, G, -1);
  RunUntilQuiet();
  EXPECT_EQ(Points(), std::vector<int32_t>{300});
  // Depth 0 means that no follow-up was counted on this ball, although it carries the red bit and
  // the balls across the gap are red.
  EXPECT_EQ(frozen->comboDepth, 0);
  EXPECT_EQ(player->maxCombo, 1);
}

TEST_F(MatchingTest, ThreeBurstsFromOneShotPlayCombo) {
  // The colours are nested: the greens burst first, then the reds close, then the yellows, leaving
  // two blues. Three balls each time give 300, 600 and 900 as the combo grows.
  CCoolChain* chain = ChainOf({B, Y, Y, R, R, G, G, R, Y, B}, 300.0f);
  Shoot(chain, 6, G, +1);
  // Stops right at the third burst, while its effect is still in the particle list; waiting for
  // quiet first could let it run out.
  for (int i = 0; i < 400 && hints.size() < 3; ++i) Step();
  // The combo effect shows at the middle of the screen with the third burst.
  const auto& systems = GetParticleManager()->Systems();
  const auto combo = std::find_if(systems.begin(), systems.end(),
                                  [](CParticleSystem* s) { return s->Name() == "Particles//combo_3x.prs"; });
  ASSERT_NE(combo, systems.end());
  EXPECT_EQ((*combo)->layer, 13);
  RunUntilQuiet();
  EXPECT_EQ(Points(), (std::vector<int32_t>{300, 600, 900}));
  EXPECT_EQ(Kinds(chain), (std::vector<BallKind>{B, B}));
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "COMBO"), 1);
  for (const char* key : {"BALL_EXPLODE1", "BALL_EXPLODE2", "BALL_EXPLODE3"})
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), key), 1) << key;
  EXPECT_GE(player->maxCombo, 3);
}

}  // namespace
