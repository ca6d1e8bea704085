// Renders a scene as the game draws it, headless (SDL's offscreen driver unless SDL_VIDEODRIVER
// says otherwise), into a PNG:
//   scenerender [--data FILE] [--seconds S] [--seed N] [--view X Y] NAME OUT.png
// NAME is a level background (Fon_07, Fon_Snake_02 or 1..36: picture, masked copy, shadow and the
// objects of its scene file), "mainmenu" or "map" (the modes' scene files alone, over black).
// The objects run S game seconds (default 5) before the picture is taken; --seed fixes the
// random swarms and effects (default 1); --view scrolls the map's layers.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "data/packed_file.h"
#include "platform/screenshot.h"
#include "platform/window.h"
#include "scene_stage.h"

namespace {

int Usage()
{
    std::fprintf(stderr,
                 "usage: scenerender [--data FILE] [--seconds S] [--seed N] [--view X Y] NAME OUT.png\n"
                 "  NAME: Fon_07, Fon_Snake_02, 1..36, mainmenu or map\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string data = "data.dat";
    float seconds = 5.0f, viewX = 0.0f, viewY = 0.0f;
    unsigned seed = 1;
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--data" && i + 1 < argc)
            data = argv[++i];
        else if (a == "--seconds" && i + 1 < argc)
            seconds = std::strtof(argv[++i], nullptr);
        else if (a == "--seed" && i + 1 < argc)
            seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        else if (a == "--view" && i + 2 < argc) {
            viewX = std::strtof(argv[++i], nullptr);
            viewY = std::strtof(argv[++i], nullptr);
        } else if (a.rfind("--", 0) == 0)
            return Usage();
        else
            rest.push_back(a);
    }
    if (rest.size() != 2 || !(seconds >= 0.0f) || seconds > 3600.0f)
        return Usage();
    const std::string name = SceneName(rest[0]);
    if (name.empty())
        return Usage();

    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string error;
    if (!OpenPackedDataFile(data, &error)) {
        std::fprintf(stderr, "scenerender: %s\n", error.c_str());
        return 1;
    }
    WindowOptions options;
    options.titleUtf8 = "scenerender";
    options.vsync = false;
    std::unique_ptr<IWindow> window = CreateGameWindow(options, &error);
    if (!window) {
        std::fprintf(stderr, "scenerender: no drawing device: %s\n", error.c_str());
        return 1;
    }
    std::vector<uint32_t> pixels;
    {
        SceneStage stage(&window->Device(), seed);
        stage.Build(name);
        stage.SetView(viewX, viewY);
        stage.Run(seconds);
        if (!stage.Capture(pixels)) {
            std::fprintf(stderr, "scenerender: the picture could not be read back\n");
            return 1;
        }
    }
    // Opaque, as a screenshot.
    for (uint32_t& p : pixels)
        p |= 0xFF000000u;
    if (!SavePng(rest[1], pixels, &error)) {
        std::fprintf(stderr, "scenerender: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
