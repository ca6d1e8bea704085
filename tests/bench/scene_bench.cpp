// A level scene's frame: the update and the draw submission of the busiest sample scene
// (background, masked copy, shadow and every object of its scene file) on the recording device.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "data/packed_file.h"
#include "level/background_names.h"
#include "platform/recording_render_device.h"
#include "scene_stage.h"

namespace {

void BM_BusiestLevelSceneFrame(benchmark::State& state)
{
    std::string error;
    if (!OpenPackedDataFile(std::string(ORMEL_GAME_DIR) + "/data.dat", &error)) {
        state.SkipWithError("no data.dat: build the content target first");
        return;
    }
    RecordingRenderDevice device;
    device.SetCallLogging(false);
    // The scene with the most objects once it runs.
    std::string busiest;
    size_t most = 0;
    for (int b = 1; b <= kBackgroundCount; ++b) {
        SceneStage stage(&device, 1);
        stage.Build(BackgroundName(b));
        stage.Run(1.0f);
        if (stage.Scene().ObjectCount() > most) {
            most = stage.Scene().ObjectCount();
            busiest = BackgroundName(b);
        }
    }
    SceneStage stage(&device, 1);
    stage.Build(busiest);
    stage.Run(5.0f);
    // Draws are counted, not copied: the loop measures the scene's own work.
    device.SetDrawRecording(false);
    for (auto _ : state) {
        stage.Step(1.0f / 60.0f);
        stage.Draw();
    }
    state.SetLabel(busiest + ", " + std::to_string(stage.Scene().ObjectCount()) + " objects");
}
BENCHMARK(BM_BusiestLevelSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
