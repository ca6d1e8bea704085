// A busy screen of effects: 20 systems of 500 live particles each, stepped and drawn every frame
// (scene update, then one indexed draw per system into the recording device).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/frame_info.h"
#include "bench_support.h"
#include "engine/object_manager.h"
#include "engine/texture_manager.h"
#include "particles/particle_data_file.h"
#include "particles/particle_manager.h"
#include "particles/particle_system.h"
#include "platform/recording_render_device.h"

namespace {

constexpr int kSystems = 20;

// At 2,000 particles a second the emitter reaches the 500 checked below in about a quarter of a
// second. The three affectors add their per-particle work to the step.
const char* kFullSystem =
    "<fx><Parameter texture=\"dot\" render=\"ADD\"/><Emiters>"
    "<e type=\"POINT\" spread=\"360\" particlePerSecond=\"2000\" duaration=\"10\">"
    "<PEP mask=\"1\"><size x=\"16\" y=\"16\"/><velocity min=\"5\" max=\"40\"/><weight min=\"1\" max=\"1\"/>"
    "<lifetime min=\"1000\" max=\"1000\"/><degsec min=\"-90\" max=\"90\"/>"
    "<begincolor><min r=\"1\" g=\"0.5\" a=\"1\"/><max r=\"1\" g=\"1\" b=\"1\" a=\"1\"/></begincolor>"
    "<endcolor><min a=\"0\"/><max a=\"0\"/></endcolor></PEP></e></Emiters>"
    "<Affectors><a type=\"GRAVITATOR\" force=\"10\" mask=\"1\"><direction x=\"0\" y=\"1\"/></a>"
    "<a type=\"FLASHER\" frequence=\"0.5\" amplitude=\"0.5\" mask=\"1\"/>"
    "<a type=\"SCALER\" min=\"100\" max=\"10\" mask=\"1\"/></Affectors></fx>";

// A 16 x 16 uncompressed 32-bit TGA, top row first. The resize fills just the new bytes with 255,
// which leaves the 18 header bytes alone and makes the pixels opaque white; the result is 18 +
// 1,024 bytes.
std::vector<uint8_t> WhiteDot()
{
    std::vector<uint8_t> tga(18, 0);
    tga[2] = 2;
    tga[12] = 16;
    tga[14] = 16;
    tga[16] = 32;
    tga[17] = 0x28;
    tga.resize(18 + 16 * 16 * 4, 255);
    return tga;
}

void BM_TwentyFullParticleSystems(benchmark::State& state)
{
    RecordingRenderDevice device;
    device.SetCallLogging(false);
    device.SetDrawRecording(false);
    GetTextureManager()->SetDevice(&device);
    // The name is ignored, so whatever texture the system asks for is the white dot.
    GetTextureManager()->SetFileReader([](const std::string&, std::vector<uint8_t>& bytes) {
        bytes = WhiteDot();
        return true;
    });
    SetParticleFileReader([](const std::string&, std::string& bytes) {
        bytes = kFullSystem;
        return true;
    });
    // Starts from an empty template cache, so the system is read through the reader just set.
    GetParticleManager()->ClearTemplatesForTests();
    {
        CObjectManager scene{std::string_view{}};
        GetParticleManager()->SetOwner(&scene);
        for (int i = 0; i < kSystems; ++i)
            GetParticleManager()->CreateParticleSystem("Particles\\bench.prs", 12, 40.0f * i, 300.0f);
        FrameInfo frame;
        auto step = [&] { StepFrame(scene, frame, device); };
        // Sixty untimed steps let the systems fill, so the loop measures a steady load.
        for (int i = 0; i < 60; ++i)
            step();
        int live = 0;
        for (CParticleSystem* s : GetParticleManager()->Systems())
            live += s->Simulation().LiveCount();
        // There is no return after the error: the timed loop then runs no iterations, and the
        // clean-up below still takes place.
        if (live != kSystems * 500)
            state.SkipWithError("the systems did not fill up");
        // A single extra draw to count. The comparison holds if the steps before it left no draws
        // in the recorder.
        scene.Draw();
        if (device.drawCount() != kSystems)
            state.SkipWithError("not one draw per system");
        device.ClearRecords();
        for (auto _ : state)
            step();
        // One iteration counts as 20 x 500 = 10,000 particles.
        state.SetItemsProcessed(state.iterations() * kSystems * 500);
        // The systems are deleted while the manager still has its owner, and the owner is cleared
        // before the scene is destroyed at the end of this block.
        scene.DeleteAllObjects();
        GetParticleManager()->SetOwner(nullptr);
    }
    // The cache points at the pictures released below.
    GetParticleManager()->ClearTemplatesForTests();
    // The pictures are released while the device is still set; both managers outlive the local
    // device.
    GetTextureManager()->ReleaseAll();
    GetTextureManager()->SetFileReader({});
    GetTextureManager()->SetDevice(nullptr);
    SetParticleFileReader({});
}
BENCHMARK(BM_TwentyFullParticleSystems)->Unit(benchmark::kMicrosecond);

}  // namespace
