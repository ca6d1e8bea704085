/*
 * Drives the ball launcher through LauncherScene: a test makes a CTraveler with Launcher(), feeds
 * it mouse position, buttons and frame time through Input(), then reads its state, its ball, the
 * next colour and the player record. A press takes a ready launcher to flying; once the shot is
 * gone a new ball sits in the cradle, held until the button is released. Chains from ChainOf()
 * decide which colours may be drawn, and bonuses are armed by writing to the player record. The
 * scene, the record and the captured sounds last for a whole test, so loops that need a fresh
 * launcher call Drop() between rows.
 */
#include <cmath>

#include "tests/chain/launcher_scene.h"

namespace {

using LauncherTest = LauncherScene;

// A plain colour is a single bit and its index is that bit's position, so Y (0x08) is published as
// colour 3 in the last test.
constexpr BallKind R = 0x01, G = 0x02, B = 0x04, Y = 0x08;

// Clear of the chains (x 300.. along y 300): a shot from here hits nothing.
constexpr int kOpenX = 700;

// Ends a launcher between rows. Its ball, if it has one, is killed before it, and the zero-length
// update lets the scene act on both without moving time on. Afterwards a handle to the launcher
// reads null.
void Drop(CObjectManager& scene, FrameInfo& frame, CTraveler* t) {
  if (CBall* b = t->Ball()) b->Kill(0);
  t->Kill(0);
  scene.Update(&frame, 0);
}

TEST_F(LauncherTest, AHeldButtonFiresOnceAndTheNextBallWaitsForTheRelease) {
  ChainOf({R, G, B});
  CTraveler* t = Launcher(kOpenX);
  // A handle, because t->Ball() will return the replacement after the miss and could not tell
  // whether the first ball is gone.
  ObjectHandle<CBall> first = t->ball;
  Input(kOpenX, 300, true);
  EXPECT_EQ(t->state, CTraveler::kFlying);
  EXPECT_EQ(player->shots, 1);
  // Sixty updates with the button still down are enough for the shot to miss and be replaced. The
  // sound count staying at 1 shows that the replacement is not fired by the same press.
  for (int i = 0; i < 60; ++i) Input(kOpenX, 300, true);
  EXPECT_EQ(Count("BALL_SHOT"), 1);
  EXPECT_TRUE(first.Expired()) << "the missed ball is gone";
  ASSERT_NE(t->Ball(), nullptr);
  EXPECT_EQ(t->state, CTraveler::kHeld);
  EXPECT_FLOAT_EQ(t->Ball()->posY, 510.0f) << "the new ball waits in the cradle";
  Input(kOpenX, 300, false);
  EXPECT_EQ(t->state, CTraveler::kReady);
  Input(kOpenX, 300, true);
  EXPECT_EQ(Count("BALL_SHOT"), 2);
}

TEST_F(LauncherTest, TheFirstBallsColourComesFromTheEasyBlocksCountClampedToOneToSeven) {
  CLevelParams& record = CGamePlay::Instance()->GetLevelParams(kKey);
  // 0 and -3 clamp to 1, so only 0x01 can come; 9 clamps to 7, so the highest colour is 0x40; 2 is
  // used as it stands and allows 0x01 and 0x02.
  for (auto [count, most] : {std::pair{0, 0x01u}, std::pair{-3, 0x01u}, std::pair{9, 0x40u}, std::pair{2, 0x02u}}) {
    SCOPED_TRACE(count);
    record.difficulty[0].COLOR_BALL = count;
    record.difficulty[1].COLOR_BALL = 1;
    // The colour is drawn at random, so each count is tried on six new launchers.
    for (int i = 0; i < 6; ++i) {
      CTraveler* t = Launcher(kOpenX);
      // The first ball takes the drawn colour; no chains to draw the next one from.
      const BallKind first = t->Ball()->kind;
      // A value with one bit set has nothing in common with itself minus one: 0x40 & 0x3f is 0,
      // while 0x03 & 0x02 is not. Zero would pass that test too, hence the separate check.
      EXPECT_TRUE(first != 0 && (first & (first - 1)) == 0 && first <= most) << first;
      EXPECT_EQ(t->nextKind, 1u);
      Drop(scene, frame, t);
    }
  }
}

TEST_F(LauncherTest, AShotInTheVeryFirstUpdateLeavesFromTheLauncherNotTheScreenEdge) {
  CTraveler* t = Launcher(kOpenX);
  Input(kOpenX, 300, true);
  // The first call fires and this one places the flying ball. Its x is still 400 although the
  // mouse was at 700 all along.
  Input(kOpenX, 300, true);
  EXPECT_FLOAT_EQ(t->Ball()->posX, 400.0f) << "where it was made; later shots follow the mouse";
}

TEST_F(LauncherTest, PressesOverThePanelButtonsDoNotShoot) {
  struct Row {
    int x, y;
    bool shoots;
  };
  // The rows probe the edges of the blocked areas. At y 600 one covers x 75 to 185 inclusive, and
  // another starts at 675. At y 563 the same columns shoot, so the areas begin lower down the
  // screen.
  const Row rows[] = {{74, 600, true},  {75, 600, false},  {185, 600, false}, {186, 600, true},
                      {674, 600, true}, {675, 600, false}, {75, 563, true},   {185, 563, true},
                      {675, 563, true}, {799, 563, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.x << ", " << row.y);
    CTraveler* t = Launcher(row.x);
    Input(row.x, row.y, true);
    EXPECT_EQ(t->state == CTraveler::kFlying, row.shoots);
    Drop(scene, frame, t);
  }
}

TEST_F(LauncherTest, ARightPressSwapsOnceWhileReadyAndUnarmed) {
  ChainOf({R, G, B});
  CTraveler* t = Launcher(kOpenX);
  // Both colours are also in the chain, so the launcher has no reason to replace either and only a
  // swap can change them.
  t->Ball()->SetKind(R);
  t->nextKind = G;
  Input(kOpenX, 300, false, true);
  EXPECT_EQ(t->Ball()->kind, G);
  EXPECT_EQ(t->nextKind, R);
  Input(kOpenX, 300, false, true);
  EXPECT_EQ(t->Ball()->kind, G) << "held: once per press";
  Input(kOpenX, 300, false, false);
  Input(kOpenX, 300, false, true);
  EXPECT_EQ(t->Ball()->kind, R);
  EXPECT_EQ(Count("MOUSE_SWAP"), 2);

  // With the ball already R the kinds look the same after the swap, so only the sound count can
  // show that it happened.
  t->nextKind = R;
  Input(kOpenX, 300, false, false);
  Input(kOpenX, 300, false, true);
  EXPECT_EQ(Count("MOUSE_SWAP"), 3) << "also for equal colours";

  player->nextShotBonus = kBonusFire;
  Input(kOpenX, 300, false, false);
  Input(kOpenX, 300, false, true);
  EXPECT_EQ(t->Ball()->kind, kKindFire);
  EXPECT_EQ(Count("MOUSE_SWAP"), 3) << "not with a bonus armed";

  // Taking the bonus away leaves a fire ball with no bonus behind it. Fire has no colour index, so
  // anything but -1 means a plain colour was given back.
  player->nextShotBonus = 0;
  Input(kOpenX, 300, false, false);
  EXPECT_NE(ColorIndexOfKind(t->Ball()->kind), -1) << "the fire ball is recoloured once unarmed";
  // The left press launches the ball, so the right press in the next update meets a flying
  // launcher and must not add to the count.
  Input(kOpenX, 300, true, false);
  Input(kOpenX, 300, true, true);
  EXPECT_EQ(Count("MOUSE_SWAP"), 3) << "not in flight";
}

TEST_F(LauncherTest, ShotsRiseAtTheirSpeedWithTheirKinds) {
  struct Row {
    BonusId bonus;
    uint32_t timed;
    int crosshairLevel;
    float factor;
    BallKind kind;  // 0: a plain colour
    float rolling;
  };
  // The plain speed is 1000 units a second, and factor multiplies it. The crosshair doubles it and
  // adds 0.2 a level, but level 7 gives 2.6, the same as 2.0 + 3 * 0.2, so the gain stops there.
  // The rolling value is the ball's own speed field, which is separate from the flight speed.
  const Row rows[] = {
      {0, 0, 0, 1.0f, 0, 100.0f},
      {kBonusFire, 0, 0, 3.0f, kKindFire, 100.0f},
      {0, kBonusCrosshair, 0, 2.0f, 0, 100.0f},
      {0, kBonusCrosshair, 1, 2.2f, 0, 100.0f},
      {0, kBonusCrosshair, 2, 2.4f, 0, 100.0f},
      {0, kBonusCrosshair, 7, 2.6f, 0, 100.0f},
      {kBonusDestroy, 0, 0, 1.0f, kKindDestroy, 1000.0f},
      {kBonusLightning, 0, 0, 1.0f, kKindLightning, 100.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.bonus << " " << row.timed << " " << row.crosshairLevel);
    player->upgradeCrosshair = row.crosshairLevel;
    player->timedFlags = row.timed;
    player->nextShotBonus = row.bonus;
    CTraveler* t = Launcher(kOpenX);
    // An update with the button up lets the armed bonus reach the ball before the press fires it.
    Input(kOpenX, 300, false);
    Input(kOpenX, 300, true, false, 0.01f);
    ASSERT_EQ(t->state, CTraveler::kFlying);
    // The shot already moves in the update that fires it: 1000 * 0.01 is 10 units, or 30 for the
    // fire ball.
    EXPECT_NEAR(t->flightDistance, 10.0f * row.factor, 1e-3f);
    if (row.kind) {
      EXPECT_EQ(t->Ball()->kind, row.kind);
    }
    EXPECT_FLOAT_EQ(t->Ball()->speed, row.rolling);
    Input(kOpenX, 300, true, false, 0.01f);
    // The ball's position trails flightDistance by one update. After two steps the fire ball shows
    // only its first 30 units, at y 480.
    EXPECT_FLOAT_EQ(t->Ball()->posY, 510.0f - 10.0f * row.factor) << "placed before it moves on";
    EXPECT_EQ(t->Ball()->layer, 13);
    Drop(scene, frame, t);
  }
}

TEST_F(LauncherTest, AShotPast584IsRemovedAndAMissSpendsTheBonusButStopCrosshairAndLightning) {
  for (BonusId bonus : {0u, 1u, 2u, 8u, 16u, 32u, 64u, 128u, 256u}) {
    SCOPED_TRACE(bonus);
    player->nextShotBonus = bonus;
    CTraveler* t = Launcher(kOpenX);
    // Updates of zero length keep flightDistance exactly as the test writes it, so the limit can
    // be approached from both sides: 584 stays, 584.5 goes.
    Input(kOpenX, 300, true, false, 0.0f);
    ObjectHandle<CBall> shot = t->ball;
    t->flightDistance = 584.0f;
    Input(kOpenX, 300, true, false, 0.0f);
    EXPECT_EQ(t->state, CTraveler::kFlying) << "its lower edge is still on the screen";
    t->flightDistance = 584.5f;
    Input(kOpenX, 300, true, false, 0.0f);
    EXPECT_TRUE(shot.Expired());
    EXPECT_FLOAT_EQ(t->flightDistance, 0.0f);
    EXPECT_NE(t->Ball(), nullptr);
    EXPECT_EQ(t->state, CTraveler::kHeld);
    // These three ids survive a miss. Any other armed bonus goes back to 0 in the record, and the
    // row with none expects 0 either way.
    const bool kept = bonus == 1 || bonus == 2 || bonus == 32;
    EXPECT_EQ(player->nextShotBonus, kept ? bonus : 0u);
    Drop(scene, frame, t);
  }
}

TEST_F(LauncherTest, ANextShotBonusGivesTheBallItsKind) {
  struct Row {
    BonusId id;
    BallKind kind;  // 0: unchanged
  };
  const Row rows[] = {{64, 0x100},   {128, 0x8000}, {8, 0x800}, {32, 0x4000}, {16, 0x2000},
                      {256, 0xff},   {512, 0x100000}, {1, 0},   {2, 0},       {4, 0}};
  CTraveler* t = Launcher(kOpenX);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    // Going back to Y before each row keeps the kind set by the previous row from passing for this
    // one's, and gives the rows with kind 0 something to leave unchanged.
    t->Ball()->SetKind(Y);
    t->ApplyBonusKind(row.id);
    EXPECT_EQ(t->Ball()->kind, row.kind ? row.kind : Y);
  }
  // Through the record: applied once it changes.
  ChainOf({R});
  player->nextShotBonus = kBonusFreeze;
  Input(kOpenX, 300, false);
  EXPECT_EQ(t->Ball()->kind, kKindFreeze);
  EXPECT_EQ(t->appliedBonus, kBonusFreeze);
}

