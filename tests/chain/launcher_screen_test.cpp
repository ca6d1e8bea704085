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

}  // namespace
