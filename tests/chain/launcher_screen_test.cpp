// The launcher in the real game loop, driven by a scripted mouse: a shot under a pair of its
// colour bursts a run of three; the launcher, its marker, the flying ball and the burst checked
// on the screen at their computed positions; a right click swaps the colours in the marker.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/application.h"
#include "chain/ball/ball.h"
#include "chain/cool_chain/chain_feedback.h"
#include "chain/cool_chain/cool_chain.h"
#include "chain/launcher/traveler.h"
#include "engine/object_handle.h"
#include "engine/random.h"
#include "particles/particle_manager.h"
#include "particles/particle_system.h"
#include "profile/player_info.h"
#include "profile/profile_manager.h"
#include "tests/chain/screen_colours.h"
#include "tests/support/harness.h"
#include "tests/support/launcher_scene_mode.h"

namespace {

// Low on the screen, inside the shooting zone, and clear of what the tests look at.
constexpr int kMouseY = 560;

// The marker's ball: the mean of four points 3 px around its centre, 10 px below the launcher.
Rgb MarkerColour(const std::vector<uint32_t>& argb, const CTraveler& t) {
  Rgb sum{0, 0, 0};
  for (auto [dx, dy] : {std::pair{3, 0}, std::pair{-3, 0}, std::pair{0, 3}, std::pair{0, -3}}) {
    const Rgb p = PixelAt(argb, t.posX - 1 + dx, t.posY + 10 + dy);
    sum.r += p.r, sum.g += p.g, sum.b += p.b;
  }
  return {sum.r / 4, sum.g / 4, sum.b / 4};
}

int Changed(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const Rgb p = PixelAt(a, x, y), q = PixelAt(b, x, y);
      n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60;
    }
  return n;
}

// Some pixel of the row between x0 and x1 turned a clear red.
bool RedAppears(const std::vector<uint32_t>& before, const std::vector<uint32_t>& after, int x0, int x1, int y) {
  const auto red = [](const Rgb& p) { return p.r >= 170 && p.r - std::max(p.g, p.b) >= 90; };
  for (int x = x0; x < x1; ++x)
    if (red(PixelAt(after, x, y)) && !red(PixelAt(before, x, y))) return true;
  return false;
}

class LauncherScreenTest : public ::testing::Test {
 protected:
  struct Pair {
    CBall* a = nullptr;
    CBall* b = nullptr;
    int colour = -1;
    float x = 0;
  };

  void SetUp() override {
    ASSERT_TRUE(h.Start({"--windowed", "--mode", "2"})) << h.Error();
    // After the start, which seeds from the clock: the chains roll out the same every run.
    SeedGameRand(7);
    scene = InstallLauncherScene(h);
    SetChainFeedbackRecorder({[this](const std::string& key) { sounds.push_back(key); },
                              [this](float, float, int32_t p) { points.push_back(p); }, {}});
    h.MoveMouse(400, kMouseY);
    h.RunFrames(2);
    ASSERT_EQ(h.ModeIndex(), kModeLevel);
    ASSERT_NE(scene->Chain(1), nullptr) << "no two-path level in the campaign";
    t = scene->Launcher();
    ASSERT_NE(t, nullptr);
  }
  void TearDown() override { SetChainFeedbackRecorder({}); }

