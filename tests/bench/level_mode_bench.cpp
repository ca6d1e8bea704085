// The level's frame at its busiest: the level mode in play on the campaign's busiest two-path
// level, both chains full and standing (the front near enough to its well for the warning),
// with the scene, panel, flask, launcher and effects, updated and drawn into the recording
// device through the application's frame.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>

#include "app/application.h"
#include "busy_level.h"
#include "busy_level_play.h"
#include "chain/cool_chain/cool_chain.h"
#include "level/gameplay.h"
#include "level/level_mode.h"
#include "platform/clock.h"
#include "platform/recording_render_device.h"

namespace {

struct LevelFrameRig {
    CFixedStepClock clock{1.0 / 60.0};
    RecordingWindow window;
    CApplication app{&clock};

    void Frames(int n) { RunFrames(app, window.recorder(), n); }
    // The level of the key entered with full standing chains, played past its start box.
    CLevelMode* Enter(const CLevelKey& key)
    {
        PlayBusyLevel(app, window.recorder(), key, 250.0f);
        return dynamic_cast<CLevelMode*>(app.CurrentMode());
    }
};

void BM_LevelFrameTwoFullChains(benchmark::State& state)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (chdir(ORMEL_GAME_DIR) != 0) {
        state.SkipWithError("no game folder");
        return;
    }
    LevelFrameRig rig;
    rig.window.recorder().SetCallLogging(false);
    rig.app.SetFullscreenOverride(0);
    if (!rig.app.Init(&rig.window)) {
        state.SkipWithError("the application did not start");
        return;
    }
    // The two-path flask level whose scene holds the most objects in play.
    CLevelKey busiest{0, 0, 0};
    size_t most = 0;
    for (const CLevelKey& key : CGamePlay::Instance()->levelList) {
        if (key.goalKind != 0)
            continue;
        CGamePlay::Instance()->LoadLevelGeometry(key);
        if (PathLengths(CGamePlay::Instance()->GetLevelParams(key)).size() != 2)
            continue;
        CLevelMode* level = rig.Enter(key);
        rig.Frames(30);
        const size_t objects = rig.app.GetObjectManager()->ObjectCount();
        if (level && level->State() == kLevelPlay && objects > most) {
            most = objects;
            busiest = key;
        }
    }
    CLevelMode* level = rig.Enter(busiest);
    rig.Frames(120);
    if (!level || level->State() != kLevelPlay) {
        state.SkipWithError("the level did not reach play");
        return;
    }
    CObjectManager* scene = rig.app.GetObjectManager();
    const int balls = (scene->GetCoolChain(0) ? scene->GetCoolChain(0)->BallCount() : 0) +
                      (scene->GetCoolChain(1) ? scene->GetCoolChain(1)->BallCount() : 0);
    rig.window.recorder().SetDrawRecording(false);
    for (auto _ : state)
        rig.Frames(1);
    state.SetLabel("level " + std::to_string(busiest.world) + "-" + std::to_string(busiest.level) + ", " +
                   std::to_string(balls) + " balls, " + std::to_string(scene->ObjectCount()) + " objects");
}
BENCHMARK(BM_LevelFrameTwoFullChains)->Unit(benchmark::kMicrosecond);

}  // namespace
