// A level at its busiest for the chains: two chains of 150 balls on long paths, a third of the
// balls carrying a bonus (its sparkles ride along) and every tenth a bonus ball with its own
// effect, updated and drawn every frame into the recording device. The pictures and effects
// are the sample data's.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_support.h"
#include "busy_level.h"
#include "chain/ball/ball.h"
#include "chain/cool_chain/cool_chain.h"

namespace {

constexpr int kBalls = 150;

std::vector<BallDesc> BusyChain() {
  const BallKind bonusKinds[] = {kKindPaint, kKindDestroy, 0x401, kKindFire, kKindStop};
  return StandingChain(kBalls, 60.0f, [&](int i, BallDesc& d) {
    d.kind = i % 10 == 9 ? bonusKinds[(i / 10) % 5] : BallKind{1} << (i % 4);
    d.carriedBonus = i % 3 == 0 && i % 10 != 9 ? kBonusFire : 0;
    d.paintColour = i % 7;
  });
}

void BM_TwoFullChainsUpdateAndDraw(benchmark::State& state) {
  SampleDataFrameBench bench(state);
  if (!bench.ready()) return;
  bench.StandAtLevel(CLevelKey{11, 3, 0});
  // Eight diagonal runs across the screen each, about 6400 pixels.
  CBezierPath paths[2];
  BuildTwoZigZagPaths(paths);
  for (int slot = 0; slot < 2; ++slot) bench.StartSavedChain(paths[slot], slot, BusyChain());
  for (int i = 0; i < 60; ++i) bench.Step();
  CObjectManager& scene = *bench.scene;
  if (scene.GetCoolChain(0)->BallCount() != kBalls || scene.GetCoolChain(1)->BallCount() != kBalls)
    state.SkipWithError("the chains lost balls");
  for (auto _ : state) bench.Step();
  bench.CountObjects(state);
}
BENCHMARK(BM_TwoFullChainsUpdateAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
