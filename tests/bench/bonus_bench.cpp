// A frame of the level with its bonuses busy: two chains of 150 balls, three freezes spreading,
// a lava run racing back along one path and 100 coins and crystals falling with their trails,
// updated and drawn into the recording device with the sample data's pictures and effects.
// The scene is set up again every 90 frames (outside the timing), before the pick-ups are gone.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/frame_info.h"
#include "chain/ball/ball.h"
#include "chain/bezier_path.h"
#include "chain/bonus/coin.h"
#include "chain/bonus/crystal.h"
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

constexpr int kBalls = 150;
constexpr int kPickups = 100;
constexpr int kCycle = 90;

std::vector<CPathSegment> Serpentine(float top) {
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

std::vector<BallDesc> Chain() {
  std::vector<BallDesc> balls;
  for (int i = 0; i < kBalls; ++i) {
    BallDesc d;
    d.kind = i % 25 == 12 ? kKindFreeze : BallKind{1} << (i % 4);
    d.distance = 60.0f + 32.0f * i;
    d.segmentHead = i == 0;
    balls.push_back(d);
  }
  return balls;
}

// Chains, freezes, the lava run and the pick-ups, as at the start of a busy moment.
void Populate(CObjectManager& scene, CBezierPath* paths, FrameInfo& frame) {
  CPlayerInfo* player = GetPlayerInfo();
  for (int slot = 0; slot < 2; ++slot) {
    player->savedChains[slot] = Chain();
    ChainStartParams p;
    p.path = &paths[slot];
    p.slot = p.saveSlot = slot;
    p.ballCount = kBalls;
    scene.CreateCoolChain(p);
  }
  scene.Update(&frame, 0);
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
  player->levelKey = CLevelKey{11, 3, 0};
  CLevelParams& record = CGamePlay::Instance()->GetLevelParams(player->levelKey);
  for (DifficultyParams& d : record.difficulty) d.BEGIN_SPEED = d.NORMAL_SPEED = d.END_SPEED = 0;
  CBezierPath paths[2];
  paths[0].Build(Serpentine(40));
  paths[1].Build(Serpentine(300));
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
      scene->Update(&frame, 0);
      Populate(*scene, paths, frame);
      state.ResumeTiming();
    }
    frame.gameTime += 0.75f / 60.0f;
    scene->Update(&frame, 0);
    scene->Draw();
    device.ClearRecords();
  }
  state.counters["objects"] = static_cast<double>(scene->ObjectCount());
  scene->DeleteAllObjects();
  GetParticleManager()->SetOwner(nullptr);
  scene.reset();
  *player = saved;
  GetParticleManager()->ClearTemplatesForTests();
  GetTextureManager()->ReleaseAll();
  GetTextureManager()->SetDevice(nullptr);
}
BENCHMARK(BM_BusyBonusFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
