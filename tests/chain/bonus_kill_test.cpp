/*
 * Pins down what killing a ball does in each mode, depending on its kind and on what it carries.
 * The main table runs one loose ball per row and compares the sounds, the ball's state and kind,
 * the flask and the new particle systems with the values from before the kill. Further tests look
 * at the thrown pickups, at the colour a paint carrier takes, and at emptying a whole chain. State
 * such as the flask and the particle list carries over from row to row, so the checks work on
 * differences.
 */
#include <algorithm>

#include <cmath>

#include "chain/bonus/coin.h"
#include "chain/bonus/crystal.h"
#include "tests/chain/chain_scene.h"

namespace {

using BallKillTest = ChainScene;

// A ball for a row of the kill table: its kind, and what it carries.
struct KillBall {
  const char* name;
  BallKind kind;
  BonusId carried;
  bool crystals;
};
constexpr KillBall kPlain{"plain", 0x01, 0, false};
constexpr KillBall kCoinBall{"coin", kKindCoin, 0, false};
constexpr KillBall kCrystalCarrier{"crystal carrier", 0x20, 0, true};
constexpr KillBall kLightningCarrier{"carrier of 32", 0x01, kBonusLightning, false};
constexpr KillBall kPaintCarrier{"carrier of 8", 0x01, kBonusPaint, false};
constexpr KillBall kStop{"stop", kKindStop, 0, false};
constexpr KillBall kFrozenLightning{"frozen 0x4400", kKindFrozen | kKindLightning, 0, false};
constexpr KillBall kGold{"gold", kKindGold, 0, false};

// Mode 0 is silent: no flask, no explosion. Mode 1 fills the flask by 1.0 and destroys even a
// bonus ball, while modes 2 and 10 give 0.7 for an ordinary ball and set a bonus ball to fire for
// nothing.
struct KillRow {
  int mode;
  KillBall ball;
  int coins, crystals;  // thrown
  bool alive;
  BallKind kind;  // afterwards
  // The gain from this one kill, not the total.
  float flask;
  const char* explosion;  // null: none
  bool setToFire;
};

long Count(const std::vector<std::string>& keys, const std::string& key) { return std::count(keys.begin(), keys.end(), key); }

TEST_F(BallKillTest, EveryModeOnEveryKindOfBall) {
  const char* e1 = "Particles\\explode1.prs";
  // Pickups depend on the mode too: a coin is thrown in modes 2 and 10 but not in 1, crystals in 1
  // and 2 but not in 10. The explosion's number is the position of the kind's bit, so 0x01 gives
  // explode1 and 0x20, the sixth bit, gives explode6.
  const KillRow rows[] = {
      {0, kPlain, 0, 0, false, 0x01, 0.0f, nullptr, false},
      {1, kPlain, 0, 0, false, 0x01, 1.0f, e1, false},
      {2, kPlain, 0, 0, false, 0x01, 0.7f, e1, false},
      {10, kPlain, 0, 0, false, 0x01, 0.7f, e1, false},
      {0, kCoinBall, 0, 0, false, kKindCoin, 0.0f, nullptr, false},
      {1, kCoinBall, 0, 0, false, kKindCoin, 1.0f, e1, false},
      {2, kCoinBall, 1, 0, false, kKindCoin, 0.7f, e1, false},
      {10, kCoinBall, 1, 0, false, kKindCoin, 0.7f, e1, false},
      {0, kCrystalCarrier, 0, 0, false, 0x20, 0.0f, nullptr, false},
      {1, kCrystalCarrier, 0, 3, false, 0x20, 1.0f, "Particles\\explode6.prs", false},
      {2, kCrystalCarrier, 0, 3, false, 0x20, 0.7f, "Particles\\explode6.prs", false},
      {10, kCrystalCarrier, 0, 0, false, 0x20, 0.7f, "Particles\\explode6.prs", false},
      // A silent kill strips the bonus and spares the ball; an effect loses the bonus.
      {0, kLightningCarrier, 0, 0, true, 0x01, 0.0f, nullptr, false},
      {1, kLightningCarrier, 0, 0, true, kKindLightning, 1.0f, e1, false},
      {2, kLightningCarrier, 0, 0, false, 0x01, 0.7f, e1, false},
      {10, kLightningCarrier, 0, 0, true, kKindLightning, 0.7f, e1, false},
      {1, kPaintCarrier, 0, 0, true, kKindPaint, 1.0f, e1, false},
      {0, kStop, 0, 0, false, kKindStop, 0.0f, nullptr, false},
      {1, kStop, 0, 0, false, kKindStop, 1.0f, e1, false},
      {2, kStop, 0, 0, true, kKindStop, 0.0f, nullptr, true},
      {10, kStop, 0, 0, true, kKindStop, 0.0f, nullptr, true},
      {1, kFrozenLightning, 0, 0, false, kFrozenLightning.kind, 1.0f, e1, false},
      {2, kFrozenLightning, 0, 0, true, kKindLightning, 0.0f, nullptr, true},
      {2, kGold, 0, 0, true, kKindGold, 0.0f, nullptr, true},
      {1, kGold, 0, 0, false, kKindGold, 1.0f, e1, false},
  };
  // The flask figures in the table, 1.0 and 0.7, are stated for this setting.
  Level().SCORE_LEVEL = 1.0f;
  for (const KillRow& row : rows) {
    SCOPED_TRACE(testing::Message() << "mode " << row.mode << " " << row.ball.name);
    CBall* ball = LooseBall(row.ball.kind);
    ball->carriedBonus = row.ball.carried;
    ball->crystalCarrier = row.ball.crystals;
    // Taken before the kill, so that the check below can tell whether the effect shared the ball's
    // fate: it must die with the ball and live on with a spared one.
    ObjectHandle<CParticleSystem> carried = MakeHandle(ball->CarriedEffect());
    const float before = player->flaskFill;
    // Systems from this index on are the ones the kill added; explosions left by earlier rows lie
    // below it.
    const size_t systems = GetParticleManager()->Systems().size();
    sounds.clear();
    ball->Kill(row.mode);
    EXPECT_EQ(Count(sounds, "MONETA"), row.coins);
    EXPECT_EQ(Count(sounds, "CRYSTAL"), row.crystals);
    // A negative state means dead.
    EXPECT_EQ(ball->state >= 0, row.alive);
    EXPECT_EQ(ball->kind, row.kind);
    // Whatever the mode, the carried bonus is used up, whether it was stripped, lost or turned
    // into the ball's own kind.
    EXPECT_EQ(ball->carriedBonus, 0u);
    EXPECT_NEAR(player->flaskFill - before, row.flask, 1e-5);
    EXPECT_EQ(carried->IsDead(), !row.alive);
    if (row.setToFire) {
      // A target of 0 on the activation value is the mark of a ball that has been set to fire.
      EXPECT_EQ(ball->activation.target, 0.0f);
    }
    bool exploded = false;
    const auto& all = GetParticleManager()->Systems();
    for (size_t i = systems; i < all.size(); ++i) {
      // Finding the prefix at position 0 is a starts-with test, which passes over other effects
      // the kill may have started.
      if (all[i]->Name().rfind("Particles\\explode", 0) == 0) {
        exploded = true;
        if (row.explosion) {
          EXPECT_EQ(all[i]->Name(), row.explosion);
        }
        EXPECT_EQ(all[i]->layer, 13);
      }
    }
    EXPECT_EQ(exploded, row.explosion != nullptr);
  }
}

TEST_F(BallKillTest, ThrownPickupsLeaveUpwardFromTheBall) {
  CBall* ball = LooseBall(0x20, 250, 400);
  ball->crystalCarrier = 1;
  ball->Kill(1);
  CBall* coin = LooseBall(kKindCoin, 500, 300);
  // The coin needs mode 2, as mode 1 throws none.
  coin->Kill(2);
  // The thrown objects are looked up by layer, so the scene is updated once before layer 12 is
  // read.
  scene.Update(&frame, 0);
  int crystals = 0, coins = 0;
  for (CGameObject* o : scene.GetLayer(12)) {
    auto* pickup = dynamic_cast<CFallingPickup*>(o);
    ASSERT_NE(pickup, nullptr);
    // Upward is negative y. The speed is about 150 px/s in whatever direction, with 15 of leeway.
    EXPECT_LE(pickup->velocityY, 0.0f);
    EXPECT_NEAR(std::hypot(pickup->velocityX, pickup->velocityY), 150.0f, 15.0f);
    if (auto* c = dynamic_cast<CSmallCrystal*>(o)) {
      ++crystals;
      // The colour is the index of the kind's bit: 0x20 is 1 << 5.
      EXPECT_EQ(c->colour, 5);
    }
    if (dynamic_cast<CCoin*>(o)) ++coins;
  }
  EXPECT_EQ(crystals, 3);
  EXPECT_EQ(coins, 1);
}

TEST_F(BallKillTest, PaintCarrierTakesTheChainColourOrAValidBonusColour) {
  struct Row {
    // With replace at 0 the bonus colour is ignored and the chain's colour wins: 0x08 is 1 << 3,
    // so 3. With replace at 1, colour 5 is taken, while 9 and -1 are out of range and fall back to
    // 3.
    int replace, bonusColour, expected;
  };
  // A chain of colour 3 only.
  const Row rows[] = {{0, 5, 3}, {1, 5, 5}, {1, 9, 3}, {1, -1, 3}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "replace " << row.replace << " colour " << row.bonusColour);
    CCoolChain* chain = ChainOf({0x08, 0x08, 0x08});
    // The chain's start reads the bonus settings into the record: set them afterwards.
    player->replaceBonusColour = row.replace;
    player->bonusColour = row.bonusColour;
    CBall* carrier = chain->first->next;
    carrier->carriedBonus = kBonusPaint;
    // Mode 1 turns the carrier into a paint ball instead of destroying it, and the colour is
    // settled in that step.
    carrier->Kill(1);
    EXPECT_EQ(carrier->kind, kKindPaint);
    EXPECT_EQ(carrier->paintColour, row.expected);
    chain->RemoveAllBalls();
  }
}

TEST_F(BallKillTest, TheChainsEndTakesCarriersToo) {
  CCoolChain* chain = ChainOf({0x01, 0x02, 0x04});
  // The list is copied first, since the chain no longer leads to its balls once it is emptied.
  std::vector<CBall*> balls = Balls(chain);
  balls[1]->carriedBonus = kBonusFire;
  // A silent kill would spare the carrier and merely strip its bonus, as the table shows, yet
  // emptying the chain must leave no ball alive.
  chain->RemoveAllBalls();
  EXPECT_EQ(chain->first, nullptr);
  for (CBall* b : balls) EXPECT_LT(b->state, 0);
}

}  // namespace
