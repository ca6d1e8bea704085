#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "app/application.h"
#include "app/base_mode.h"
#include "app/shell.h"
#include "engine/smooth_value.h"
#include "platform/clock.h"
#include "platform/recording_render_device.h"

namespace {

// A mode with nothing of its own: the scene holds the cursor alone.
class CEmptyMode : public CBaseMode {
public:
    explicit CEmptyMode(CObjectManager* scene) : CBaseMode(scene, nullptr) {}
    void Update(int* next, FrameInfo* frame) override { UpdateWithScene(next, frame, 0); }
};

}  // namespace

// The frame loop's own cost: one turn of the shell (focus check, events, one frame) over an empty
// scene, drawn into the recording device, so only the loop and the mode framework are measured.
static void BM_EmptyFrameLoopTurn(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    CFixedStepClock clock(1.0 / 60.0);
    RecordingWindow window;
    window.recorder().SetCallLogging(false);
    CApplication app(&clock);
    app.SetFullscreenOverride(0);
    // In place of the splash, whose logos would be the scene.
    app.InstallMode(kModeSplash, std::make_unique<CEmptyMode>(app.GetObjectManager()));
    if (!app.Init(&window)) {
        state.SkipWithError("the application did not start");
        return;
    }
    CGameShell shell(app, window, nullptr);
    for (auto _ : state) {
        shell.Turn();
        window.recorder().ClearRecords();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EmptyFrameLoopTurn);

// Stepping the smooth values of a busy scene: a few hundred gliding at once.
static void BM_SmoothValuesUpdateAll(benchmark::State& state)
{
    std::vector<CSmoothValue> values(static_cast<size_t>(state.range(0)));
    float time = 0.0f;
    for (auto _ : state) {
        for (CSmoothValue& v : values)
            v.SetTarget(v.value + 1.0f);
        time += 1.0f / 60.0f;
        CBaseSmoothValue::UpdateAll(time);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SmoothValuesUpdateAll)->Arg(500);
