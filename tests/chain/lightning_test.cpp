/*
 * Tests the lightning that strikes balls out of up to two chains in turn, and the boss's single
 * bolt aimed at the launcher. Bolts() creates a CLightning and files it with a zero-length update;
 * after that each Step() advances frame.gameTime and lets bolts strike. Strikes are seen from
 * outside, as a chain's ball count falling, while a hit by the boss's bolt is seen as an event in
 * the scene's queue. Times are absolute, so tests set gameTime to 0 before creating the lightning.
 */
#include "chain/bonus/lightning.h"
#include "chain/bonus/one_lightning.h"
#include "tests/chain/launcher_scene.h"

namespace {

constexpr BallKind R = 0x01, G = 0x02, B = 0x04;

// Chains at rest (the launcher scene's level has no speeds).
class LightningTest : public LauncherScene {
 protected:
  // Either chain may be null; the lightning then finds nothing to strike there.
  CLightning* Bolts(CCoolChain* a, CCoolChain* b, int level) {
    auto* l = static_cast<CLightning*>(scene.CreateObject(3, kTypeLightning));
    l->Create(a, b, level);
    scene.Update(&frame, 0);  // filed: its clock starts with the next frame
    return l;
  }
  // Frames of 0.05 s until the clock reaches `until`, the strikes by chain slot in order.
  std::vector<int> RunUntil(float until, CCoolChain* a, CCoolChain* b) {
    std::vector<int> strikes;
    int ca = a ? a->BallCount() : 0, cb = b ? b->BallCount() : 0;
    while (frame.gameTime < until) {
      Step(0.05f);
      // Any drop since the last step counts as one strike, however many balls went, and the count
      // is stored again so the next drop is measured from it.
      if (a && a->BallCount() < ca) strikes.push_back(0), ca = a->BallCount();
      if (b && b->BallCount() < cb) strikes.push_back(1), cb = b->BallCount();
    }
    return strikes;
  }
};

TEST_F(LightningTest, BoltsAlternateBetweenTwoChainsInTheirWindowsAndTheObjectThenDies) {
  struct Row {
    int level;
    int bolts;
    float life;
  };
  // Both rows fit 0.2 s a bolt less 0.1: 4 * 0.2 - 0.1 is 0.7 and 10 * 0.2 - 0.1 is 1.9. Ten bolts
  // take five balls from each chain of twelve, so neither runs out.
  for (const Row& row : {Row{0, 4, 0.7f}, Row{3, 10, 1.9f}}) {
    SCOPED_TRACE(row.level);
    // Four colours in turn: no gap a bolt leaves closes on a run.
    std::vector<BallKind> kinds;
    for (int i = 0; i < 12; ++i) kinds.push_back(BallKind{1} << (i % 4));
    CCoolChain* a = ChainOf(kinds, 300.0f, 0);
    CCoolChain* b = ChainOf(kinds, 300.0f, 1);
    frame.gameTime = 0.0f;
    ObjectHandle<CLightning> l = MakeHandle(Bolts(a, b, row.level));
    sounds.clear();
    std::vector<int> expected;
    for (int i = 0; i < row.bolts; ++i) expected.push_back(i % 2);
    EXPECT_EQ(RunUntil(row.life - 0.02f, a, b), expected);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "LIGHTUPG0"), row.bolts);
    EXPECT_FALSE(l->IsDead());
    // The lightning's clock started a frame after gameTime was 0, so it is still short of its life
    // here. Two more steps take it past the end.
    Step(0.05f);
    Step(0.05f);
    // Expired() is asked first, so the arrow is not used on a handle whose object is already gone.
    EXPECT_TRUE(l.Expired() || l->IsDead());
    a->RemoveAllBalls();
    b->RemoveAllBalls();
    Step(0.05f);
  }
}

TEST_F(LightningTest, ABoltWithNothingToStrikeTriesAgainLaterInItsWindow) {
  CCoolChain* a = ChainOf({R, G, B});
  frame.gameTime = 0.0f;
  CLightning* l = Bolts(nullptr, nullptr, 0);
  Step(0.02f);  // the clock starts
  Step(0.02f);
  EXPECT_FALSE(l->BoltLine(0)->Simulation().emitting) << "no strike yet";
  EXPECT_EQ(a->BallCount(), 3);
  // The failed tries must not have used up the first bolt: given a chain while its window is open,
  // it takes exactly one ball in the next step.
  l->chainA = MakeHandle(a);
  Step(0.03f);
  EXPECT_EQ(a->BallCount(), 2);
}

TEST_F(LightningTest, AFrozenTargetBurstsItsRunAndADeletedChainIsPassedOver) {
  // The colours differ, so a match by colour would not take all three; being frozen is what makes
  // them one run.
  CCoolChain* a = ChainOf({R | kKindFrozen, G | kKindFrozen, R | kKindFrozen}, 300.0f, 0);
  CCoolChain* b = ChainOf({R, G, B}, 300.0f, 1);
  frame.gameTime = 0.0f;
  Bolts(a, b, 0);
  sounds.clear();
  Step(0.05f);  // the clock starts
  Step(0.05f);
  EXPECT_EQ(a->BallCount(), 0);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "FREEZE_CRASH"), 1);
  scene.SetChainSlot(1, nullptr);  // chain B deleted before its bolt
  // One second of steps, longer than the 0.7 s life at level 0, so the turns of the missing chain
  // all come up.
  for (int i = 0; i < 20; ++i) Step(0.05f);
  SUCCEED() << "no bolt reached the deleted chain";
}

TEST_F(LightningTest, TheBossBoltHitsALauncherWithinItsConeOnce) {
  struct Row {
    float x;
    bool hit;
  };
  // The bolt stands at x 400 and the launcher at y 533. An offset of 120 is still inside the cone,
  // 200 is outside.
  for (const Row& row : {Row{400, true}, Row{520, true}, Row{600, false}}) {
    SCOPED_TRACE(row.x);
    auto* bolt = static_cast<COneLightning*>(scene.CreateObject(13, kTypeOneLightning, 7));
    bolt->Init(400, 100, 0.0f);
    scene.Update(&frame, 0);
    EXPECT_FLOAT_EQ(bolt->posY, 364.0f);
    EXPECT_FLOAT_EQ(bolt->width, 52.0f);
    // The bolt takes its target from the frame record, so no launcher object is needed.
    frame.launcherX = row.x;
    frame.launcherY = 533;
    int events = 0;
    // The launcher stays in place for ten steps, so a bolt that reported every frame of contact
    // would give more than one event. The sender id must be the 7 given at creation.
    for (int i = 0; i < 10; ++i) {
      Step(0.05f);
      for (MessageRecord* m : scene.GetEvents()) {
        if (static_cast<uint32_t>(m->value) == COneLightning::kHitEvent) {
          ++events;
          EXPECT_EQ(m->senderId, 7);
        }
      }
    }
    EXPECT_EQ(events, row.hit ? 1 : 0);
  }
}

}  // namespace