TEST_F(LauncherTest, ABonusBallsRidingEffectFollowsItAboveTheLauncherAndInFlight) {
  // The gold shot's glow starts in the chains' layer: the launcher lifts it over the balls.
  player->nextShotBonus = kBonusGoldShot;
  CTraveler* t = Launcher(kOpenX);
  Input(kOpenX, 300, false);
  ASSERT_EQ(t->Ball()->kind, kKindGoldShot);
  // One update at rest, one that fires and one in flight. In each the effect must sit at the
  // ball's position, one layer above the 13 that a shot ball has.
  for (bool left : {false, true, true}) {
    Input(kOpenX, 300, left);
    const CBall* b = t->Ball();
    const CParticleSystem* fuse = b->KindEffect();
    ASSERT_NE(fuse, nullptr);
    EXPECT_EQ(fuse->layer, 14);
    EXPECT_FLOAT_EQ(fuse->Simulation().OriginX(), b->posX);
    EXPECT_FLOAT_EQ(fuse->Simulation().OriginY(), b->posY);
  }
  EXPECT_EQ(t->state, CTraveler::kFlying);
  // Shows that the ball had really left the cradle, so the position checks above covered a moving
  // ball too.
  EXPECT_LT(t->Ball()->posY, 510.0f);
}

TEST_F(LauncherTest, ColoursThatLeftTheChainsAreReplacedAndEmptyChainsGiveColourZero) {
  CCoolChain* a = ChainOf({G, G});
  CCoolChain* b = ChainOf({B}, 600.0f, 1);
  CTraveler* t = Launcher(kOpenX);
  // Neither R nor Y is in a chain, so both the loaded ball and the next one must be replaced.
  t->Ball()->SetKind(R);
  t->nextKind = Y;
  Input(kOpenX, 300, false);
  EXPECT_TRUE(t->Ball()->kind == G || t->Ball()->kind == B) << t->Ball()->kind;
  EXPECT_TRUE(t->nextKind == G || t->nextKind == B) << t->nextKind;
  // The lists hold one colour index per ball, duplicates included: two G balls give {1, 1}. A
  // colour with more balls therefore has more entries to be drawn.
  EXPECT_EQ(t->colours[0], (std::vector<int>{1, 1}));
  EXPECT_EQ(t->colours[1], (std::vector<int>{2}));
  // The chains stay in their slots with no balls, which must count the same as having no chains:
  // colour 0, kind 1.
  a->RemoveAllBalls();
  b->RemoveAllBalls();
  Input(kOpenX, 300, false);
  EXPECT_EQ(t->Ball()->kind, 1u);
  EXPECT_EQ(t->nextKind, 1u);
}

