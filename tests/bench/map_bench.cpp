// The world map's frame with every level reached: 120 signs, the coin and its effect, the
// landmarks, strips, sky, lakes, scene effects and panel, updated and drawn into the recording
// device through the application's frame, with the camera held scrolling at the right edge.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "app/application.h"
#include "level/gameplay.h"
#include "menus/map/map_mode.h"
#include "platform/clock.h"
#include "platform/recording_render_device.h"
#include "profile/player_info.h"
#include "profile/profile_manager.h"

namespace {

void BM_MapFrameEveryLevelReached(benchmark::State& state)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (chdir(ORMEL_GAME_DIR) != 0) {
        state.SkipWithError("no game folder");
        return;
    }
    CFixedStepClock clock{1.0 / 60.0};
    RecordingWindow window;
    CApplication app{&clock};
    window.recorder().SetCallLogging(false);
    app.SetFullscreenOverride(0);
    if (!app.Init(&window)) {
        state.SkipWithError("the application did not start");
        return;
    }
    *GetPlayerInfo() = CPlayerInfo();
    GetPlayerInfo()->levelKey = CGamePlay::Instance()->levelList.back();
    app.RequestStartMode(kModeMap);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            app.Frame();
            window.recorder().ClearRecords();
        }
    };
    frames(3);
    auto* map = dynamic_cast<CMapMode*>(app.CurrentMode());
    if (!map || map->Signs().empty()) {
        state.SkipWithError("the map did not open with its signs");
        return;
    }
    // Back to the left, then scrolling right for the whole run.
    app.SetMousePos(20, 300);
    frames(400);
    app.SetMousePos(790, 300);
    window.recorder().SetDrawRecording(false);
    for (auto _ : state)
        frames(1);
    state.SetLabel(std::to_string(map->Signs().size()) + " signs, " +
                   std::to_string(app.GetObjectManager()->ObjectCount()) + " objects");
}
BENCHMARK(BM_MapFrameEveryLevelReached)->Unit(benchmark::kMicrosecond);

}  // namespace
