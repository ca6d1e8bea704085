/*
 * Checks the things that fall from the chain for the launcher to catch: coins, crystals and
 * bonuses. The fixture throws an object into layer 12 of the scene, steps the frame clock and
 * compares flight, bounces, sounds, hints and the player's counters. The launcher is just a
 * position in the shared frame, so a test decides whether something is caught by moving that
 * position. The second group uses the same fixture for the falling bonuses, which have their own
 * weight and a wider catch box.
 */
#include <cmath>

#include "chain/bonus/base_bonus.h"
#include "chain/bonus/coin.h"
#include "chain/bonus/crystal.h"
#include "chain/bonus/launcher_box.h"
#include "chain/config.h"
#include "tests/chain/chain_scene.h"

namespace {

class PickupTest : public ChainScene {
 protected:
  template <class T>
  T* Thrown(int type, float x, float y, float vx, float vy, int extra) {
    // The cast is unchecked, so T must be the class that the scene creates for this type number.
    auto* p = static_cast<T*>(scene.CreateObject(12, type));
    p->Init(x, y, vx, vy, extra);
    scene.Update(&frame, 0);  // filed; its clock starts with the next frame
    return p;
  }
  void SetUp() override {
    ChainScene::SetUp();
    frame.launcherX = 400;
    frame.launcherY = 2000;  // out of the way unless a test moves it
  }
};

TEST_F(PickupTest, ACoinThrownUpAt350RisesAbout101PixelsAndFallsBack) {
  auto* coin = Thrown<CCoin>(kTypeCoin, 300, 400, 0, -350, 1);
  EXPECT_EQ(sounds, std::vector<std::string>{"MONETA"});
  float top = 400;
  // The top comes after 350 / 604.8 = 0.58 s. The 90 steps last 0.75 s, so the coin is already
  // falling again at the end.
  for (int i = 0; i < 90; ++i) {
    Step(1.0f / 120.0f);
    top = std::min(top, coin->posY);
  }
  // The height of a throw is v * v / (2 * a) = 122500 / 1209.6, about 101. The 3 pixels allow for
  // the finite steps.
  EXPECT_NEAR(400 - top, 350.0f * 350.0f / (2 * 604.8f), 3.0f);
  EXPECT_GT(coin->posY, top);
}

TEST_F(PickupTest, APickupBouncesOffTheSideEdges) {
  auto* coin = Thrown<CCoin>(kTypeCoin, 795, 300, 600, 0, 0);
  Step(1.0f / 60.0f);
  Step(1.0f / 60.0f);  // 10 px to the right of 795
  // The first step only starts the clock and the second moves the coin by 600 / 60 = 10, to 805.
  // The edge brings it back to 795 and turns its velocity around.
  EXPECT_NEAR(coin->posX, 795.0f, 0.01f);
  EXPECT_LT(coin->velocityX, 0.0f);
  auto* left = Thrown<CCoin>(kTypeCoin, 5, 300, -600, 0, 0);
  Step(1.0f / 60.0f);
  Step(1.0f / 60.0f);
  EXPECT_NEAR(left->posX, 5.0f, 0.01f);
  EXPECT_GT(left->velocityX, 0.0f);
}

TEST_F(PickupTest, TheCatchBoxEdgesAreStrict) {
  CDrawedObject o(nullptr);
  struct Row {
    float dx, dy;
    bool in;
  };
  // A pick-up is caught with less than 78 to the side and less than 33 in height. Exactly on
  // either limit it is missed.
  for (const Row& r : {Row{78, 0, false}, Row{77.9f, 0, true}, Row{-77.9f, 32.9f, true}, Row{0, 33, false}}) {
    o.posX = 400 + r.dx;
    o.posY = 533 + r.dy;
    EXPECT_EQ(InLauncherBox(o, 400, 533), r.in) << r.dx << ", " << r.dy;
  }
}

TEST_F(PickupTest, CaughtPickupsPayAndLostOnesDoNotAndNoTrailIsLeftBehind) {
  struct Row {
    int type;
    float launcherY;  // the pick-up starts at y 520 beside x 400
    int coins, crystals;
    const char* sound;
  };
  // With the launcher at 533 the start height of 520 is 13 away, inside the box at once. At 2000
  // nothing can be caught before the pick-up leaves the screen.
  const Row rows[] = {
      {kTypeCoin, 533, 1, 0, "MONETA_ENTER"},
      {kTypeSmallCrystal, 533, 0, 1, "CRYSTAL_ENTER"},
      {kTypeCrystal, 533, 0, 1, "CRYSTAL_ENTER"},
      {kTypeCoin, 2000, 0, 0, nullptr},  // falls past 600
      {kTypeCrystal, 2000, 0, 0, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.type << " at " << row.launcherY);
    frame.launcherY = row.launcherY;
    // The rows share one player, so the gain is measured against the counts before each throw.
    const int coins = player->coins, crystals = player->crystals;
    // Both branches need one common type, so the coin is cast to the base class and the crystal
    // converts to it.
    CFallingPickup* p = row.type == kTypeCoin
                            ? static_cast<CFallingPickup*>(Thrown<CCoin>(row.type, 400, 520, 0, 0, 0))
                            : Thrown<CCrystal>(row.type, 400, 520, 0, 0, 3);
    // The scene deletes the pick-up and its trail during the steps below. The handles notice that,
    // where the plain pointer would dangle.
    ObjectHandle<CFallingPickup> pickup = MakeHandle(p);
    ObjectHandle<CParticleSystem> trail = MakeHandle(p->Trail());
    ASSERT_TRUE(trail.Get());
    // Throwing can make a sound of its own, which must not mix with the sound of the catch.
    sounds.clear();
    hints.clear();
    // From y 520 a coin needs sqrt(2 * 80 / 604.8) = 0.51 s to pass 600, so one second is enough.
    for (int i = 0; i < 60 && pickup.GetLiving(); ++i) Step(1.0f / 60.0f);
    EXPECT_FALSE(pickup.GetLiving());
    EXPECT_EQ(player->coins - coins, row.coins);
    EXPECT_EQ(player->crystals - crystals, row.crystals);
    if (row.sound) {
      EXPECT_EQ(sounds, std::vector<std::string>{row.sound});
      ASSERT_EQ(hints.size(), 1u);
      EXPECT_EQ(hints[0].points, 500);
    } else {
      EXPECT_TRUE(sounds.empty());
      EXPECT_TRUE(hints.empty());
    }
    // The trail outlives its pick-up while its particles fade, and gets up to ten seconds for
    // that.
    for (int i = 0; i < 600 && trail.Get(); ++i) Step(1.0f / 60.0f);
    EXPECT_FALSE(trail.Get()) << "the trail removed itself";
  }
}

TEST_F(PickupTest, ALongComboThrowsCoinsUpAt350) {
  CCoolChain* chain = ChainOf({0x01});
  sounds.clear();
  chain->BurstCoins(300, 300, 3);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "MONETA"), 3);
  // New coins wait until an update files them in their layer. The step of 0 leaves the velocity as
  // thrown.
  scene.Update(&frame, 0);
  int coins = 0;
  for (CGameObject* o : scene.GetLayer(12)) {
    if (auto* c = dynamic_cast<CCoin*>(o)) {
      ++coins;
      // The direction varies but the speed does not. Upward is negative, since y grows downward.
      EXPECT_NEAR(std::hypot(c->velocityX, c->velocityY), 350.0f, 1.0f);
      EXPECT_LE(c->velocityY, 0.0f);
    }
  }
  EXPECT_EQ(coins, 3);
}

}  // namespace

