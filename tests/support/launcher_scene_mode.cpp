/*
 * Adds a launcher to the chain scene and supplies a prepared chain for slot 1. Enter creates the
 * launcher once the base scene is up, Update publishes it in the frame record before the base
 * update runs, and Leave drops the handle before the base scene goes. BonusChain lays out the
 * balls from distance zero or any other rear, and SavedChain shifts them to fit the path.
 */
#include "tests/support/launcher_scene_mode.h"

#include <algorithm>

#include "app/application.h"
#include "app/frame_info.h"
#include "chain/ball_kind.h"
#include "chain/launcher/traveler.h"
#include "engine/object_factory.h"
#include "engine/object_manager.h"
#include "level/difficulty_params.h"
#include "tests/support/harness.h"

LauncherSceneMode::LauncherSceneMode(CObjectManager* scene) : ChainSceneMode(scene) {}

std::vector<BallDesc> LauncherSceneMode::BonusChain(float rear) {
  struct Ball {
    BallKind kind;
    int32_t paintColour;
  };
  static const Ball kBalls[] = {
      {0x01, 0}, {0x01, 0}, {kKindFire, 0},      {0x02, 0}, {0x02, 0}, {kKindPaint, 2},     {0x04, 0},
      {0x04, 0}, {kKindStop, 0}, {0x08, 0},      {0x08, 0}, {kKindDestroy, 0}, {0x01, 0}, {0x02, 0},
      {kKindLightning, 0}, {0x04, 0}, {0x08, 0}, {kKindFreeze, 0}, {0x01, 0}, {0x01, 0}, {kKindBack, 0},
      {0x02, 0}, {0x04, 0}, {kKindCrosshair, 0}, {0x08, 0}, {kKindCoin, 0}, {0x02, 0}, {0x02, 0},
  };
  std::vector<BallDesc> chain;
  float d = rear;
  for (const Ball& b : kBalls) {
    // Only the rear ball, the first one added, gets 1 in the fourth field.
    chain.push_back({b.kind, 0, d, chain.empty() ? 1 : 0, b.paintColour, 0, 0});
    // Balls sit 32 apart: the 28 of them from rear 0 end at 864.
    d += 32.0f;
  }
  return chain;
}

std::vector<BallDesc> LauncherSceneMode::SavedChain(int slot, const CBezierPath& path,
                                                    const DifficultyParams& level) const {
  if (slot != 1) return {};
  std::vector<BallDesc> chain = BonusChain(0.0f);
  // Past the fast stretch of the path start, its front well before the well.
  const float span = 32.0f * static_cast<float>(chain.size());
  // The outer max keeps the upper bound from falling below 40, since std::clamp needs ordered
  // bounds. With a span of 896, a path of 2000 and a normal-speed distance of 200, the upper bound
  // is 804 and the rear 240; a path of 1100 gives -96, raised to 40, so the rear is 40.
  const float rear = std::clamp(static_cast<float>(level.FON_DISTANCE_FOR_NORMAL_SPEED) + 40.0f, 40.0f,
                                std::max(40.0f, path.length - span - 300.0f));
  for (BallDesc& b : chain) b.distance += rear;
  return chain;
}

bool LauncherSceneMode::Enter() {
  if (!ChainSceneMode::Enter()) return false;
  // The cast is unchecked and relies on kTypeTraveler yielding a CTraveler.
  auto* launcher = static_cast<CTraveler*>(m_objectManager->CreateObject(CTraveler::kLayer, kTypeTraveler));
  launcher->Init();
  m_launcher = MakeHandle(launcher);
  return true;
}

bool LauncherSceneMode::Leave() {
  m_launcher.Reset();
  return ChainSceneMode::Leave();
}

void LauncherSceneMode::Update(int* next, FrameInfo* frame) {
  PublishLauncher(*frame, Launcher());
  frame->frozen = 0;
  ChainSceneMode::Update(next, frame);
}

LauncherSceneMode* InstallLauncherScene(GameHarness& harness) {
  auto mode = std::make_unique<LauncherSceneMode>(harness.App().GetObjectManager());
  // Taken before the move, after which mode no longer holds the scene. The caller gets a pointer
  // to use, not to delete.
  LauncherSceneMode* scene = mode.get();
  harness.App().InstallMode(kModeLevel, std::move(mode));
  return scene;
}