  int Count(const std::string& key) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), key)); }

  // Two touching balls of one colour in the saved chain that a shot straight up from below
  // meets first, at a level stretch of the path.
  Pair FindPair() const {
    const CCoolChain* chain = scene->Chain(1);
    for (CBall* a = chain->first; a && a->next; a = a->next) {
      CBall* b = a->next;
      const int colour = a->GetColorIndex();
      if (a->kind > 0x10 || b->kind != a->kind) continue;
      if (a->distance < 40 || b->distance > chain->PathLength() - 150) continue;
      if (std::fabs(a->posY - b->posY) > 12 || a->posY > 460 || a->posY < 60) continue;
      const float x = (a->posX + b->posX) / 2;
      if (x < 60 || x > 740) continue;
      if (LowestAbove(x) == a || LowestAbove(x) == b) return {a, b, colour, x};
    }
    return {};
  }
  // The saved chain's ball of that kind, when a shot straight up from below meets it first.
  CBall* Reachable(BallKind kind) const {
    for (CBall* b = scene->Chain(1)->first; b; b = b->next) {
      if (b->kind == kind && b->posX > 60 && b->posX < 740 && b->posY > 60 && b->posY < 460 &&
          LowestAbove(b->posX) == b)
        return b;
    }
    return nullptr;
  }
  // The ball a shot rising at x meets first.
  CBall* LowestAbove(float x) const {
    CBall* lowest = nullptr;
    for (int slot : {0, 1}) {
      for (CBall* b = scene->Chain(slot)->first; b; b = b->next) {
        if (std::fabs(b->posX - x) < 40 && b->posY < 500 && (!lowest || b->posY > lowest->posY)) lowest = b;
      }
    }
    return lowest;
  }

  GameHarness h;
  LauncherSceneMode* scene = nullptr;
  CTraveler* t = nullptr;
  std::vector<std::string> sounds;
  std::vector<int32_t> points;
};

TEST_F(LauncherScreenTest, AShotUnderAPairOfItsColourBurstsARunOfThree) {
  Pair pair;
  ASSERT_TRUE(h.RunUntil([&](GameHarness&) { return (pair = FindPair()).a != nullptr; }, 600));
  // The launcher's ball takes the pair's colour; the marker another colour of the chains.
  t->Ball()->SetKind(ColourKind(pair.colour));
  t->nextKind = ColourKind((pair.colour + 1) % 4);
  h.MoveMouse(static_cast<int>(pair.x), kMouseY);
  h.RunFrames(1);
  pair = FindPair();
  ASSERT_NE(pair.a, nullptr);
  h.MoveMouse(static_cast<int>(pair.x), kMouseY);
  h.RunFrames(1);

  // The launcher with its ball and its marker.
  std::vector<uint32_t> below, shown;
  ASSERT_TRUE(h.ReadPixelsWithout(*t, below, shown));
  EXPECT_TRUE(h.Screenshot(ChainShotPath("launcher_ready.png")));
  EXPECT_FLOAT_EQ(t->posX, std::trunc(pair.x));
  EXPECT_FLOAT_EQ(t->posY, 533.0f);
  EXPECT_GT(Changed(below, shown, static_cast<int>(t->posX) - 100, 505, static_cast<int>(t->posX) + 100, 565), 2000)
      << "the winged cradle";
  const Rgb ball = BallColourAt(shown, *t->Ball());
  EXPECT_TRUE(LooksLike(ball, pair.colour)) << ball.r << " " << ball.g << " " << ball.b;
  EXPECT_FLOAT_EQ(t->Ball()->posY, 510.0f);
  const Rgb marker = MarkerColour(shown, *t);
  EXPECT_TRUE(LooksLike(marker, (pair.colour + 1) % 4)) << marker.r << " " << marker.g << " " << marker.b;

  // The shot in flight.
  const ObjectHandle<CBall> shot = t->ball;
  const ObjectHandle<CBall> a = MakeHandle(pair.a), b = MakeHandle(pair.b);
  h.Press(1);
  h.RunFrames(1);
  EXPECT_EQ(t->state, CTraveler::kFlying);
  EXPECT_EQ(Count("BALL_SHOT"), 1);
  ASSERT_TRUE(h.RunUntil([&](GameHarness&) { return shot->posY < 470; }, 60));
  std::vector<uint32_t> flying;
  ASSERT_TRUE(h.ReadPixels(flying));
  EXPECT_TRUE(h.Screenshot(ChainShotPath("launcher_shot.png")));
  const Rgb inFlight = BallColourAt(flying, *shot.Get());
  EXPECT_TRUE(LooksLike(inFlight, pair.colour)) << "at (" << shot->posX << ", " << shot->posY << ") " << inFlight.r
                                               << " " << inFlight.g << " " << inFlight.b;

  // It glides in beside the pair and the three burst.
  ASSERT_TRUE(h.RunUntil([&](GameHarness&) { return !points.empty(); }, 240));
  EXPECT_EQ(Count("BALL_CLICK_01"), 1);
  EXPECT_EQ(points.front(), 300) << "a run of three";
  EXPECT_TRUE(a.Expired() || a->IsDead());
  EXPECT_TRUE(b.Expired() || b->IsDead());
  const std::string explosion = "Particles\\explode" + std::to_string(pair.colour + 1) + ".prs";
  CParticleSystem* burst = nullptr;
  for (CParticleSystem* s : GetParticleManager()->Systems())
    if (s->Name() == explosion) burst = s;
  ASSERT_NE(burst, nullptr);
  const int bx = static_cast<int>(burst->Simulation().OriginX()), by = static_cast<int>(burst->Simulation().OriginY());
  EXPECT_LT(std::fabs(bx - pair.x), 48.0f);
  h.RunFrames(2);
  ASSERT_TRUE(h.ReadPixelsWithout(*burst, below, shown));
  EXPECT_TRUE(h.Screenshot(ChainShotPath("launcher_burst.png")));
  EXPECT_GT(Changed(below, shown, bx - 30, by - 30, bx + 30, by + 30), 150) << "the burst at (" << bx << ", " << by << ")";
  h.Release(1);
  h.RunFrames(1);
  EXPECT_EQ(t->state, CTraveler::kReady);
  EXPECT_EQ(Count("BALL_SHOT"), 1) << "one shot per press";
}

