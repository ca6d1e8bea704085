/*
 * Times two costs: submitting a frame of many sprites, and decoding the pictures of a packed data
 * file. The sprite benchmark feeds the shared texture manager generated pictures and a device
 * chosen by its argument, then fills a scene, updates it once and times repeated draws. The shared
 * manager has to be detached from the device before the local recorder or window goes away, so the
 * tear-down order at its end matters. The decoding benchmark walks the directory tree for picture
 * paths first, so that the timed part is reading and decoding alone.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <functional>
#include <string>
#include <vector>

#include "app/frame_info.h"
#include "data/packed_file.h"
#include "data/storage_stream.h"
#include "engine/drawed_object.h"
#include "engine/object_factory.h"
#include "engine/object_manager.h"
#include "engine/texture_manager.h"
#include "platform/image_codec.h"
#include "platform/recording_render_device.h"
#include "platform/sdl_window.h"

namespace {

// Builds an uncompressed 32-bit TGA in memory. The size is stored low byte first, so a width of 64
// is written as 64, 0, and descriptor 0x28 means eight alpha bits with the top row first.
std::vector<uint8_t> SolidTga(int width, int height, uint32_t argb)
{
    std::vector<uint8_t> out = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                static_cast<uint8_t>(width), static_cast<uint8_t>(width >> 8),
                                static_cast<uint8_t>(height), static_cast<uint8_t>(height >> 8), 32, 0x28};
    // Low byte first gives the blue, green, red, alpha order of TGA: 0xC00D0D0D is written as 0D
    // 0D 0D C0.
    for (int i = 0; i < width * height; ++i)
        for (int shift : {0, 8, 16, 24})
            out.push_back(static_cast<uint8_t>(argb >> shift));
    return out;
}

// 2,000 sprites over eight pictures drawn in one frame; arg 0 on the recording device (the
// engine's own cost plus recording), arg 1 on the OpenGL device with an offscreen window.
void BM_DrawTwoThousandSprites(benchmark::State& state)
{
    RecordingRenderDevice recorder;
    recorder.SetCallLogging(false);
    std::unique_ptr<SdlWindow> window;
    IRenderDevice* device = &recorder;
    if (state.range(0) == 1) {
        // The last argument 0 keeps a video driver already set in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowOptions options;
        options.titleUtf8 = "engine bench";
        options.vsync = false;
        std::string error;
        window = SdlWindow::Create(options, &error);
        if (!window) {
            state.SkipWithError(("no OpenGL: " + error).c_str());
            return;
        }
        device = &window->Device();
    }
    CTextureManager* textures = GetTextureManager();
    textures->SetDevice(device);
    textures->SetFileReader([](const std::string& name, std::vector<uint8_t>& bytes) {
        // The colour comes from the length of the name, so names of different lengths get
        // different greys: 13 characters give 0xC00D0D0D. The 0xC0 alpha keeps the sprites
        // translucent.
        bytes = SolidTga(64, 64, 0xC0000000u | static_cast<uint32_t>(name.size() * 0x10101));
        return true;
    });
    {
        // The inner block destroys the scene and its sprites before the textures are released
        // below.
        CObjectManager scene{std::string_view()};
        for (int i = 0; i < 2000; ++i) {
            // The layers run from 0 to 34, and neighbouring sprites differ in layer and in
            // picture.
            auto* sprite = static_cast<CDrawedObject*>(scene.CreateObject(i % 35, kTypeDrawedObject));
            sprite->Create("Graphics\\pic" + std::string(i % 8 + 1, 'x'), 32, 32, 0);
            sprite->SetPosition(static_cast<float>((i * 37) % 800), static_cast<float>((i * 53) % 600));
            sprite->rotation = static_cast<float>(i) * 0.01f;
        }
        FrameInfo frame;
        // One update outside the timing; the loop below repeats the draw alone, so the cost of
        // updating is not in the result.
        scene.Update(&frame, 0);
        for (auto _ : state) {
            // Without this the recorder would grow with every frame. On the OpenGL device it has
            // nothing to drop.
            recorder.ClearRecords();
            device->BeginScene();
            device->Clear(0xFF000000);
            benchmark::DoNotOptimize(scene.Draw());
            device->EndScene();
            device->Present();
        }
        state.SetItemsProcessed(state.iterations() * 2000);
    }
    // The pictures go while their device is still set. The manager outlives this function, so it
    // must not keep a pointer to the local recorder or window.
    textures->ReleaseAll();
    textures->SetDevice(nullptr);
    textures->SetFileReader({});
}
BENCHMARK(BM_DrawTwoThousandSprites)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Walks the tree depth first and appends to out, with paths joined by backslashes as ReadDataFile
// is given them.
void CollectPictures(const CFileSystemDir& dir, const std::string& prefix, std::vector<std::string>& out)
{
    for (const auto& [key, child] : dir.children) {
        const std::string path = prefix.empty() ? child->name : prefix + "\\" + child->name;
        if (child->kind == kDirStorage) {
            CollectPictures(*child, path, out);
            continue;
        }
        const size_t dot = path.rfind('.');
        // The last dot of the whole path is used. If just a folder name has one, the rest contains
        // a backslash and matches none of the extensions.
        const std::string ext = dot == std::string::npos ? "" : FoldElementName(path.substr(dot));
        if (ext == ".JPG" || ext == ".GIF" || ext == ".TGA" || ext == ".PNG" || ext == ".BMP")
            out.push_back(path);
    }
}

// Reads and decodes every picture of the sample data file.
void BM_DecodeSamplePictures(benchmark::State& state)
{
    const std::string path = std::string(ORMEL_GAME_DIR) + "/data.dat";
    std::string error;
    if (!std::filesystem::exists(path) || !OpenPackedDataFile(path, &error) || !PackedDataRoot()) {
        state.SkipWithError("no data.dat");
        return;
    }
    std::vector<std::string> pictures;
    CollectPictures(*PackedDataRoot(), "", pictures);
    size_t pixels = 0, decoded = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counters describe one pass over the pictures and not the sum
        // of all iterations.
        pixels = decoded = 0;
        for (const std::string& name : pictures) {
            std::vector<uint8_t> bytes;
            DecodedImage image;
            // The listed extensions all have three letters after the dot, so the last three
            // characters are the type without its dot, in the case the file uses.
            if (ReadDataFile(name, &bytes) && DecodeImage(bytes.data(), bytes.size(), image, name.substr(name.size() - 3)))
                pixels += image.argb.size(), ++decoded;
        }
    }
    state.counters["pictures"] = static_cast<double>(pictures.size());
    state.counters["decoded"] = static_cast<double>(decoded);
    state.counters["pixels"] = static_cast<double>(pixels);
}
BENCHMARK(BM_DecodeSamplePictures)->Unit(benchmark::kMillisecond);

}  // namespace
