// Three level scenes and the world map's, rendered as the scene renderer renders them (the
// game's classes on the headless OpenGL device, fixed seed and clock), against reference
// pictures. After a deliberate change of the scenes or their art, rewrite the references with
// ORMEL_UPDATE_SCENE_REFERENCES=1 and look at them before committing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/packed_file.h"
#include "platform/screenshot.h"
#include "platform/window.h"
#include "scene_stage.h"

namespace {

struct Difference {
    double meanChannel = 0;    // 0..255
    double farPixelShare = 0;  // pixels with a channel off by more than 48
};

Difference Compare(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    Difference d;
    size_t far = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        int worst = 0;
        for (int shift : {0, 8, 16}) {
            const int diff = std::abs(static_cast<int>((a[i] >> shift) & 255) - static_cast<int>((b[i] >> shift) & 255));
            d.meanChannel += diff;
            worst = std::max(worst, diff);
        }
        far += worst > 48;
    }
    d.meanChannel /= static_cast<double>(a.size() * 3);
    d.farPixelShare = static_cast<double>(far) / static_cast<double>(a.size());
    return d;
}

// Half size, 2 x 2 averages: small enough to keep in the repository, fine enough to compare.
std::vector<uint32_t> Half(const std::vector<uint32_t>& full)
{
    std::vector<uint32_t> half(400 * 300);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            uint32_t out = 0xFF000000u;
            for (int shift : {0, 8, 16}) {
                uint32_t sum = 0;
                for (int k = 0; k < 4; ++k)
                    sum += (full[static_cast<size_t>(2 * y + k / 2) * 800 + 2 * x + k % 2] >> shift) & 255;
                out |= ((sum + 2) / 4) << shift;
            }
            half[static_cast<size_t>(y) * 400 + x] = out;
        }
    return half;
}

TEST(SceneReference, LevelsAndMapMatchTheirPictures)
{
    const std::string data = std::string(ORMEL_GAME_DIR) + "/data.dat";
    if (!std::filesystem::exists(data))
        GTEST_SKIP() << "no " << data;
    std::string error;
    ASSERT_TRUE(OpenPackedDataFile(data, &error)) << error;
    WindowOptions options;
    options.titleUtf8 = "scene reference test";
    options.vsync = false;
    std::unique_ptr<IWindow> window = CreateGameWindow(options, &error);
    if (!window) {
        ClosePackedDataFile();
        GTEST_SKIP() << "no OpenGL: " << error;
    }
    const bool update = std::getenv("ORMEL_UPDATE_SCENE_REFERENCES") != nullptr;
    for (const char* name : {"Fon_02", "Fon_10", "Fon_Snake_03", "map"}) {
        SCOPED_TRACE(name);
        std::vector<uint32_t> pixels;
        {
            SceneStage stage(&window->Device(), 7);
            ASSERT_TRUE(stage.Build(name));
            stage.Run(3.0f);
            ASSERT_TRUE(stage.Capture(pixels));
        }
        pixels = Half(pixels);
        const std::string reference = std::string(ORMEL_SCENE_REFERENCES) + "/" + name + ".png";
        if (update) {
            ASSERT_TRUE(SavePng(reference, pixels, &error, 400, 300)) << error;
            continue;
        }
        std::vector<uint32_t> expected;
        int w = 0, h = 0;
        ASSERT_TRUE(LoadPng(reference, expected, w, h, &error)) << error;
        ASSERT_EQ(w * h, static_cast<int>(pixels.size()));
        const Difference d = Compare(pixels, expected);
        const std::string actual = std::string(ORMEL_SCENE_OUTPUT) + "/" + name + ".png";
        if (d.meanChannel > 3.0 || d.farPixelShare > 0.01)
            SavePng(actual, pixels, nullptr, 400, 300);
        EXPECT_LE(d.meanChannel, 3.0) << "see " << actual;
        EXPECT_LE(d.farPixelShare, 0.01) << "see " << actual;
    }
    ClosePackedDataFile();
}

}  // namespace
