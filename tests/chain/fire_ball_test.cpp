// The boss's shots in flight by colour, their hit on the launcher's box and their misses.
#include <cmath>

#include "tests/chain/boss_scene.h"

namespace {

// Places the launcher straight below most shots, at (400, 533), and adds helpers to fire a shot
// and to count its hits.
class FireBallTest : public BossScene {
 protected:
  void SetUp() override {
    BossScene::SetUp();
    frame.launcherX = 400;
    frame.launcherY = 533;
    frame.timeReset = 0;
  }
  // A shot set up and filed, its clock started.
  CFireBall* Shot(float x, float y, int32_t colour, int32_t variant = 1) {
    auto* s = static_cast<CFireBall*>(scene.CreateObject(13, kTypeFireBall));
    s->Setup(x, y, colour, variant);
    scene.Update(&frame, 0);  // filed
    scene.Update(&frame, 0);  // its clock starts: it takes its velocity without moving
    return s;
  }
  static float Speed(const CFireBall* s) { return std::hypot(s->velocityX, s->velocityY); }
  DifficultyParams& Words() { return Level(); }
  // Counts the hit events the scene holds now, so it has to be called after each step to miss
  // none. The cast matches the signed event value to the constant.
  int Hits() {
    int n = 0;
    for (MessageRecord* m : scene.GetEvents()) n += static_cast<uint32_t>(m->value) == CFireBall::kHitEvent ? 1 : 0;
    return n;
  }
};

TEST_F(FireBallTest, ARedShotKeepsToWhereTheLauncherWasAndIsGoneBelow580) {
  CFireBall* s = Shot(400, 100, 0x01);
  // The shot is deleted during the loop, so from there on it is reached through the handle and not
  // through the plain pointer.
  ObjectHandle<CFireBall> shot = MakeHandle(s);
  ObjectHandle<CParticleSystem> trail = s->trail;
  EXPECT_EQ(trail->Name(), "Gonfig\\red_ball_boss.prs");
  Step(1.0f / 60.0f);
  EXPECT_NEAR(Speed(s), 200.0f, 1e-3f);
  // The aim was taken while the launcher was at 400, so x must stay 400 although the target is now
  // at 700.
  frame.launcherX = 700;  // moves away
  int hits = 0;
  // From 100 to 580 at 200 a second takes 2.4 seconds, or 144 frames; 240 leave ample room.
  for (int i = 0; i < 240 && shot.Get() && !shot->IsDead(); ++i) {
    Step(1.0f / 60.0f);
    hits += Hits();
    if (shot.Get() && !shot->IsDead()) {
      EXPECT_NEAR(shot->posX, 400.0f, 1e-3f);
    }
  }
  EXPECT_EQ(hits, 0) << "it missed";
  // One more step lets the scene delete the dead shot.
  Step();
  EXPECT_TRUE(shot.Expired()) << "gone below y 580";
  EXPECT_TRUE(trail.Expired()) << "with its trail";
}

TEST_F(FireBallTest, AGreenShotHomesAtUnchangedSpeedByItsGain) {
  struct Row {
    float gain;
    bool turns;
  };
  for (const Row& row : {Row{0.0f, false}, Row{400.0f, true}}) {
    SCOPED_TRACE(row.gain);
    // The gain is set before the shot is made: at 0 it must fly on straight, at 400 it must bend
    // towards the launcher.
    for (DifficultyParams& d : CGamePlay::Instance()->GetLevelParams(kKey).difficulty) d.BOSS_GREEN_DEGSEC = row.gain;
    frame.launcherX = 400;
    CFireBall* s = Shot(400, 100, 0x02);
    Step(1.0f / 60.0f);
    frame.launcherX = 600;
    for (int i = 0; i < 60; ++i) Step(1.0f / 60.0f);
    // Homing turns the velocity without changing its length.
    EXPECT_NEAR(Speed(s), 150.0f, 1e-2f);
    if (row.turns)
      EXPECT_GT(s->posX, 430.0f);
    else
      EXPECT_NEAR(s->posX, 400.0f, 1e-3f);
    s->Kill();
  }
}

TEST_F(FireBallTest, ABlueShotCirclesWhileItSinks) {
  CFireBall* s = Shot(400, 200, 0x04);
  bool sawUpward = false;
  // Stops at 570, short of 580, where shots end.
  for (int i = 0; i < 240 && s->posY < 570.0f; ++i) {
    const float y = s->posY;
    Step(1.0f / 60.0f);
    // The frame's move is its new velocity plus the sinking, even while the velocity points up.
    EXPECT_NEAR(s->posY - y, (s->velocityY + 150.0f) / 60.0f, 1e-3f);
    EXPECT_NEAR(Speed(s), 120.0f, 1e-2f);
    sawUpward = sawUpward || s->velocityY < 0.0f;
  }
  EXPECT_TRUE(sawUpward) << "it circled round";
}

TEST_F(FireBallTest, SpreadsStartAt45DegreesAndAFifthSlowerThenHomeIn) {
  struct Row {
    int32_t colour, variant;
    float dx, dy;  // first velocity
  };
  // Both axes get 170 / 1.7 = 100, which makes a speed of about 141, or 0.83 of 170.
  const float side = 170.0f / 1.7f;
  // Variant 0 starts down to the left, 2 down to the right and 1 straight down, although the
  // launcher is to the right of the shot at 300.
  const Row rows[] = {{0x08, 0, -side, side}, {0x20, 2, side, side}, {0x40, 1, 0.0f, 170.0f}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.colour);
    CFireBall* s = Shot(300, 100, row.colour, row.variant);
    Step(1.0f / 60.0f);
    // The first step moves by the starting velocity alone: to the left, 300 - 100 / 60 is about
    // 298.3.
    EXPECT_NEAR(s->posX, 300.0f + row.dx / 60.0f, 1e-3f);
    EXPECT_NEAR(s->posY, 100.0f + row.dy / 60.0f, 1e-3f);
    EXPECT_NEAR(Speed(s), std::hypot(row.dx, row.dy), 1e-2f) << "0.83 of the speed on the sides";
    s->Kill();
  }
}

