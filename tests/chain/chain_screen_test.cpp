// The chains in the real game loop: rolling in on a campaign level, a scripted shot with its
// chain reaction, and a chain running into its well. Checked on the screen at the balls'
// computed positions.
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
#include "engine/object_factory.h"
#include "engine/object_manager.h"
#include "level/gameplay.h"
#include "particles/particle_manager.h"
#include "particles/particle_system.h"
#include "tests/chain/screen_colours.h"
#include "tests/support/chain_scene_mode.h"
#include "tests/support/harness.h"
#include "tests/support/test_env.h"

namespace {

// Runs the application itself in a window on a two-path level. The chain scene mode gives access
// to both chains, while sounds and points are recorded beside the picture.
class ChainScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.Start({"--windowed", "--mode", "2"})) << h.Error();
    scene = InstallChainScene(h);
    // The third function is left empty: shakes are not recorded here.
    SetChainFeedbackRecorder({[this](const std::string& key) { sounds.push_back(key); },
                              [this](float, float, int32_t points) { points_.push_back(points); },
                              {}});
    h.RunFrames(2);
    ASSERT_EQ(h.ModeIndex(), kModeLevel);
    ASSERT_NE(scene->Chain(0), nullptr) << "no two-path level in the campaign";
    ASSERT_NE(scene->Chain(1), nullptr);
  }
  // The recorder's functions point into this fixture and must not outlive it.
  void TearDown() override { SetChainFeedbackRecorder({}); }

  const DifficultyParams& Level() { return *CGamePlay::Instance()->GetLevelParams(scene->Level()).GetDifficultyParams(); }

  // Besides saving the screenshot it refreshes the pixels that ExpectBallsShown reads, so call it
  // right before that check; otherwise the balls are compared with an older frame.
  void Shot(const char* name) {
    std::vector<uint32_t> argb;
    ASSERT_TRUE(h.ReadPixels(argb));
    pixels = argb;
    EXPECT_TRUE(h.Screenshot(ChainShotPath(name)));
  }

  // Every plain ball of the chain well inside its path shows its colour where it was placed.
  void ExpectBallsShown(const CCoolChain& chain) {
    int checked = 0;
    for (const CBall* b = chain.first; b; b = b->next) {
      // Leaves out balls near the start of the path, within 90 of its end, or still more than 1
      // away from their place, where the picture need not show a whole ball at the computed
      // position.
      if (b->distance < 24 || b->distance > chain.PathLength() - 90 || b->remainingTravel > 1) continue;
      if (b->posX < 20 || b->posX > 780 || b->posY < 20 || b->posY > 580) continue;
      const int colour = b->GetColorIndex();
      // Kinds above 0x40 are not plain colours and have no single colour to compare.
      if (b->kind > 0x40) continue;
      const Rgb c = BallColourAt(pixels, *b);
      EXPECT_TRUE(LooksLike(c, colour)) << "ball of colour " << colour << " at (" << b->posX << ", " << b->posY
                                        << ") shows " << c.r << " " << c.g << " " << c.b;
      ++checked;
    }
    // With so many balls skipped, the loop could pass without looking at one; at least four must
    // have been compared.
    EXPECT_GT(checked, 3);
  }

  GameHarness h;
  ChainSceneMode* scene = nullptr;
  std::vector<std::string> sounds;
  std::vector<int32_t> points_;
  std::vector<uint32_t> pixels;
};

TEST_F(ChainScreenTest, TwoChainsRollInFastThenAtTheNormalSpeed) {
  // One sound for each of the two chains.
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "VIKAT"), 2);
  const DifficultyParams& level = Level();
  // Checks the premise first: the speed tests below mean nothing if this level's chains do not
  // come in clearly faster than they go on.
  ASSERT_GT(level.BEGIN_SPEED, level.NORMAL_SPEED * 1.5f) << "the campaign's chains come in fast";
  CCoolChain* chain = scene->Chain(0);
  h.RunFrames(40);
  // The limit is 1.3 against the 1.5 required above, which leaves room for a chain that has begun
  // to slow.
  EXPECT_GT(chain->first->speed, level.NORMAL_SPEED * 1.3f);
  ASSERT_TRUE(h.RunUntil([&](GameHarness&) { return chain->first->distance > 40; }, 3000));
  Shot("chain_roll_in.png");
  ExpectBallsShown(*scene->Chain(0));
  ExpectBallsShown(*scene->Chain(1));
  const float fon = static_cast<float>(level.FON_DISTANCE_FOR_NORMAL_SPEED);
  // Waits until the front is well past the distance at which the normal speed applies.
  ASSERT_TRUE(h.RunUntil([&](GameHarness&) { return chain->last->distance > fon + 150; }, 6000));
  // The speed varies along the path, so the expected value is asked for at the front's share of
  // the path length, with a quarter of the normal speed as tolerance.
  const float f = chain->last->distance / chain->PathLength();
  EXPECT_NEAR(chain->first->speed, chain->PathSpeedAt(f), level.NORMAL_SPEED * 0.25f);
}

