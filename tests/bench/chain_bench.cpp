// A level at its busiest for the chains: two chains of 150 balls on long paths, a third of the
// balls carrying a bonus (its sparkles ride along) and every tenth a bonus ball with its own
// effect, updated and drawn every frame into the recording device. The pictures and effects
// are the sample data's.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/frame_info.h"
#include "chain/ball/ball.h"
#include "chain/bezier_path.h"
#include "chain/cool_chain/cool_chain.h"
#include "data/packed_file.h"
#include "engine/object_manager.h"
#include "engine/texture_manager.h"
#include "level/gameplay.h"
#include "particles/particle_manager.h"
#include "platform/recording_render_device.h"
#include "profile/player_info.h"
#include "profile/profile_manager.h"

namespace {

constexpr int kBalls = 150;

// Eight diagonal runs across the screen, about 6400 pixels.
std::vector<CPathSegment> ZigZag(float top) {
  std::vector<CPathSegment> segments;
  for (int i = 0; i < 8; ++i) {
    const float x0 = i % 2 ? 780.0f : 20.0f, x3 = i % 2 ? 20.0f : 780.0f;
    const float y0 = top + 30.0f * i, y3 = top + 30.0f * (i + 1);
    CPathSegment s;
    s.x0 = x0, s.y0 = y0, s.x3 = x3, s.y3 = y3;
    s.x1 = x0 + (x3 - x0) / 3, s.y1 = y0 + (y3 - y0) / 3;
    s.x2 = x0 + 2 * (x3 - x0) / 3, s.y2 = y0 + 2 * (y3 - y0) / 3;
    segments.push_back(s);
  }
  return segments;
}

std::vector<BallDesc> BusyChain() {
  const BallKind bonusKinds[] = {kKindPaint, kKindDestroy, 0x401, kKindFire, kKindStop};
  std::vector<BallDesc> balls;
  for (int i = 0; i < kBalls; ++i) {
    BallDesc d;
    d.kind = i % 10 == 9 ? bonusKinds[(i / 10) % 5] : BallKind{1} << (i % 4);
    d.carriedBonus = i % 3 == 0 && i % 10 != 9 ? kBonusFire : 0;
    d.distance = 60.0f + 32.0f * i;
    d.segmentHead = i == 0;
    d.paintColour = i % 7;
    balls.push_back(d);
  }
  return balls;
}

void BM_TwoFullChainsUpdateAndDraw(benchmark::State& state) {
  std::string error;
  if (!OpenPackedDataFile(std::string(ORMEL_GAME_DIR) + "/data.dat", &error)) {
    state.SkipWithError("no data.dat: build the content target first");
    return;
  }
  RecordingRenderDevice device;
  device.SetCallLogging(false);
  // Draws are checked and counted but not copied: the frame's own work is measured.
  device.SetDrawRecording(false);
  GetTextureManager()->SetDevice(&device);
  CPlayerInfo* player = GetPlayerInfo();
  const CPlayerInfo saved = *player;
  player->levelKey = CLevelKey{11, 3, 0};
  CLevelParams& record = CGamePlay::Instance()->GetLevelParams(player->levelKey);
  // Standing chains: the work of a frame without the chains running off their paths.
  for (DifficultyParams& d : record.difficulty) d.BEGIN_SPEED = d.NORMAL_SPEED = d.END_SPEED = 0;
  CBezierPath paths[2];
  paths[0].Build(ZigZag(40));
  paths[1].Build(ZigZag(300));
  {
    CObjectManager scene{std::string_view{}};
    GetParticleManager()->SetOwner(&scene);
    for (int slot = 0; slot < 2; ++slot) {
      player->savedChains[slot] = BusyChain();
      ChainStartParams p;
      p.path = &paths[slot];
      p.slot = slot;
      p.saveSlot = slot;
      p.ballCount = kBalls;
      scene.CreateCoolChain(p);
    }
    FrameInfo frame;
    auto step = [&] {
      frame.gameTime += 0.75f / 60.0f;
      scene.Update(&frame, 0);
      scene.Draw();
      device.ClearRecords();
    };
    for (int i = 0; i < 60; ++i) step();
    if (scene.GetCoolChain(0)->BallCount() != kBalls || scene.GetCoolChain(1)->BallCount() != kBalls)
      state.SkipWithError("the chains lost balls");
    for (auto _ : state) step();
    state.counters["objects"] = static_cast<double>(scene.ObjectCount());
    scene.DeleteAllObjects();
    GetParticleManager()->SetOwner(nullptr);
  }
  *player = saved;
  GetParticleManager()->ClearTemplatesForTests();
  GetTextureManager()->ReleaseAll();
  GetTextureManager()->SetDevice(nullptr);
}
BENCHMARK(BM_TwoFullChainsUpdateAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