TEST_F(LauncherTest, TheNextColourKeepsToTheFrontBallsAsTheChainNearsItsWell) {
  const std::vector<BallKind> kinds = {R, G, B, Y, 0x10, 0x20, 0x40, R, G, B};
  CTraveler* t = Launcher(kOpenX);
  EXPECT_EQ(t->ChooseNextColour(), 1u) << "no chains: colour 0";

  // Ten balls 32 apart with the rear one at 702 put the front one at 990, on a path of about 1000.
  CCoolChain* chain = ChainOf(kinds, 990.0f - 9 * 32.0f);
  EXPECT_NEAR(chain->FrontProgress(), 0.99f, 2e-3f);
  t->CollectChainColours();
  // The scripted numbers are used in order: the chain slot, then u, then the ball. The second runs
  // backwards, 32767 giving u 0 and 0 giving u 1. The third counts back from the front, so 3
  // further down picks kinds[6], 0x40.
  t->random = Script({0, 32767, 12345});
  EXPECT_EQ(t->ChooseNextColour(), B) << "u 0: only the front ball";
  t->random = Script({0, 16384, 12345});
  EXPECT_EQ(t->ChooseNextColour(), B) << "u 1/2: w 0.04, still the front ball";
  t->random = Script({1, 0, 3});
  EXPECT_EQ(t->ChooseNextColour(), 0x40u) << "u 1: every ball; slot 1 is empty, so slot 0";

  scene.SetChainSlot(0, nullptr);
  // The rear ball at -500 puts the front one at -212, still before the start of the path, so the
  // progress is 0.
  chain = ChainOf(kinds, -500.0f);
  EXPECT_FLOAT_EQ(chain->FrontProgress(), 0.0f);
  t->CollectChainColours();
  t->random = Script({0, 32767, 3});
  EXPECT_EQ(t->ChooseNextColour(), 0x40u) << "front at the start: uniform even at u 0";

  player->levelKey.goalKind = 3;
  // Here the list is indexed from the rear: 5 picks kinds[5], 0x20, where counting from the front
  // would have given 0x10.
  t->random = Script({0, 32767, 5});
  EXPECT_EQ(t->ChooseNextColour(), 0x20u) << "other goals: list [rand mod n]";
}

