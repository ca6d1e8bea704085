// The boss chain's speed cycle, its picked ball and its shots, and its wrapping distances.
#include <cmath>

#include "chain/bonus/one_lightning.h"
#include "tests/chain/boss_scene.h"

namespace {

constexpr BallKind R = 0x01, G = 0x02, B = 0x04, Y = 0x08;

class BossTest : public BossScene {
 protected:
  // Red and green alternate, so no two neighbours match: Plain(4) is R, G, R, G.
  std::vector<BallKind> Plain(int n) {
    std::vector<BallKind> kinds;
    for (int i = 0; i < n; ++i) kinds.push_back(i % 2 ? G : R);
    return kinds;
  }
  // The boss's state after one call of its update with a frame delta of dt.
  int Tick(CCoolChain* c, float dt) {
    // Sets the delta and calls the boss update directly, without a scene step, so the state cycle
    // is timed on its own while the chain stays where it is.
    c->delta = dt;
    c->BossUpdate();
    return c->bossState;
  }
};

TEST_F(BossTest, EnteringItDrivesTowardsFiveTimesItsSpeedUntilItsRearIsIn) {
  // The whole chain before the path's start: state 0 and 250 px/s.
  CCoolChain* c = ChainOf(Plain(6), -400.0f);
  ASSERT_TRUE(c->boss);
  c->bossDice = Dice({16384});
  // Starts in the wrong state on purpose: with the front ball still off the path, one update must
  // fall back to entering. The speed is 5 * NORMAL_SPEED = 250.
  c->bossState = CCoolChain::kBossCruise;
  EXPECT_FLOAT_EQ(c->BossUpdate(), 250.0f) << "a front ball off the path starts the entry again";
  EXPECT_EQ(c->bossState, CCoolChain::kBossEnter);
  float fastest = 0.0f;
  // The first ball is the rear one, so this runs until the whole chain is in. The 10 s limit ends
  // the loop if the chain never gets there.
  while (c->first->distance < 100.0f && frame.gameTime < 10.0f) {
    EXPECT_EQ(c->bossState, CCoolChain::kBossEnter);
    Step(1.0f / 60.0f);
    fastest = std::max(fastest, c->first->speed);
  }
  EXPECT_GT(fastest, 200.0f);
  // The half pixel allows for rounding; the speed must approach 250 without passing it.
  EXPECT_LE(fastest, 250.5f);
  // The state is judged during an update, so one more step is needed after the distance has
  // reached 100.
  Step(1.0f / 60.0f);
  EXPECT_NE(c->bossState, CCoolChain::kBossEnter) << "in once its rear ball reached 100";
}

TEST_F(BossTest, TheCycleTakesItsTimesAndRunsFasterWithFewerBallsButNotItsWait) {
  struct Row {
    int left;        // of a start count of 8
    float a;         // BOSS_TIME_ACCELERATION
    float up, cruise, slow;  // seconds expected
  };
  // The phase times scale with the square root of the share of balls left: 4 of 8 gives sqrt(0.5),
  // about 0.71, so 2 s becomes about 1.41 s and 4 s about 2.83 s.
  const float k = 1.0f / std::sqrt(2.0f);
  const Row rows[] = {
      {8, 2.0f, 2.0f, 4.0f, 2.0f},
      {4, 2.0f, 2.0f * k, 4.0f * k, 2.0f * k},
      {8, 0.0f, 0.0f, 4.0f, 0.0f},
      {8, -1.0f, 0.0f, 4.0f, 0.0f},
  };
  // A sixteenth of a second is exact in binary, so adding it up brings no rounding error; 2 s is
  // 32 steps.
  constexpr float dt = 0.0625f;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.left);
    SCOPED_TRACE(row.a);
    for (DifficultyParams& d : CGamePlay::Instance()->GetLevelParams(kKey).difficulty) d.BOSS_TIME_ACCELERATION = row.a;
    CCoolChain* c = ChainOf(Plain(row.left), 300.0f);
    // The start count is set by hand, so a chain built with four balls passes for one that has
    // lost half of them.
    c->params.ballCount = 8;
    // r = 1 (no variation), u = 0.5 (the middle of 3..5 s), the pick: the second ball.
    c->bossDice = Dice({16384});
    c->bossState = CCoolChain::kBossStartUp;
    c->bossSpeed = 0.0f;
    // Each is the moment a phase ended, with -1 for not yet; the phase lengths are differences
    // between them.
    float now = 0.0f, up = -1, cruise = -1, slow = -1, waited = -1;
    int shotAt = -1;
    // 400 steps are 25 s, ample for one cycle of about 8 s, and they keep a stuck cycle from
    // looping forever.
    for (int i = 0; i < 400 && waited < 0; ++i) {
      const int before = c->bossState;
      const int after = Tick(c, dt);
      now += dt;
      if (after == CCoolChain::kBossStartCruise && up < 0) up = now;
      // A zero time to speed up in gives the speed at once, in the first call.
      if (before <= CCoolChain::kBossSpeedUp && after >= CCoolChain::kBossStartCruise && up < 0) up = now;
      if (after == CCoolChain::kBossStartSlowing && cruise < 0) cruise = now;
      if (after == CCoolChain::kBossShoot && slow < 0) slow = now;
      // Remembers the step in which the shot was fired; that step ends at (shotAt + 1) * dt, which
      // is where the wait begins. One step of 0.0625 s falls short of the 0.1 s wait and two,
      // 0.125 s, cover it.
      if (before == CCoolChain::kBossShoot) shotAt = i;
      if (before == CCoolChain::kBossWait && after == CCoolChain::kBossStartUp) waited = now;
    }
    ASSERT_GE(waited, 0.0f) << "the cycle came round";
    // Within a step of the times expected (the first call of each phase counts as a step).
    EXPECT_NEAR(up, row.up, dt + 1e-4f) << "speeding up";
    EXPECT_NEAR(cruise - up, row.cruise, 2 * dt + 1e-4f) << "cruising";
    EXPECT_NEAR(slow - cruise, row.slow, dt + 1e-4f) << "slowing down";
    EXPECT_EQ(c->bossState, CCoolChain::kBossStartUp);
    // The red picked ball's 0.1 s wait takes two plain steps, whatever the balls left.
    EXPECT_NEAR(waited - (static_cast<float>(shotAt) + 1) * dt, 2 * dt, 1e-4f);
    EXPECT_EQ(c->BallCount(), row.left - 1) << "the picked ball was shot";
    c->RemoveAllBalls();
    scene.SetChainSlot(0, nullptr);
  }
}

