/*
 * Checks how a launcher's shot finds the ball it meets and what the hit then does to the chain,
 * the player's bonuses, the sounds, the shakes and the particles. The first tests cover the
 * search: the reach test, the sweep between frames and the choice among candidates. The later ones
 * skip the search, place a shot by hand under a chosen ball and call HitBall directly. Sounds and
 * shakes pile up in lists shared by the whole scene, so they are cleared just before a hit whose
 * output is compared.
 */
#include <cmath>
#include <functional>

#include "tests/chain/launcher_scene.h"

namespace {

constexpr BallKind R = 0x01, G = 0x02, B = 0x04, Y = 0x08;
constexpr BallKind kNine = 0x200;  // a chain text's "9": special, with no effect of its own

class HitTest : public LauncherScene {
 protected:
  // A fresh launcher ball just below the ball, dx to its side, ready to be resolved.
  CBall* ShotUnder(CTraveler* t, const CBall* hit, float dx = 0.0f) {
    // A ball that has joined a chain now belongs to it and must survive; one that is still loose
    // is killed before the next is loaded in its place.
    if (CBall* old = t->Ball(); old && !old->chain) old->Kill(0);
    t->LoadNextBall();
    CBall* shot = t->Ball();
    shot->SetPosition(hit->posX + dx, hit->posY + 25.0f);
    return shot;
  }
  // A loose ball that the launcher may hit, filed in its layer.
  CBall* Target(float x, float y, int layerOfBall = 11, BallKind kind = R) {
    CBall* b = LooseBall(kind, x, y);
    b->hittable = 1;
    if (layerOfBall != 11) scene.SetObjectLayer(b, layerOfBall);
    return b;
  }
  std::vector<const CParticleSystem*> EffectsSince(size_t before) const {
    const auto& all = GetParticleManager()->Systems();
    // The count must have been read from this same list with nothing removed since, or the start
    // would point at the wrong system or past the end.
    return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
  }
};

TEST_F(HitTest, ABallIsInReachBelow32PixelsOrInTheStripSweptSinceTheLastCheck) {
  CTraveler* t = Launcher(200);
  CBall* shot = t->Ball();
  shot->SetPosition(200, 300);
  struct Row {
    float previousY, x, y;
    bool touches;
  };
  // The shot stands at (200, 300), and a previous height of 0 means no sweep, leaving just the
  // circle of 32 px. With 400 the strip from 300 to 400 counts too: (231.9, 350) is about 59 px
  // away, so the strip alone reaches it. Both the side at 32 px and the old height itself lie
  // outside.
  const Row rows[] = {
      {0, 231.9f, 300, true}, {0, 232, 300, false},     {0, 200, 268.1f, true}, {0, 200, 268, false},
      {400, 231.9f, 350, true}, {400, 232, 350, false}, {400, 200, 400, false}, {400, 200, 399, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.previousY << ": " << row.x << ", " << row.y);
    t->previousBallY = row.previousY;
    EXPECT_EQ(t->InReach(row.x, row.y), row.touches);
  }
}

TEST_F(HitTest, AShotRising100PixelsAFrameStillHitsTheBallItPassed) {
  CCoolChain* chain = ChainOf({R, R, G, B, Y});
  CTraveler* t = Launcher(364);
  Input(364, 400, false, false, 0.1f);
  Input(364, 400, true, false, 0.1f);
  ASSERT_EQ(t->state, CTraveler::kFlying);
  // Puts the shot where its next check is at 360 and the one after at 260. The ball at 300 is then
  // 60 px and 40 px away, both beyond the 32 px reach, so a hit can come from the sweep alone.
  t->flightDistance = 150.0f;
  Input(364, 400, true, false, 0.1f);
  EXPECT_FLOAT_EQ(t->previousBallY, 360.0f);
  EXPECT_EQ(chain->BallCount(), 5) << "60 px below: no touch yet";
  // Kept as a handle of its own, because the launcher's ball is replaced as soon as the hit is
  // resolved.
  ObjectHandle<CBall> shot = t->ball;
  Input(364, 400, true, false, 0.1f);

  ASSERT_EQ(chain->BallCount(), 6) << "passed from 360 to 260 through the ball at 300";
  EXPECT_EQ(shot->chain, chain);
  EXPECT_EQ(Count("BALL_CLICK_01"), 1);
  EXPECT_NE(t->Ball(), shot.Get()) << "the next ball is loaded";
  // The button is still down, so the new ball waits for a release before it can be fired.
  EXPECT_EQ(t->state, CTraveler::kHeld);
}

TEST_F(HitTest, TheLowestCandidateIsHitAndTheOthersMustBeLiveVisibleHittableAndCollidable) {
  CTraveler* t = Launcher(100);
  CBall* low = Target(100, 380);
  CBall* high = Target(110, 375);
  // The four balls to be refused lie at 390, lower than both valid ones and within 15 px of the
  // shot. If one of the conditions were dropped, its ball would turn up at the front of the
  // candidates.
  CBall* dead = Target(100, 390);
  CBall* hidden = Target(95, 390);
  CBall* unhittable = Target(105, 390);
  CBall* solid = Target(90, 390);
  Step(0.0f);
  dead->state = -1;
  hidden->SetVisible(0);
  unhittable->hittable = 0;
  solid->collidable = 0;
  t->Ball()->SetPosition(100, 400);
  // Without an old height there is no strip, so the 32 px circle alone decides; the check then
  // stores 400 as the start of the next sweep.
  t->previousBallY = 0;
  ASSERT_TRUE(t->CheckCollisions());
  EXPECT_EQ(t->candidates, (std::vector<CBall*>{low, high}));
  EXPECT_FLOAT_EQ(t->previousBallY, 400.0f);
  EXPECT_NE(t->Ball(), nullptr) << "a new ball after the hit";
}

TEST_F(HitTest, ABossHeadInReachShieldsTheRestOfItsLayer) {
  CTraveler* t = Launcher(100);
  CBall* front = Target(100, 380);
  // The cut goes by filing order, not by height. The ball at 380 was filed before the head and
  // stays a candidate, the one at 385 comes after it and is dropped, and the search goes on in
  // layer 10. The head itself is no candidate either.
  Target(100, 390, 11, kKindBossHead);
  Target(100, 385);
  CBall* below = Target(100, 370, 10);
  Step(0.0f);
  t->Ball()->SetPosition(100, 400);
  t->previousBallY = 0;
  ASSERT_TRUE(t->CheckCollisions());
  EXPECT_EQ(t->candidates, (std::vector<CBall*>{front, below}));
}

TEST_F(HitTest, AShotSitsTouchingTheHitBallFromBelowAndGoesIntoItsChain) {
  CCoolChain* chain = ChainOf({R, R, G});
  CTraveler* t = Launcher(400);
  CBall* hit = Balls(chain)[1];
  CBall* shot = ShotUnder(t, hit, 10.0f);
  EXPECT_EQ(t->HitBall(hit), 1);
  EXPECT_FLOAT_EQ(shot->posX, hit->posX + 10.0f);
  // Two balls touch when their centres are 32 px apart, so with 10 px sideways the drop is the
  // root of 1024 - 100, about 30.4 px. At 40 px sideways the difference would be -576, which is
  // taken as 0.
  EXPECT_FLOAT_EQ(shot->posY, hit->posY + std::sqrt(1024.0f - 100.0f));
  EXPECT_EQ(shot->layer, 11);
  EXPECT_EQ(shot->chain, chain);
  EXPECT_EQ(chain->BallCount(), 4);
  EXPECT_EQ(sounds, (std::vector<std::string>{"BALL_CLICK_01"}));
  EXPECT_TRUE(shakes.empty());

  // A neighbour tried after a refusal may lie further than a ball's width away.
  CBall* far = ShotUnder(t, hit, 40.0f);
  t->HitBall(hit);
  EXPECT_FLOAT_EQ(far->posY, hit->posY) << "no root of a negative";
}

TEST_F(HitTest, RefusedBesideAStopBallTheShotFiresTheStopBall) {
  CCoolChain* chain = ChainOf({R, G, kKindStop, B});
  CTraveler* t = Launcher(400);
  // The shot leans 10 px towards the stop ball at index 2, so that is the neighbour tried after G
  // refuses it.
  ObjectHandle<CBall> shot = MakeHandle(ShotUnder(t, Balls(chain)[1], 10.0f));
  t->HitBall(Balls(chain)[1]);
  EXPECT_TRUE(shot->IsDead());
  EXPECT_EQ(Kinds(chain), (std::vector<BallKind>{R, G, B})) << "the stop ball is removed";
  EXPECT_TRUE(chain->stopState.active);
  EXPECT_EQ(shakes, (std::vector<std::string>{"STOP0"}));
  EXPECT_EQ(Count("BALL_CLICK_01"), 1);
  EXPECT_EQ(Count("STOPBALLUPG0"), 1);
}

TEST_F(HitTest, TheUniversalBallPlaysAsColourZeroAndTakesTheShotBesideIt) {
  // The universal kind is a special one, yet it must take the path of a coloured ball: the shot is
  // inserted beside it, with the click and no bonus row.
  CCoolChain* chain = ChainOf({G, kKindUniversal, B});
  CTraveler* t = Launcher(400);
  CBall* shot = ShotUnder(t, Balls(chain)[1], 10.0f);
  t->HitBall(Balls(chain)[1]);
  EXPECT_EQ(shot->chain, chain);
  EXPECT_EQ(chain->BallCount(), 4);
  EXPECT_EQ(sounds, (std::vector<std::string>{"BALL_CLICK_01"}));
  EXPECT_TRUE(Effects("Particles\\BonusMoneta.prs").empty()) << "not the coin row";
}

// Each of the two would hand the shot on to the other, so without a stop the hit would never end.
// The two clicks show one offer to each, after which the shot dies and the chain is left as it
// was.
TEST_F(HitTest, TwoTouchingSpecialBallsWithoutAnEffectEndTheShotInsteadOfPassingItBack) {
  CCoolChain* chain = ChainOf({R, kNine, kNine, G});
  CTraveler* t = Launcher(400);
  ObjectHandle<CBall> shot = MakeHandle(ShotUnder(t, Balls(chain)[1], 10.0f));
  t->HitBall(Balls(chain)[1]);
  EXPECT_TRUE(shot->IsDead());
  EXPECT_EQ(Kinds(chain), (std::vector<BallKind>{R, kNine, kNine, G}));
  EXPECT_EQ(Count("BALL_CLICK_01"), 2) << "offered to each once";
}

TEST_F(HitTest, TheGoldShotIsSpentOnWhateverItHitsRunsNoRowAndSwapsItToGold) {
  CTraveler* t = Launcher(400);
  for (BallKind kind : {G, kKindFire}) {
    SCOPED_TRACE(kind);
    CCoolChain* chain = ChainOf({R, kind, B});
    CBall* hit = Balls(chain)[1];
    // Both bonuses are set to something so that the zeros below prove they were cleared; the
    // carried stop must vanish without running its own row.
    hit->carriedBonus = kBonusStop;
    player->nextShotBonus = kBonusGoldShot;
    ObjectHandle<CBall> shot = MakeHandle(ShotUnder(t, hit));
    shot->SetKind(kKindGoldShot);
    sounds.clear();
    shakes.clear();
    t->HitBall(hit);
    EXPECT_TRUE(shot->IsDead());
    EXPECT_EQ(Kinds(chain), (std::vector<BallKind>{R, kKindGold, B})) << "swapped to gold, not inserted, nothing burnt";
    EXPECT_TRUE(chain->goldState.active);
    EXPECT_TRUE(sounds.empty());
    // The shake goes by the kind the ball had before the swap, so a fire ball still shakes the
    // screen although its blast and sound are left out.
    EXPECT_EQ(shakes, kind == kKindFire ? std::vector<std::string>{"FIREBALL0"} : std::vector<std::string>{});
    EXPECT_EQ(player->nextShotBonus, 0u);
    EXPECT_EQ(hit->carriedBonus, 0u);
    chain->RemoveAllBalls();
  }
}

TEST_F(HitTest, ALightningShotJoinsTheChainAsALightningBall) {
  CCoolChain* chain = ChainOf({R, R, G});
  CTraveler* t = Launcher(400);
  // Being 10 px to the right of ball 0, the shot goes in between balls 0 and 1, and its lightning
  // kind triggers nothing on the way in.
  CBall* shot = ShotUnder(t, Balls(chain)[0], 10.0f);
  shot->SetKind(kKindLightning);
  t->HitBall(Balls(chain)[0]);
  EXPECT_EQ(Kinds(chain), (std::vector<BallKind>{R, kKindLightning, R, G}));
}

// One bonus ball hit at an upgrade level: what it plays, shows and shakes, and what it does to
// the chain B B X B B R R (rear at distance 300, X the hit ball at 364).
using Handles = std::vector<ObjectHandle<CBall>>;
struct RowCase {
  const char* name;
  BallKind kind;
  // Null for a row without levels. Since the others stand at 1 while the row is tried at 0 and 3,
  // reading the wrong upgrade would show up as a 1 in the names.
  int32_t CPlayerInfo::*upgrade;  // the row's level; every other upgrade stands at 1
  int paintColour;
  std::string sound, effect, shake;  // "%" stands for the level
  std::function<void(CCoolChain* chain, const Handles& balls, int level)> check;
};

bool Alive(const ObjectHandle<CBall>& b) { return b.GetLiving() != nullptr; }

std::vector<BallKind> LiveKinds(const CCoolChain* chain) {
  std::vector<BallKind> out;
  // Burst balls can still be linked in the list, so they are skipped here rather than counted as
  // part of the chain.
  for (const CBall* b = chain->first; b; b = b->next)
    if (!b->IsDead()) out.push_back(b->kind);
  return out;
}

TEST_F(HitTest, EachBonusRowPlaysShowsAndShakesByItsUpgradeLevel) {
  CPlayerInfo* p = player;
  const auto removed = [](CCoolChain* chain, const Handles& balls, int) {
    EXPECT_FALSE(Alive(balls[2]));
    EXPECT_EQ(chain->BallCount(), 6);
  };
  const RowCase rows[] = {
      {"freeze", kKindFreeze, &CPlayerInfo::upgradeFreezeball, 0, "FREEZEBALL%", "BonusFreezeball_upg%", "FREEZE%",
       nullptr},
      {"lightning", kKindLightning, &CPlayerInfo::upgradeDestruction, 0, "LIGHTUPG%", "", "LIGHTING1",
       [](CCoolChain*, const Handles& balls, int) { EXPECT_FALSE(Alive(balls[2])); }},
      {"destroy", kKindDestroy, &CPlayerInfo::upgradeDestruction, 2, "DESTUPG%", "DestroyBall3_upg%", "DESTROY%",
       [](CCoolChain* chain, const Handles& balls, int level) {
         EXPECT_FALSE(Alive(balls[2]));
         const std::vector<BallKind> kinds = LiveKinds(chain);
         // The row sets colour 2, which is B, or 1 shifted by 2. Of the four blues three go at
         // level 0, and the reds must stay at either level.
         EXPECT_EQ(std::count(kinds.begin(), kinds.end(), B), level == 0 ? 1 : 0) << "3 blues at 0, all 4 at 3";
         EXPECT_EQ(std::count(kinds.begin(), kinds.end(), R), 2);
       }},
      {"paint", kKindPaint, &CPlayerInfo::upgradePaintball, 1, "PAINTBUPG%", "BonusPainball2_upg%", "RECOLOR%",
       [p](CCoolChain* chain, const Handles& balls, int level) {
         EXPECT_FALSE(Alive(balls[2]));
         const std::vector<BallKind> kinds = LiveKinds(chain);
         // The hit ball has two neighbours behind and four ahead, so six greens mean the whole
         // rest of the chain was painted.
         EXPECT_EQ(std::count(kinds.begin(), kinds.end(), G), level == 0 ? 4 : 6) << "within 3 balls, then 6";
         EXPECT_EQ(p->nextShotBonus, 0u) << "the paint hit spends the next-shot bonus";
       }},
      {"fire", kKindFire, &CPlayerInfo::upgradeFireball, 0, "FIREBUPG%", "BonusFireball_upg%", "FIREBALL%",
       [](CCoolChain*, const Handles& balls, int level) {
         for (int i : {0, 1, 2, 3, 4}) EXPECT_FALSE(Alive(balls[i])) << i;
         // Balls sit 32 px apart: 0 to 4 are at most 64 px from the hit and burn at both levels,
         // while ball 6 is four places on.
         EXPECT_EQ(Alive(balls[6]), level == 0) << "128 px away: burnt only by the wider blast";
       }},
      {"stop", kKindStop, &CPlayerInfo::upgradeStop, 0, "STOPBALLUPG%", "BonusStop_upg%", "STOP%",
       [p, removed](CCoolChain* chain, const Handles& balls, int level) {
         removed(chain, balls, level);
         EXPECT_TRUE(chain->stopState.active);
         // At level 3 this gives 13 s; the crosshair's 30 s grow to 60 and the rollback's 0.5 s to
         // 1.25 in the same way.
         EXPECT_FLOAT_EQ(chain->stopState.duration, 7.0f + 2.0f * level);
         EXPECT_EQ(p->timedFlags, 1u);
       }},
      {"crosshair", kKindCrosshair, &CPlayerInfo::upgradeCrosshair, 0, "PRICELUPG%", "BonusPricel_upg%", "PRICEL%",
       [p, removed](CCoolChain* chain, const Handles& balls, int level) {
         removed(chain, balls, level);
         EXPECT_EQ(p->timedFlags, 2u);
         EXPECT_FLOAT_EQ(p->bonusTimers[2], 30.0f + 10.0f * level);
       }},
      {"back", kKindBack, &CPlayerInfo::upgradeRollback, 0, "BACKUPG%", "BonusBack_upg%", "BACK%",
       [p, removed](CCoolChain* chain, const Handles& balls, int level) {
         removed(chain, balls, level);
         EXPECT_TRUE(chain->overrideA.active);
         EXPECT_FLOAT_EQ(chain->overrideA.duration, 0.5f + 0.25f * level);
         EXPECT_FLOAT_EQ(chain->overrideTarget, -1500.0f);
         EXPECT_EQ(p->timedFlags, 4u);
       }},
      {"coin", kKindCoin, nullptr, 0, "", "BonusMoneta", "", removed},
  };
  const auto fill = [](std::string text, int level) {
    const size_t at = text.find('%');
    return at == std::string::npos ? text : text.replace(at, 1, std::to_string(level));
  };
  CTraveler* t = Launcher(364);
  for (const RowCase& row : rows) {
    // A stored 7 acts as 3.
    for (auto [stored, level] : {std::pair{0, 0}, std::pair{7, 3}}) {
      SCOPED_TRACE(::testing::Message() << row.name << " at " << stored);
      if (CCoolChain* old = scene.GetCoolChain(0)) old->RemoveAllBalls();
      p->timedFlags = 0;
      p->nextShotBonus = kBonusFire;
      p->bonusTimers.clear();
      // The general level has to be set first, or it would overwrite the row's own. That one is
      // written straight to the field, so the 7 is there for the hit to deal with.
      for (int kind = 0; kind < CPlayerInfo::kUpgradeKinds; ++kind) p->SetUpgradeLevel(kind, 1);
      if (row.upgrade) p->*row.upgrade = stored;
      CCoolChain* chain = ChainOf({B, B, row.kind, B, B, R, R});
      Handles balls;
      for (CBall* b : Balls(chain)) balls.push_back(MakeHandle(b));
      CBall* hit = Balls(chain)[2];
      hit->paintColour = row.paintColour;
      const ObjectHandle<CBall> shot = MakeHandle(ShotUnder(t, hit));
      // Cleared after the shot is loaded and placed, so that nothing from the setup is counted as
      // part of the hit.
      sounds.clear();
      shakes.clear();
      const size_t before = GetParticleManager()->Systems().size();
      // Copied beforehand, because most rows destroy the hit ball and its position could not be
      // read afterwards.
      const float hx = hit->posX, hy = hit->posY;
      t->HitBall(hit);

      EXPECT_TRUE(shot->IsDead());
      EXPECT_EQ(Count("BALL_CLICK_01"), 0);
      if (!row.sound.empty()) {
        EXPECT_EQ(Count(fill(row.sound, level)), 1);
      }
      EXPECT_EQ(shakes, row.shake.empty() ? std::vector<std::string>{} : std::vector{fill(row.shake, level)});
      if (!row.effect.empty()) {
        const std::string name = "Particles\\" + fill(row.effect, level) + ".prs";
        const std::vector<const CParticleSystem*> made = EffectsSince(before);
        const auto it = std::find_if(made.begin(), made.end(), [&](const CParticleSystem* s) { return s->Name() == name; });
        ASSERT_NE(it, made.end()) << name;
        EXPECT_EQ((*it)->layer, 13);
        EXPECT_FLOAT_EQ((*it)->Simulation().OriginX(), hx);
        EXPECT_FLOAT_EQ((*it)->Simulation().OriginY(), hy);
      }
      if (row.check) row.check(chain, balls, level);
    }
  }
}

TEST_F(HitTest, TheLightningSoundFollowsTheDestructionLevelAndItsShakeTheLightningLevel) {
  player->upgradeDestruction = 1;
  player->upgradeLightning = 3;
  player->upgradeFreezeball = 2;
  CTraveler* t = Launcher(364);
  CCoolChain* chain = ChainOf({R, kKindLightning, kKindFreeze, G});
  sounds.clear();
  ShotUnder(t, Balls(chain)[1]);
  t->HitBall(Balls(chain)[1]);
  // Index 2 still means the freeze ball, which relies on the burst lightning ball remaining linked
  // in the chain after the first hit.
  ShotUnder(t, Balls(chain)[2]);
  t->HitBall(Balls(chain)[2]);
  EXPECT_EQ(sounds, (std::vector<std::string>{"LIGHTUPG1", "FREEZEBALL2"}));
  EXPECT_EQ(shakes, (std::vector<std::string>{"LIGHTING3", "FREEZE2"}));
  EXPECT_EQ(Effects("Particles\\BonusFreezeball_upg2.prs").size(), 1u);
}

TEST_F(HitTest, BonusShakesGoByTheExactKind) {
  CTraveler* t = Launcher(364);
  player->upgradeFreezeball = 1;
  // Five kinds go in and one shake comes out: the bare frozen flag matches, while the same flag
  // with a colour added does not.
  for (BallKind kind : {kKindFrozen, kKindFrozen | Y, kKindGold, kNine, R}) t->StartBonusShake(kind);
  EXPECT_EQ(shakes, (std::vector<std::string>{"DESTROY_FREEZE1"})) << "a frozen colour ball is not 0x400";
}

}  // namespace
