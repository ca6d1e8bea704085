// The launcher's collision test in one frame of flight: a scan of every ball in the chains'
// layers, with nothing touched (the usual frame, and the one that reads every ball).
#include <benchmark/benchmark.h>

#include <string_view>

#include "app/frame_info.h"
#include "chain/ball/ball.h"
#include "chain/launcher/traveler.h"
#include "engine/object_factory.h"
#include "engine/object_manager.h"

namespace {

void BM_CheckCollisionsOverThreeHundredBalls(benchmark::State& state) {
  CObjectManager scene{std::string_view{}};
  // 300 balls over layers 6..11, spread over the play field above the launcher's row.
  for (int i = 0; i < 300; ++i) {
    auto* b = static_cast<CBall*>(scene.CreateObject(6 + i % 6, kTypeBall));
    b->Create(20.0f + static_cast<float>((i * 37) % 760), 40.0f + static_cast<float>((i * 53) % 420), 1u << (i % 7),
              nullptr);
    b->hittable = 1;
  }
  auto* t = static_cast<CTraveler*>(scene.CreateObject(CTraveler::kLayer, kTypeTraveler));
  auto* shot = static_cast<CBall*>(scene.CreateObject(CTraveler::kFlightLayer, kTypeBall));
  shot->Create(400.0f, 500.0f, 1, nullptr);
  t->ball = MakeHandle(shot);
  FrameInfo frame;
  scene.Update(&frame, 0);
  for (auto _ : state) {
    t->previousBallY = 510.0f;
    benchmark::DoNotOptimize(t->CheckCollisions());
  }
  state.counters["balls"] = 300;
}
BENCHMARK(BM_CheckCollisionsOverThreeHundredBalls);

}  // namespace