TEST_F(LauncherScreenTest, AShotIntoTheCrosshairBallShowsTheAimLine) {
  CBall* crosshair = nullptr;
  ASSERT_TRUE(h.RunUntil([&](GameHarness&) { return (crosshair = Reachable(kKindCrosshair)) != nullptr; }, 600));
  h.MoveMouse(static_cast<int>(crosshair->posX), kMouseY);
  h.RunFrames(1);
  h.Press(1);
  ASSERT_TRUE(h.RunUntil([&](GameHarness&) { return (GetPlayerInfo()->timedFlags & kBonusCrosshair) != 0; }, 120));
  EXPECT_EQ(Count("PRICELUPG0"), 1);
  h.Release(1);
  // Once the hit's sparkles are gone.
  const auto sparkling = [](GameHarness&) {
    for (const CParticleSystem* s : GetParticleManager()->Systems())
      if (s->Name() == "Particles\\BonusPricel_upg0.prs") return false;
    return true;
  };
  ASSERT_TRUE(h.RunUntil(sparkling, 900));
  EXPECT_TRUE(GetPlayerInfo()->timedFlags & kBonusCrosshair) << "for 30 s";
  // The line from the launcher's centre up to 54 px above the lowest ball over it.
  ASSERT_LT(t->aimHeight, 500.0f);
  std::vector<uint32_t> below, shown;
  ASSERT_TRUE(h.ReadPixelsWithout(*t, below, shown));
  EXPECT_TRUE(h.Screenshot(ChainShotPath("launcher_aim.png")));
  const int x = static_cast<int>(t->posX);
  const int top = std::max(static_cast<int>(t->aimHeight) - 54, 0) + 4;
  // Rows of the line's strip where its dots show, and of a strip beside it.
  int dotted = 0, beside = 0, red = 0;
  for (int y = top; y < 480; ++y) {
    dotted += Changed(below, shown, x - 5, y, x + 5, y + 1) > 0;
    beside += Changed(below, shown, x + 12, y, x + 22, y + 1) > 0;
    red += RedAppears(below, shown, x - 5, x + 5, y);
  }
  EXPECT_GT(dotted, (480 - top) / 4) << "dots along the line from " << top << " at " << x;
  EXPECT_LT(beside, 4) << "and nothing beside it";
  // Over this light scene too the dots read as clear red, not as a pale tint.
  EXPECT_GT(red, (480 - top) / 6);
}

TEST_F(LauncherScreenTest, ARightClickSwapsTheColoursAndTheMarkerShowsIt) {
  h.RunFrames(5);
  t->Ball()->SetKind(ColourKind(0));
  t->nextKind = ColourKind(2);
  h.MoveMouse(300, kMouseY);
  h.RunFrames(1);
  std::vector<uint32_t> argb;
  ASSERT_TRUE(h.ReadPixels(argb));
  EXPECT_TRUE(LooksLike(MarkerColour(argb, *t), 2));
  h.Press(2);
  h.RunFrames(1);
  h.Release(2);
  h.RunFrames(1);
  EXPECT_EQ(Count("MOUSE_SWAP"), 1);
  ASSERT_TRUE(h.ReadPixels(argb));
  EXPECT_TRUE(h.Screenshot(ChainShotPath("launcher_swapped.png")));
  const Rgb marker = MarkerColour(argb, *t);
  EXPECT_TRUE(LooksLike(marker, 0)) << marker.r << " " << marker.g << " " << marker.b;
  EXPECT_TRUE(LooksLike(BallColourAt(argb, *t->Ball()), 2));
}

