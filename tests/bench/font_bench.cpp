#include <benchmark/benchmark.h>

#include <string>

#include "engine/font.h"
#include "engine/font_tables.h"
#include "platform/recording_render_device.h"

// A counter changes its text every frame: the table look-up, the kerning scan over every pair
// of the shipped face, the width for centring and the vertex array of one draw.
static void BM_FontCounterFrame(benchmark::State& state)
{
    LoadFontTables();  // from build/game/data.dat
    RecordingRenderDevice device;
    device.SetCallLogging(false);
    CFont font(nullptr);
    font.Create(100.0f, 100.0f, false, 0);
    font.device = &device;
    int counter = 0;
    for (auto _ : state) {
        font.SetText("Score: " + std::to_string(counter++ * 37));
        benchmark::DoNotOptimize(font.GetTextWidth());
        font.Render();
        device.ClearRecords();
    }
    state.counters["pairs"] = static_cast<double>(FontPairs.size());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FontCounterFrame);