TEST_F(BossTest, TheShotByThePickedBallsKind) {
  struct Row {
    BallKind kind;
    std::vector<int> variants;  // of the CFireBalls made
    bool bolt;
    std::vector<std::string> sounds;  // after BOSS_SHAR
    float delay;
  };
  // Most kinds throw one ball, 0x20 two, 0x40 three, and 0x10 a bolt instead. The number of the
  // second shot sound does not follow the order of the bits: 0x08 plays 7 and 0x10 plays 4. A coin
  // ball has no second shot sound.
  const Row rows[] = {
      {Y, {1}, false, {"BOSS_SHOT_1", "BOSS_SHOT_7"}, 1.5f},
      {0x40, {0, 2, 1}, false, {"BOSS_SHOT_1", "BOSS_SHOT_6"}, 0.1f},
      {0x20, {0, 2}, false, {"BOSS_SHOT_1", "BOSS_SHOT_5"}, 0.1f},
      {0x10, {}, true, {"BOSS_SHOT_1", "BOSS_SHOT_4"}, 1.5f},
      {R, {1}, false, {"BOSS_SHOT_1", "BOSS_SHOT_1"}, 0.1f},
      {G, {1}, false, {"BOSS_SHOT_1", "BOSS_SHOT_2"}, 0.1f},
      {B, {1}, false, {"BOSS_SHOT_1", "BOSS_SHOT_3"}, 0.1f},
      // A coin ball throws its coin as it goes.
      {0x80, {1}, false, {"MONETA", "BOSS_SHOT_1"}, 0.1f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.kind);
    CCoolChain* c = ChainOf({row.kind, G, R, B}, 400.0f);
    CBall* picked = c->first;
    // Noted before the shot, which takes the ball out of the chain; the shots must start from this
    // spot.
    const float x = picked->posX, y = picked->posY;
    c->bossDice = Dice({0});
    // Cleared before the pick and not before the shot, so the expected list covers both.
    sounds.clear();
    c->PickBossBall();
    ASSERT_EQ(c->bossPickedBall.Get(), picked);
    EXPECT_TRUE(picked->KindEffect()) << "the warning glow rides on it";
    c->bossState = CCoolChain::kBossShoot;
    Tick(c, 1.0f / 60.0f);
    EXPECT_EQ(c->bossState, CCoolChain::kBossWait);
    EXPECT_FLOAT_EQ(c->bossShotDelay, row.delay);
    EXPECT_FALSE(c->bossPickedBall.Get());
    EXPECT_EQ(c->BallCount(), 3);
    std::vector<std::string> expected = {"BOSS_SHAR"};
    expected.insert(expected.end(), row.sounds.begin(), row.sounds.end());
    EXPECT_EQ(sounds, expected);
    const std::vector<CFireBall*> shots = Shots();
    ASSERT_EQ(shots.size(), row.variants.size());
    for (size_t i = 0; i < shots.size(); ++i) {
      EXPECT_EQ(shots[i]->variant, row.variants[i]);
      // A shot's colour is the kind's bit itself, not its index.
      EXPECT_EQ(shots[i]->colour, static_cast<int32_t>(row.kind));
      EXPECT_FLOAT_EQ(shots[i]->posX, x);
      EXPECT_FLOAT_EQ(shots[i]->posY, y);
    }
    int bolts = 0;
    // This reads the layer directly and relies on the scene update that Shots() has just made.
    for (CGameObject* o : scene.GetLayer(13)) bolts += dynamic_cast<COneLightning*>(o) && !o->IsDead() ? 1 : 0;
    EXPECT_EQ(bolts, row.bolt ? 1 : 0);
    // Leftover shots would be counted in the next row.
    scene.DeleteAllObjects();
    scene.Update(&frame, 0);
  }
}