// Shoots straight up at a ball and waits until the hit's sound plays; the screen just before
// the shot and `after` frames after the hit.
struct ShotScreens {
  std::vector<uint32_t> before, after;
  float x = 0, y = 0;
};

class BonusScreenTest : public LauncherScreenTest {
 protected:
  bool Shoot(CBall* target, int level, const std::string& sound, int after, ShotScreens& out, const std::string& shot) {
    out.x = target->posX;
    out.y = target->posY;
    h.MoveMouse(static_cast<int>(target->posX), kMouseY);
    h.RunFrames(1);
    if (!h.ReadPixels(out.before)) return false;
    const int heard = Count(sound);
    AllLevels(level);
    h.Press(1);
    const bool hit = h.RunUntil([&](GameHarness&) { return Count(sound) > heard; }, 120);
    h.Release(1);
    h.RunFrames(after);
    if (!h.ReadPixels(out.after)) return false;
    h.Screenshot(ChainShotPath(shot));
    return hit;
  }
  // A plain ball that a shot from below meets first, at least `gap` px across from x and clear of
  // the screen's edges.
  CBall* PlainAway(float x, float gap) const {
    for (int slot : {1, 0}) {
      for (CBall* b = scene->Chain(slot)->first; b; b = b->next) {
        if (b->kind < 0x80 && std::fabs(b->posX - x) > gap && b->posY > 150 && b->posY < 460 && b->posX > 160 &&
            b->posX < 640 && LowestAbove(b->posX) == b)
          return b;
      }
    }
    return nullptr;
  }
  // Near-white pixels the effect added within `half` px of the hit (the chains' own rolling
  // changes colours but adds no white).
  static int Brightened(const ShotScreens& s, int half) {
    int n = 0;
    for (int y = std::max(static_cast<int>(s.y) - half, 0); y < std::min(static_cast<int>(s.y) + half, 500); ++y)
      for (int x = std::max(static_cast<int>(s.x) - half, 0); x < std::min(static_cast<int>(s.x) + half, 800); ++x) {
        const Rgb p = PixelAt(s.before, x, y), q = PixelAt(s.after, x, y);
        n += (q.r + q.g + q.b > 690) && (p.r + p.g + p.b <= 690);
      }
    return n;
  }
  static int Around(const ShotScreens& s, int half) {
    const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
    return Changed(s.before, s.after, std::max(x - half, 0), std::max(y - half, 0), std::min(x + half, 800),
                   std::min(y + half, 500));
  }
  void AllLevels(int level) {
    for (int kind = 0; kind < CPlayerInfo::kUpgradeKinds; ++kind) GetPlayerInfo()->SetUpgradeLevel(kind, level);
  }
};

TEST_F(BonusScreenTest, TheFireBlastAtLevelThreeChangesMoreOfTheScreenThanAtZero) {
  CBall* fire = nullptr;
  ASSERT_TRUE(h.RunUntil([&](GameHarness&) { return (fire = Reachable(kKindFire)) != nullptr; }, 600));
  ShotScreens low, high;
  ASSERT_TRUE(Shoot(fire, 0, "FIREBUPG0", 3, low, "bonus_fire0.png"));
  // A second fire ball well away from the first blast, the whole blast on the screen.
  h.RunFrames(60);
  CBall* second = PlainAway(low.x, 150);
  ASSERT_NE(second, nullptr);
  second->SetKind(kKindFire);
  ASSERT_TRUE(Shoot(second, 3, "FIREBUPG3", 3, high, "bonus_fire3.png"));
  EXPECT_GT(Brightened(high, 200), Brightened(low, 200)) << "a wider blast, a bigger effect";
  EXPECT_GT(Brightened(low, 200), 300);
}

