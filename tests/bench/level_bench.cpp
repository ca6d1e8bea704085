// Building the paths of every level of the sample campaign, and path lookups.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "chain/ase_shape_paths.h"
#include "data/packed_file.h"
#include "level/background_names.h"
#include "level/gameplay.h"

namespace {

// The segment lists of all 36 geometry files, read once from the built data file.
const std::vector<std::vector<CPathSegment>>& CampaignPaths() {
  // Filled on the first call and shared by both benchmarks. A failed opening is remembered too:
  // the list stays empty, and the callers take that as the reason to skip.
  static const std::vector<std::vector<CPathSegment>> paths = [] {
    std::vector<std::vector<CPathSegment>> all;
    std::string error;
    if (!OpenPackedDataFile(std::string(ORMEL_GAME_DIR) + "/data.dat", &error)) return all;
    CGamePlay g;
    for (int n = 1; n <= kBackgroundCount; ++n) {
      // r is a reference into g. The background number has to be in place before the geometry is
      // loaded, and the shapes are read back through the same reference afterwards.
      CLevelParams& r = g.GetLevelParams(CLevelKey{n, 1, 0});
      r.backgroundNumber = n;
      g.LoadLevelGeometry(CLevelKey{n, 1, 0});
      for (const CTextNode& shape : r.shapes) ReadAseShapePaths(shape, all);
    }
    return all;
  }();
  return paths;
}

void BM_BuildEveryLevelPath(benchmark::State& state) {
  const auto& paths = CampaignPaths();
  if (paths.empty()) {
    state.SkipWithError("no data.dat: build the content target first");
    return;
  }
  for (auto _ : state) {
    for (const auto& segments : paths) {
      // A new path for each segment list, so a build never starts from the state of the one
      // before.
      CBezierPath path;
      path.Build(segments);
      benchmark::DoNotOptimize(path.length);
    }
  }
  state.counters["paths"] = static_cast<double>(paths.size());
}
BENCHMARK(BM_BuildEveryLevelPath)->Unit(benchmark::kMillisecond);

void BM_PointAtLookups(benchmark::State& state) {
  const auto& paths = CampaignPaths();
  if (paths.empty()) {
    state.SkipWithError("no data.dat: build the content target first");
    return;
  }
  CBezierPath path;
  path.Build(paths.front());
  // Moves on by 1/977 of the length per lookup, so the lookups spread over the whole path instead
  // of repeating one distance.
  const float step = path.length / 977.0f;
  float d = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(path.PointAt(d));
    d += step;
    // Subtracting the length keeps the overshoot: with a length of 977 the step is 1, and 978
    // wraps to 1. The distance stays between 0 and the length.
    if (d > path.length) d -= path.length;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PointAtLookups);

}  // namespace