TEST_F(BossTest, ItNeverPicksItsHeadOfTwoTheFirstAndOfOneNone) {
  CCoolChain* c = ChainOf(Plain(3));
  // The dice are taken modulo the number of balls short of the head. Three balls leave two to
  // choose from, so even dice give the first and odd ones, such as 32767, the second.
  for (int dice : {0, 1, 2, 3, 32767}) {
    c->bossDice = Dice({dice});
    c->PickBossBall();
    ASSERT_TRUE(c->bossPickedBall.Get());
    EXPECT_NE(c->bossPickedBall.Get(), c->last) << dice;
    EXPECT_EQ(c->bossPickedBall.Get(), dice % 2 ? c->first->next : c->first) << dice;
  }
  c->bossDice = Dice({0});
  c->PickBossBall();
  c->RemoveBall(c->first);  // the picked ball, shot at once
  EXPECT_EQ(Shots().size(), 1u) << "the removal of the picked ball fires it";
  c->bossDice = Dice({32767});
  c->PickBossBall();
  EXPECT_EQ(c->bossPickedBall.Get(), c->first) << "of two balls, the rear one";
  // Without this reset, removing the picked ball would fire another shot, as it did above.
  c->bossPickedBall.Reset();
  c->RemoveBall(c->first);
  c->PickBossBall();
  EXPECT_FALSE(c->bossPickedBall.Get()) << "a lone head is never picked";
}

TEST_F(BossTest, APickedBallThatDiesOtherwiseFiresNothing) {
  struct Row {
    const char* how;
    std::function<void(CCoolChain*, CBall*)> end;
  };
  // Each row ends the picked ball in some way other than the boss's own shot, and none may leave a
  // shot behind.
  const Row rows[] = {
      {"burst", [](CCoolChain* c, CBall* b) { b->Kill(1); c->RemoveDeadBalls(); }},
      {"struck by a bolt", [](CCoolChain* c, CBall* b) { b->Kill(10); c->RemoveDeadBalls(); }},
      {"eaten by lava", [this](CCoolChain* c, CBall*) {
         c->StartLavaRun();
         for (int i = 0; i < 120 && c->lavaRun; ++i) Step();
       }},
      {"in a destroyed frozen run", [](CCoolChain* c, CBall* b) {
         // Freezing the whole chain makes it one run, so the destruction takes in the picked ball
         // wherever it stands.
         for (CBall* x = c->first; x; x = x->next) x->kind |= kKindFrozen;
         c->DestroyBallRun(b);
       }},
  };
  for (const Row& row : rows) {
    for (int state : {CCoolChain::kBossSlowing, CCoolChain::kBossShoot}) {
      SCOPED_TRACE(row.how);
      SCOPED_TRACE(state);
      CCoolChain* c = ChainOf({R, G, B, R, G}, 400.0f);
      c->bossDice = Dice({1});
      c->PickBossBall();
      CBall* picked = c->bossPickedBall.Get();
      ASSERT_EQ(picked, c->first->next);
      row.end(c, picked);
      // The ball is deleted by the scene's next update.
      Step(0.0f);
      // A zero time step lets the scene clear up without moving the chain or its timers on.
      Step(0.0f);
      c->bossState = state;
      c->bossSpeed = 10.0f;
      Tick(c, 1.0f / 60.0f);
      // With its ball gone, a boss that was slowing starts its cycle afresh, and one about to
      // shoot passes on to the wait with no delay.
      EXPECT_EQ(c->bossState, state == CCoolChain::kBossShoot ? CCoolChain::kBossWait : CCoolChain::kBossStartUp);
      EXPECT_FLOAT_EQ(c->bossShotDelay, 0.0f);
      EXPECT_TRUE(Shots().empty());
      c->RemoveAllBalls();
      scene.DeleteAllObjects();
      scene.Update(&frame, 0);
    }
  }
}

TEST_F(BossTest, DistancesWrapAroundTheLoopOfABossChainOnly) {
  CCoolChain* c = ChainOf(Plain(3));
  // The straight path of about 1000 px serves as a loop of its length.
  const float length = c->PathLength();
  ASSERT_NEAR(length, 1000.0f, 1.0f);
  // Only the far end wraps. With a length of about 1000, 1010 becomes 10 and 2000 becomes 0, while
  // -10, a ball not yet on the path, is left alone.
  EXPECT_FLOAT_EQ(c->WrapDistance(-10.0f), -10.0f) << "a negative distance stays negative";
  EXPECT_NEAR(c->WrapDistance(length + 10.0f), 10.0f, 1e-3f);
  EXPECT_NEAR(c->WrapDistance(2.0f * length), 0.0f, 1e-3f);
  // The same chain without its boss flag must return the distance unchanged, which shows that the
  // flag, not the path, decides.
  c->boss = false;
  EXPECT_FLOAT_EQ(c->WrapDistance(length + 10.0f), length + 10.0f);
}

}  // namespace