TEST_F(LauncherTest, OnAComboLevelTheColoursCycleOverTheFirstChainsColours) {
  player->levelKey.goalKind = 2;
  CTraveler* t = Launcher(kOpenX);
  ChainOf({Y, R, Y, B});
  ChainOf({G}, 600.0f, 1);
  // ChooseNextColour works on the lists this call fills. No Input() runs here, so it must be
  // called by hand after the chains change.
  t->CollectChainColours();
  t->colourCycle = 0;
  std::vector<BallKind> got;
  for (int i = 0; i < 4; ++i) got.push_back(t->ChooseNextColour());
  // {Y, R, Y, B} has three different colours, so the cycle is R, B, Y and then R again. The double
  // Y gives no extra turn, and G from slot 1 does not come up.
  EXPECT_EQ(got, (std::vector<BallKind>{R, B, Y, R})) << "slot 0's colours ascending, whichever chain";

  scene.SetChainSlot(0, nullptr);
  scene.SetChainSlot(1, nullptr);
  ChainOf({0x10, G, 0x10}, 300.0f, 1);
  t->CollectChainColours();
  t->colourCycle = 0;
  got.clear();
  for (int i = 0; i < 3; ++i) got.push_back(t->ChooseNextColour());
  EXPECT_EQ(got, (std::vector<BallKind>{G, 0x10, G})) << "slot 0 empty: slot 1's colours";
}