namespace {

using BaseBonusTest = PickupTest;

TEST_F(BaseBonusTest, AFallingBonusFallsWithTheSettingsWeightAndGrantsItsBonusWhenCaught) {
  struct Row {
    BonusId id;
    uint32_t timedFlags;
    BonusId nextShot;
    float timer;  // on the id's own mask
  };
  // The first three bonuses set their own bit in timedFlags and start a timer. The last two are
  // kept for the next shot and start none.
  const Row rows[] = {{kBonusStop, kBonusStop, 0, 7.0f},
                      {kBonusCrosshair, kBonusCrosshair, 0, 30.0f},
                      {kBonusBack, kBonusBack, 0, 2.0f},
                      {kBonusFire, 0, kBonusFire, 0.0f},
                      {kBonusUniversal, 0, kBonusUniversal, 0.0f}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    // The player is shared by the rows, so what one bonus granted must be cleared before the next
    // is caught.
    player->timedFlags = 0;
    player->nextShotBonus = 0;
    player->bonusTimers.clear();
    frame.launcherY = 2000;
    auto* b = static_cast<CBaseBonus*>(scene.CreateObject(12, kTypeBaseBonus));
    b->Init(400, 100, 0, 0, row.id);
    const ObjectHandle<CBaseBonus> held = MakeHandle(b);
    EXPECT_EQ(b->state, 10);
    EXPECT_FLOAT_EQ(b->accelerationY, GetConfig()->bonusWeight * 150.8f);
    EXPECT_EQ(b->textureName, CBaseBonus::PictureOf(row.id));
    scene.Update(&frame, 0);
    Step(0.5f);
    Step(0.5f);
    ASSERT_GT(b->localClock, 0.0f);
    // The bonus starts at rest, so its speed must be acceleration times elapsed time.
    EXPECT_NEAR(b->velocityY, b->accelerationY * b->localClock, 0.01f) << "no factor 6 on the bonus's fall";
    EXPECT_GT(b->posY, 100.0f);
    EXPECT_EQ(player->nextShotBonus, 0u);
    // The launcher is placed just inside the catch box, which is larger than the one for coins.
    // The bonus falls towards it, so the tiny step that follows cannot carry it out again.
    frame.launcherY = b->posY + 47.9f;
    frame.launcherX = 400 + 92.9f;
    Step(0.001f);
    EXPECT_TRUE(held.Expired() || held->IsDead()) << "caught (and deleted by its scene)";
    EXPECT_EQ(player->timedFlags, row.timedFlags);
    EXPECT_EQ(player->nextShotBonus, row.nextShot);
    if (row.timer > 0) {
      EXPECT_FLOAT_EQ(player->bonusTimers[row.id], row.timer);
    }
  }
}

TEST_F(BaseBonusTest, EveryBonusHasItsPictureAtTheRootAndTheGoldShotNone) {
  EXPECT_EQ(CBaseBonus::PictureOf(kBonusDestroy), "elem_DestroyBall.tga");
  EXPECT_EQ(CBaseBonus::PictureOf(kBonusStop), "elem_stop.tga");
  EXPECT_EQ(CBaseBonus::PictureOf(kBonusGoldShot), "");
  // The side limit is strict here too: 93 misses, while 92.9 is caught in the test above.
  EXPECT_FALSE(CBaseBonus::InCatchBox(CDrawedObject(nullptr), 93, 0));
}

}  // namespace
