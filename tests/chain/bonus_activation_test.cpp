/*
 * Kills bonus balls with mode 2 and checks that each is set to fire instead of destroyed, then
 * takes effect a little later. A table gives each bonus kind its sound, its shake and a callback
 * that inspects the chain, the player or the scene once the effect is due. Time moves only through
 * the frame helpers, which step the shared smooth values and then the scene. The first test runs
 * each row at a low and an excessive upgrade level, and the second covers a bonus ball that starts
 * out frozen.
 */
#include <functional>

#include "chain/bonus/lightning.h"
#include "engine/smooth_value.h"
#include "tests/chain/launcher_scene.h"

namespace {

constexpr BallKind R = 0x01, B = 0x04;

class ActivationTest : public LauncherScene {
 protected:
  // The smooth values' clock is reached through static calls and so outlives a fixture; resetting
  // it keeps the time of one test out of the next.
  void SetUp() override {
    LauncherScene::SetUp();
    CBaseSmoothValue::ResetClock();
  }
  // One frame at 1/60 s with the smooth values stepped as the application does.
  void Frame(float dt = 1.0f / 60.0f) {
    // The time advances first and the smooth values follow, so the scene update sees values that
    // belong to the same frame.
    frame.gameTime += dt;
    CBaseSmoothValue::UpdateAll(frame.gameTime);
    scene.Update(&frame, 0);
  }
  void Frames(float seconds) {
    for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) Frame();
  }
};

struct ActivationRow {
  const char* name;
  BallKind kind;
  const char* sound;  // the level is appended
  const char* shake;  // likewise
  bool boltsToo;      // the lightning's bolts play the same sound
  // The ball is null when it did not survive its own effect, so a check may use it only for a kind
  // that stays, as the freeze row does.
  std::function<void(CCoolChain* chain, CBall* ball, int level)> check;
};

TEST_F(ActivationTest, ABonusBallSetToFireFiresOnceAboutHalfASecondLaterByItsLevel) {
  CPlayerInfo* p = player;
  const ActivationRow rows[] = {
      {"stop", kKindStop, "STOPBALLUPG", "STOP", false,
       [p](CCoolChain* chain, CBall*, int level) {
         EXPECT_TRUE(chain->stopState.active);
         EXPECT_FLOAT_EQ(chain->stopState.duration, 7.0f + 2.0f * level);
         EXPECT_EQ(p->timedFlags & kBonusStop, kBonusStop);
       }},
      {"back", kKindBack, "BACKUPG", "BACK", false,
       [p](CCoolChain* chain, CBall*, int level) {
         EXPECT_FLOAT_EQ(chain->overrideA.duration, 0.5f + 0.25f * level);
         EXPECT_EQ(p->timedFlags & kBonusBack, kBonusBack);
       }},
      {"crosshair", kKindCrosshair, "PRICELUPG", "PRICEL", false,
       [p](CCoolChain*, CBall*, int level) { EXPECT_FLOAT_EQ(p->bonusTimers[kBonusCrosshair], 30.0f + 10.0f * level); }},
      {"fire", kKindFire, "FIREBUPG", "FIREBALL", false,
       [](CCoolChain* chain, CBall*, int level) {
         if (level == 0) {
           EXPECT_GE(chain->BallCount(), 1) << "the far reds outside 96 px";
         } else {
           EXPECT_EQ(chain->BallCount(), 0) << "all within 192 px";
         }
       }},
      {"freeze", kKindFreeze, "FREEZEBALL", "FREEZE", false,
       [](CCoolChain* chain, CBall* ball, int level) {
         ASSERT_EQ(chain->freezes.size(), 1u);
         EXPECT_EQ(chain->freezes[0].ball.Get(), ball) << "the freeze ball stays as the centre of the ice";
         EXPECT_FLOAT_EQ(chain->freezes[0].spread, 0.25f * (level + 3));
       }},
      {"lightning", kKindLightning, "LIGHTUPG", "LIGHTING", true,
       [this](CCoolChain*, CBall*, int level) {
         int made = 0;
         for (CGameObject* o : scene.GetLayer(3)) {
           if (auto* l = dynamic_cast<CLightning*>(o)) {
             ++made;
             EXPECT_EQ(l->level, level);
           }
         }
         EXPECT_EQ(made, 1);
       }},
  };
  CTraveler* t = Launcher(100);
  frame.launcher = MakeHandle(t);
  for (const ActivationRow& row : rows) {
    // A stored level of 7 must act as level 3: the stop then lasts 7 + 2 * 3 = 13 s and its sound
    // is STOPBALLUPG3.
    for (auto [stored, level] : {std::pair{0, 0}, std::pair{7, 3}}) {
      SCOPED_TRACE(testing::Message() << row.name << " at " << stored);
      if (CCoolChain* old = scene.GetCoolChain(0)) old->RemoveAllBalls();
      scene.Update(&frame, 0);
      // Each upgrade kind gets the same level, so a row need not say which upgrade its bonus
      // reads.
      for (int kind = 0; kind < CPlayerInfo::kUpgradeKinds; ++kind) p->SetUpgradeLevel(kind, stored);
      p->timedFlags = 0;
      CCoolChain* chain = ChainOf({B, B, row.kind, B, B, R, R}, 200.0f);
      CBall* ball = Balls(chain)[2];
      // The ball may be destroyed while the frames run, so it is followed by a handle and not by
      // the raw pointer.
      ObjectHandle<CBall> handle = MakeHandle(ball);
      const std::string sound = row.sound + std::to_string(level);
      sounds.clear();
      shakes.clear();
      ball->Kill(2);
      EXPECT_FALSE(ball->IsDead()) << "set to fire, not destroyed";
      Frames(0.25f);
      // The two waits bracket the delay: silent after about 0.25 s, sounded by about 0.6 s.
      EXPECT_EQ(Count(sound), 0) << "not yet";
      Frames(0.35f);
      if (row.boltsToo) {
        EXPECT_GE(Count(sound), 1);
      } else {
        EXPECT_EQ(Count(sound), 1);
      }
      EXPECT_EQ(shakes, std::vector<std::string>{row.shake + std::to_string(level)});
      if (handle.GetLiving()) {
        row.check(chain, handle.Get(), level);
      } else {
        row.check(chain, nullptr, level);
      }
      // The bolts repeat the lightning's sound, so its count cannot show that the bonus fired just
      // once.
      if (row.boltsToo) continue;
      Frames(1.0f);
      EXPECT_EQ(Count(sound), 1) << "fires once";
    }
  }
}

TEST_F(ActivationTest, AFrozenBonusBallCaughtByAnEffectFiresAsItsBonus) {
  CCoolChain* chain = ChainOf({R, kKindFrozen | kKindStop, R}, 200.0f);
  CBall* ball = Balls(chain)[1];
  ball->Kill(2);
  // The frozen bit goes in the kill itself, before any frame has run; the stop then follows its
  // usual delay.
  EXPECT_EQ(ball->kind, kKindStop);
  Frames(0.6f);
  EXPECT_EQ(Count("STOPBALLUPG0"), 1);
  EXPECT_TRUE(chain->stopState.active);
}

}  // namespace
