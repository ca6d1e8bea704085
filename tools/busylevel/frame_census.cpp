// Where the pixels of the busy level's frame go: plays the busiest two-path level (both chains
// full, their fronts in the warning) on the recording device, then rasterises one frame's draws
// again at pixel centres and lists them by texture and blend, largest first: the pixels each
// group covers, those whose texels can change the picture, and those a later opaque fragment
// hides (all of them, and those hidden by the level's mask).
//   busy-frame-census [--frames N]   (in the game folder, beside data.dat; N frames of play)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/application.h"
#include "busy_level.h"
#include "busy_level_play.h"
#include "pixel_census.h"
#include "platform/clock.h"
#include "platform/recording_render_device.h"

int main(int argc, char** argv)
{
    int frames = 120;
    if (argc == 3 && std::string(argv[1]) == "--frames") {
        frames = std::atoi(argv[2]);
    } else if (argc != 1) {
        std::fputs("Usage: busy-frame-census [--frames N]\n", stderr);
        return 2;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    CFixedStepClock clock{1.0 / 60.0};
    RecordingWindow window;
    window.recorder().SetCallLogging(false);
    CApplication app{&clock};
    app.SetFullscreenOverride(0);
    if (!app.Init(&window)) {
        std::fputs("busy-frame-census: the application did not start\n", stderr);
        return 1;
    }
    CLevelKey key{0, 0, 0};
    if (!LongestTwoPathLevel(&key) || !PlayBusyLevel(app, window.recorder(), key, 300.0f)) {
        std::fputs("busy-frame-census: the busy level did not reach play\n", stderr);
        return 1;
    }
    RunFrames(app, window.recorder(), frames);
    app.Frame();
    std::printf("level %d-%d after %d frames of play\n", key.world, key.level, frames);
    std::fputs(FormatPixelCensus(TakePixelCensus(window.recorder().draws())).c_str(), stdout);
    return 0;
}