TEST_F(BonusScreenTest, AFreezeShotSpreadsIceThatHoldsItsNeighbours) {
  CBall* freeze = nullptr;
  ASSERT_TRUE(h.RunUntil([&](GameHarness&) { return (freeze = Reachable(kKindFreeze)) != nullptr; }, 600));
  const ObjectHandle<CBall> centre = MakeHandle(freeze);
  ShotScreens s;
  ASSERT_TRUE(Shoot(freeze, 0, "FREEZEBALL0", 60, s, "bonus_ice.png"));
  ASSERT_TRUE(centre.GetLiving()) << "the freeze ball stays as the centre of the ice";
  int frozen = 0;
  for (CBall* b = centre->previous; b && (b->kind & kKindFrozen); b = b->previous) ++frozen;
  for (CBall* b = centre->next; b && (b->kind & kKindFrozen); b = b->next) ++frozen;
  EXPECT_GE(frozen, 2);
  EXPECT_GT(Around(s, 80), 200) << "the ice shows";
}

TEST_F(BonusScreenTest, ALightningShotDropsBoltsOnBalls) {
  CBall* bolt = nullptr;
  ASSERT_TRUE(h.RunUntil([&](GameHarness&) { return (bolt = PlainAway(-1000, 0)) != nullptr; }, 600));
  bolt->SetKind(kKindLightning);
  const int before = scene->Chain(0)->BallCount() + scene->Chain(1)->BallCount();
  ShotScreens s;
  ASSERT_TRUE(Shoot(bolt, 0, "LIGHTUPG0", 20, s, "bonus_bolts.png")) << ::testing::PrintToString(sounds);
  int lines = 0;
  for (const CParticleSystem* p : GetParticleManager()->Systems())
    lines += p->Name() == "Particles\\BonusLightLine_upg0.prs" && p->Simulation().emitting;
  EXPECT_GE(lines, 2) << "bolts striking";
  int strikes = 0;
  for (const CParticleSystem* p : GetParticleManager()->Systems()) strikes += p->Name() == "Particles\\BonusLight_upg0.prs";
  EXPECT_GE(strikes, 1) << "a strike on a ball";
  EXPECT_LT(scene->Chain(0)->BallCount() + scene->Chain(1)->BallCount(), before);
  EXPECT_GT(Changed(s.before, s.after, 0, 0, 800, 500), 1000);
}

TEST_F(BonusScreenTest, TheArmedGoldShotShowsOnTheLauncherAndTurnsTheBallItHitsToGold) {
  CBall* target = nullptr;
  ASSERT_TRUE(h.RunUntil([&](GameHarness&) {
    target = FindPair().a;
    return target != nullptr;
  }, 600));
  GetPlayerInfo()->nextShotBonus = kBonusGoldShot;
  h.RunFrames(2);
  ASSERT_EQ(t->Ball()->kind, kKindGoldShot);
  std::vector<uint32_t> below, shown;
  ASSERT_TRUE(h.ReadPixelsWithout(*t->Ball(), below, shown));
  EXPECT_TRUE(h.Screenshot(ChainShotPath("bonus_gold_armed.png")));
  const Rgb gold = BallColourAt(shown, *t->Ball());
  EXPECT_GT(gold.r, gold.b + 40) << "a golden ball on the launcher";
  target = FindPair().a;
  ASSERT_NE(target, nullptr);
  const ObjectHandle<CBall> hit = MakeHandle(LowestAbove(target->posX));
  h.MoveMouse(static_cast<int>(hit->posX), kMouseY);
  h.RunFrames(1);
  h.Press(1);
  ASSERT_TRUE(h.RunUntil([&](GameHarness&) { return scene->Chain(1)->goldState.active || scene->Chain(0)->goldState.active; }, 120));
  h.Release(1);
  ASSERT_TRUE(hit.GetLiving());
  EXPECT_EQ(hit->kind, kKindGold);
  EXPECT_EQ(GetPlayerInfo()->nextShotBonus, 0u);
  h.RunFrames(10);
  EXPECT_TRUE(h.Screenshot(ChainShotPath("bonus_gold.png")));
}

}  // namespace
