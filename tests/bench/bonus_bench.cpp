// A frame of the level with its bonuses busy: two chains of 150 balls, three freezes spreading,
// a lava run racing back along one path and 100 coins and crystals falling with their trails,
// updated and drawn into the recording device with the sample data's pictures and effects.
// The scene is set up again every 90 frames (outside the timing), before the pick-ups are gone.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_support.h"
#include "busy_level.h"
#include "chain/ball/ball.h"
#include "chain/bonus/coin.h"
#include "chain/bonus/crystal.h"
#include "chain/cool_chain/cool_chain.h"
#include "engine/object_factory.h"

namespace {

constexpr int kBalls = 150;
constexpr int kPickups = 100;
constexpr int kCycle = 90;

std::vector<BallDesc> Chain() {
  return StandingChain(kBalls, 60.0f, [](int i, BallDesc& d) {
    d.kind = i % 25 == 12 ? kKindFreeze : BallKind{1} << (i % 4);
  });
}

// Chains, freezes, the lava run and the pick-ups, as at the start of a busy moment.
void Populate(SampleDataFrameBench& bench, CBezierPath* paths) {
  CObjectManager& scene = *bench.scene;
  for (int slot = 0; slot < 2; ++slot) bench.StartSavedChain(paths[slot], slot, Chain());
  scene.Update(&bench.frame, 0);
  CCoolChain* a = scene.GetCoolChain(0);
  int freezes = 0;
  for (CBall* b = a->first; b && freezes < 3; b = b->next) {
    if (b->kind == kKindFreeze) {
      a->StartFreeze(b, 6);
      ++freezes;
    }
  }
  scene.GetCoolChain(1)->StartLavaRun();
  for (int i = 0; i < kPickups; ++i) {
    const float x = 40.0f + 7.2f * i, vx = static_cast<float>(i % 7) * 20.0f - 60.0f;
    if (i % 2) {
      static_cast<CCoin*>(scene.CreateObject(12, kTypeCoin))->Init(x, 150, vx, -300, 0);
    } else {
      static_cast<CCrystal*>(scene.CreateObject(12, i % 4 ? kTypeCrystal : kTypeSmallCrystal))->Init(x, 150, vx, -300, i % 7);
    }
  }
}

void BM_BusyBonusFrame(benchmark::State& state) {
  SampleDataFrameBench bench(state);
  if (!bench.ready()) return;
  bench.StandAtLevel(CLevelKey{11, 3, 0});
  CBezierPath paths[2];
  BuildTwoZigZagPaths(paths);
  bench.frame.launcherX = 400;
  bench.frame.launcherY = 533;
  bench.TimeFrames(state, kCycle, [&] { Populate(bench, paths); });
  bench.CountObjects(state);
}
BENCHMARK(BM_BusyBonusFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