TEST_F(FireBallTest, AHitPostsInEveryFrameInTheBoxAndBurstsInItsColour) {
  struct Row {
    int32_t colour;
    const char* burst;  // none for a coin ball's shot
    const char* trail;
  };
  // The coin ball's shot, 0x80, has no burst and uses the red trail.
  const Row rows[] = {{0x01, "Particles\\explodetrav_1.prs", "Gonfig\\red_ball_boss.prs"},
                      {0x20, "Particles\\explodetrav_6.prs", "Gonfig\\black_ball_boss.prs"},
                      {0x40, "Particles\\explodetrav_7.prs", "Gonfig\\turquoise_ball_boss.prs"},
                      {0x80, nullptr, "Gonfig\\red_ball_boss.prs"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.colour);
    // Just above the box, moving in slowly (the coin ball's shot at its own 100 px/s).
    for (DifficultyParams& d : CGamePlay::Instance()->GetLevelParams(kKey).difficulty)
      d.BOSS_RED_SPEED = d.BOSS_BLACK_SPEED = d.BOSS_CYAN_SPEED = 90.0f;
    // At 90 a second the shot sinks 1.5 per frame, so twelve steps bring it from 495 to about 513,
    // and at least five of them must fall inside the box.
    CFireBall* s = Shot(400, 495, row.colour);
    EXPECT_NEAR(Speed(s), row.colour == 0x80 ? 100.0f : 90.0f, 1e-3f);
    ObjectHandle<CParticleSystem> trail = s->trail;
    EXPECT_EQ(trail->Name(), row.trail);
    int framesWithHit = 0;
    for (int i = 0; i < 12; ++i) {
      Step(1.0f / 60.0f);
      const int hits = Hits();
      EXPECT_LE(hits, 1);
      // With at most one hit in a frame, the sum is the number of frames with a hit.
      framesWithHit += hits;
      if (hits) {
        EXPECT_EQ(scene.GetEvents().back()->sender, s);
      }
    }
    EXPECT_GE(framesWithHit, 5) << "every frame in the box";
    size_t bursts = 0;
    for (const CParticleSystem* p : GetParticleManager()->Systems())
      bursts += row.burst && p->Name() == row.burst ? 1 : 0;
    // The burst appears once, however many frames posted a hit.
    EXPECT_EQ(bursts, row.burst ? 1u : 0u);
    // The trail may already be gone, so it is only looked at through the handle.
    if (const CParticleSystem* t = trail.Get()) {
      EXPECT_EQ(t->Simulation().finish, 1) << "it makes no more particles";
    }
    s->Kill();  // as the level mode does on the first hit
    for (int i = 0; i < 120; ++i) Step(1.0f / 60.0f);
    EXPECT_TRUE(trail.Expired()) << "the trail goes once its particles have died";
    // Clears the scene so that this colour's burst and events are not counted in the next row.
    scene.DeleteAllObjects();
    scene.Update(&frame, 0);
  }
}

}  // namespace
