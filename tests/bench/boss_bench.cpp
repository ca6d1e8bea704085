// A boss frame: a snake of 60 balls with its head, tail pieces and its glowing picked ball,
// and three shots with their trails flying at the launcher, updated and drawn into the
// recording device with the sample data's pictures and effects. The scene is set up again
// every 90 frames (outside the timing), before the shots arrive.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_support.h"
#include "busy_level.h"
#include "chain/ball/ball.h"
#include "chain/boss/fire_ball.h"
#include "chain/cool_chain/cool_chain.h"
#include "engine/object_factory.h"
#include "level/gameplay.h"

namespace {

constexpr int kBalls = 60;
constexpr int kCycle = 90;

void Populate(SampleDataFrameBench& bench, CBezierPath& path) {
  std::vector<BallDesc> balls = StandingChain(kBalls, 200.0f, [](int i, BallDesc& d) { d.kind = BallKind{1} << (i % 5); });
  balls.back().kind = kKindBossHead;
  CCoolChain* chain = bench.StartSavedChain(path, 0, balls);
  CObjectManager& scene = *bench.scene;
  scene.Update(&bench.frame, 0);
  // Cruising, with one ball already glowing.
  chain->bossState = CCoolChain::kBossCruise;
  chain->bossCruise = 1000.0f;
  chain->bossDice = [] { return 7; };
  chain->PickBossBall();
  const int32_t colours[] = {0x02, 0x04, 0x40};
  for (int i = 0; i < 3; ++i) {
    auto* shot = static_cast<CFireBall*>(scene.CreateObject(13, kTypeFireBall));
    shot->Setup(200.0f + 200.0f * i, 120.0f, colours[i], i);
  }
}

void BM_BossFrame(benchmark::State& state) {
  SampleDataFrameBench bench(state);
  if (!bench.ready()) return;
  bench.player->levelKey = CLevelKey{1, 10, 1};
  if (!CGamePlay::GetCurrentLevelParams()->bossLevel) {
    state.SkipWithError("the campaign's level 1-10 is no boss level");
    return;
  }
  // A long winding track, so that the whole snake fits on it.
  CBezierPath path;
  path.Build(ZigZagPath(40, 50));
  bench.frame.launcherX = 400;
  bench.frame.launcherY = 533;
  bench.TimeFrames(state, kCycle, [&] { Populate(bench, path); });
  bench.CountObjects(state);
}
BENCHMARK(BM_BossFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
