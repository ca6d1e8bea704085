// A boss frame: a snake of 60 balls with its head, tail pieces and its glowing picked ball,
// and three shots with their trails flying at the launcher, updated and drawn into the
// recording device with the sample data's pictures and effects. The scene is set up again
// every 90 frames (outside the timing), before the shots arrive.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/frame_info.h"
#include "chain/ball/ball.h"
#include "chain/bezier_path.h"
#include "chain/boss/fire_ball.h"
#include "chain/cool_chain/cool_chain.h"
#include "data/packed_file.h"
#include "engine/object_factory.h"
#include "engine/object_manager.h"
#include "engine/texture_manager.h"
#include "level/gameplay.h"
#include "particles/particle_manager.h"
#include "platform/recording_render_device.h"
#include "profile/player_info.h"
#include "profile/profile_manager.h"

namespace {

constexpr int kBalls = 60;
constexpr int kCycle = 90;

// A long winding track, so that the whole snake fits on it.
std::vector<CPathSegment> Track() {
  std::vector<CPathSegment> segments;
  for (int i = 0; i < 8; ++i) {
    const float x0 = i % 2 ? 780.0f : 20.0f, x3 = i % 2 ? 20.0f : 780.0f;
    const float y0 = 40.0f + 50.0f * i, y3 = 40.0f + 50.0f * (i + 1);
    CPathSegment s;
    s.x0 = x0, s.y0 = y0, s.x3 = x3, s.y3 = y3;
    s.x1 = x0 + (x3 - x0) / 3, s.y1 = y0 + (y3 - y0) / 3;
    s.x2 = x0 + 2 * (x3 - x0) / 3, s.y2 = y0 + 2 * (y3 - y0) / 3;
    segments.push_back(s);
  }
  return segments;
}

void Populate(CObjectManager& scene, CBezierPath& path, FrameInfo& frame) {
  CPlayerInfo* player = GetPlayerInfo();
  std::vector<BallDesc> balls;
  for (int i = 0; i < kBalls; ++i) balls.push_back({BallKind{1} << (i % 5), 0, 200.0f + 32.0f * i, i == 0 ? 1 : 0, 0, 0, 0});
  balls.back().kind = kKindBossHead;
  player->savedChains[0] = balls;
  ChainStartParams p;
  p.path = &path;
  p.ballCount = kBalls;
  CCoolChain* chain = scene.CreateCoolChain(p);
  scene.Update(&frame, 0);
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
  std::string error;
  if (!OpenPackedDataFile(std::string(ORMEL_GAME_DIR) + "/data.dat", &error)) {
    state.SkipWithError("no data.dat: build the content target first");
    return;
  }
  RecordingRenderDevice device;
  device.SetCallLogging(false);
  device.SetDrawRecording(false);
  GetTextureManager()->SetDevice(&device);
  CPlayerInfo* player = GetPlayerInfo();
  const CPlayerInfo saved = *player;
  player->levelKey = CLevelKey{1, 10, 1};
  if (!CGamePlay::GetCurrentLevelParams()->bossLevel) {
    state.SkipWithError("the campaign's level 1-10 is no boss level");
    return;
  }
  CBezierPath path;
  path.Build(Track());
  FrameInfo frame;
  frame.launcherX = 400;
  frame.launcherY = 533;
  auto scene = std::make_unique<CObjectManager>(std::string_view{});
  GetParticleManager()->SetOwner(scene.get());
  int frames = 0;
  for (auto _ : state) {
    if (frames++ % kCycle == 0) {
      state.PauseTiming();
      scene->DeleteAllObjects();
      scene->DeleteCoolChains();
      scene->Update(&frame, 0);
      Populate(*scene, path, frame);
      state.ResumeTiming();
    }
    frame.gameTime += 0.75f / 60.0f;
    scene->Update(&frame, 0);
    scene->Draw();
    device.ClearRecords();
  }
  state.counters["objects"] = static_cast<double>(scene->ObjectCount());
  scene->DeleteCoolChains();
  scene->DeleteAllObjects();
  GetParticleManager()->SetOwner(nullptr);
  scene.reset();
  *player = saved;
  GetParticleManager()->ClearTemplatesForTests();
  GetTextureManager()->ReleaseAll();
  GetTextureManager()->SetDevice(nullptr);
}
BENCHMARK(BM_BossFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