TEST_F(LauncherTest, FrontProgressWrapsAndCountsBeforeTheStartAsZero) {
  CCoolChain* chain = ChainOf({R});
  const float length = chain->PathLength();
  // Progress past the end wraps, 1.25 giving 0.25, but a whole number of lengths counts as the end
  // and not the start: 1.0 and 2.0 both give 1.
  for (auto [front, expected] : {std::pair{0.5f, 0.5f}, std::pair{-0.02f, 0.0f}, std::pair{1.0f, 1.0f},
                                 std::pair{1.25f, 0.25f}, std::pair{2.0f, 1.0f}}) {
    // The chain has one ball, so moving the last one moves the front.
    chain->last->distance = front * length;
    EXPECT_NEAR(chain->FrontProgress(), expected, 1e-5f) << front;
  }
  chain->RemoveAllBalls();
  EXPECT_FLOAT_EQ(chain->FrontProgress(), 0.0f);
}

TEST_F(LauncherTest, TheCradleFlapsThreeTimesEveryFourSecondsWithOneSoundEach) {
  // Two frame rates, because a slow phase stays on the same whole number for several updates and
  // must still give one sound per flap.
  for (float dt : {1.0f / 60.0f, 1.0f / 240.0f}) {
    SCOPED_TRACE(dt);
    CTraveler* t = Launcher(kOpenX);
    sounds.clear();
    // 7.5 seconds holds both flapping spells, from 0 s and from 4 s, and ends before a third would
    // begin at 8 s: 2 * 3 flaps make 6 sounds.
    const int updates = static_cast<int>(7.5f / dt);
    for (int i = 0; i < updates; ++i) {
      Input(kOpenX, 300, false, false, dt);
      const int whole = static_cast<int>(t->phase);
      // Each flap is 20 pictures of 64 pixels: phase 23.6 is whole 23, picture 3, offset 192. From
      // phase 60 the cradle rests on the first picture.
      EXPECT_FLOAT_EQ(t->sourceY, t->phase < 60.0f ? 64.0f * static_cast<float>(whole % 20) : 0.0f);
    }
    EXPECT_EQ(Count("VSMAH"), 6) << "whole phases 0, 20, 40 of two cycles";
    Drop(scene, frame, t);
  }
}

TEST_F(LauncherTest, TheLevelPublishesWhereTheLauncherIsAndItsBallsColour) {
  CTraveler* t = Launcher(kOpenX);
  Input(kOpenX, 300, false);
  FrameInfo published;
  // A special kind has no colour and publishes -1, except the universal ball, which publishes 0.
  for (auto [kind, colour] : {std::pair{Y, 3}, std::pair{kKindFire, -1}, std::pair{kKindUniversal, 0}}) {
    t->Ball()->SetKind(kind);
    PublishLauncher(published, t);
    EXPECT_EQ(published.ballColour, colour);
  }
  EXPECT_FLOAT_EQ(published.launcherX, static_cast<float>(kOpenX));
  EXPECT_FLOAT_EQ(published.launcherY, 533.0f);
  EXPECT_EQ(published.launcher.Get(), t);
  // The frame record outlives the launcher here, so its handle must read null once the launcher is
  // gone.
  Drop(scene, frame, t);
  EXPECT_EQ(published.launcher.Get(), nullptr) << "a checked handle";
}

}  // namespace