TEST_F(ChainScreenTest, AScriptedShotBurstsAndTheClosingGapsBurstAgain) {
  CCoolChain* chain = scene->Chain(0);
  ASSERT_TRUE(h.RunUntil([&](GameHarness&) { return chain->first->distance > 60; }, 3000));
  std::vector<CBall*> balls;
  for (CBall* b = chain->first; b; b = b->next) balls.push_back(b);
  // Balls 1 to 12 are repainted below, which leaves ball 0 behind them and at least one in front.
  ASSERT_GE(balls.size(), 14u);
  // Rear to front: purple, then B Y Y R R G G R Y B, then purple.
  const BallKind kinds[] = {0x10, 0x04, 0x08, 0x08, 0x01, 0x01, 0x02, 0x02, 0x01, 0x08, 0x04, 0x10};
  // The purple ends keep the unpainted neighbours out of the groups. Balls 7 and 8 are the two
  // greens.
  for (int i = 0; i < 12; ++i) balls[1 + i]->SetKind(kinds[i]);
  h.RunFrames(1);

  CBall* hit = balls[7];
  const CVector2 t = chain->Path()->TangentAt(hit->distance).Normalized();
  auto* shot = static_cast<CBall*>(h.App().GetObjectManager()->CreateObject(13, kTypeBall));
  // The shot starts 14 ahead along the path and 24 to the side of the rear green, about 28 from
  // its centre. That is less than the 32 between touching balls, so it meets the green on its
  // front side.
  shot->Create(hit->posX + 14 * t.x - 24 * t.y, hit->posY + 14 * t.y + 24 * t.x, 0x02, nullptr);
  ASSERT_EQ(chain->InsertBall(shot, hit), 0);
  ASSERT_TRUE(h.RunUntil([&](GameHarness&) { return !points_.empty(); }, 120));
  EXPECT_EQ(points_[0], 300);
  h.RunFrames(3);
  Shot("chain_mid_burst.png");
  ExpectBallsShown(*chain);

  ASSERT_TRUE(h.RunUntil([&](GameHarness&) { return points_.size() >= 3; }, 900));
  // The third green bursts the greens for 300. The gap closes, two reds meet one for 600, then two
  // yellows meet one for 900. What meets last is one blue and one blue, too few to burst.
  EXPECT_EQ(points_, (std::vector<int32_t>{300, 600, 900}));
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "COMBO"), 1);
  const auto& systems = GetParticleManager()->Systems();
  const auto combo = std::find_if(systems.begin(), systems.end(),
                                  [](const CParticleSystem* s) { return s->Name() == "Particles//combo_3x.prs"; });
  ASSERT_NE(combo, systems.end());
  CParticleSystem* comboSystem = *combo;
  h.RunFrames(10);
  // The combo picture at the middle of the screen: what it adds over the scene, above the
  // lower chain.
  std::vector<uint32_t> below, shown;
  // The same scene is read without and with the combo effect, so that colours already in the
  // background do not count.
  ASSERT_TRUE(h.ReadPixelsWithout(*comboSystem, below, shown));
  pixels = shown;
  Shot("chain_combo.png");
  int golden = 0;
  for (int y = 262; y < 295; ++y)
    for (int x = 300; x < 500; ++x) {
      const Rgb a = PixelAt(below, x, y), b = PixelAt(shown, x, y);
      const int change = std::abs(b.r - a.r) + std::abs(b.g - a.g) + std::abs(b.b - a.b);
      // A pixel counts if the effect changed it by more than 90 over the three channels and it is
      // now warm: red over green over blue, with red more than 80 above blue.
      golden += change > 90 && b.r > b.g && b.g > b.b && b.r - b.b > 80;
    }
  EXPECT_GT(golden, 300) << "the combo picture";

  // The two blues have met: one segment, no burst.
  h.RunFrames(120);
  // Still three awards: the meeting of the two blues added none.
  EXPECT_EQ(points_.size(), 3u);
  Shot("chain_after_join.png");
  ExpectBallsShown(*chain);
  // The rear purple took no part in a burst, so its pointer is still good and leads to the two
  // blues.
  CBall* purple = balls[1];
  ASSERT_NE(purple->next, nullptr);
  EXPECT_EQ(purple->next->kind, 0x04u);
  EXPECT_EQ(purple->next->next->kind, 0x04u);
  // The second blue no longer heads a segment of its own, so the gap behind it has really closed.
  EXPECT_EQ(purple->next->next->segmentHead, 0);
}

TEST_F(ChainScreenTest, AChainLeftAloneRunsIntoItsWellAndIsEmptied) {
  // A high speed for the chains, so that the run to the well fits into the frame limit.
  h.App().GetObjectManager()->OverrideChainSpeeds(1600.0f);
  ASSERT_TRUE(h.RunUntil([&](GameHarness&) { return scene->Chain(1)->first == nullptr; }, 4000));
  // The wait ends as soon as the chain is empty; the event for an empty chain comes with a later
  // update.
  h.RunFrames(2);
  std::vector<std::pair<int, int>> events;
  for (const ChainSceneMode::Event& e : scene->Events()) {
    if (e.slot == 1) events.push_back({e.subKind, e.code});
  }
  // The front in the well, then the rear with the chain's slot, then nothing left.
  EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{1, 0}, {2, 1}, {0, 0}}));
  EXPECT_EQ(scene->Chain(1)->BallCount(), 0);
}

}  // namespace
