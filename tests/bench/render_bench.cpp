/*
 * Measures how fast the OpenGL device takes many small draws, with no scene or object code in
 * between. An offscreen window supplies the device, and one translucent texture and the blend
 * state are set once before the loop. Each frame then sets a world transform and submits six
 * vertices per sprite. The window owns the device, so the texture is released before the window
 * goes out of scope.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl_window.h"

namespace {

// 2000 textured, alpha-blended 32 x 32 sprites a frame, each its own draw from memory, as the
// sprites of a busy level are drawn; one iteration is one whole frame up to the present.
void BM_GlSpritesPerFrame(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions options;
    options.titleUtf8 = "render bench";
    // With vsync on, the present would wait for the display and hide the cost of the draws.
    options.vsync = false;
    std::string error;
    std::unique_ptr<SdlWindow> window = SdlWindow::Create(options, &error);
    if (!window) {
        state.SkipWithError(("no OpenGL: " + error).c_str());
        return;
    }
    IRenderDevice& device = window->Device();
    std::vector<uint32_t> pixels(64 * 64);
    // Every seventh texel is fully transparent and the others have alpha 0xC0, about 75 percent,
    // so blending has real work. As 64 leaves 1 when divided by 7, the holes shift a column per
    // row and form diagonals.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = (i % 7 == 0) ? 0x00000000u : 0xC0FF8040u;
    RenderTexture* texture = device.CreateTexture(64, 64, 1, pixels.data());
    // Bottom 600 and top 0 put the origin at the top left, with y growing downwards.
    device.SetTransform(TransformKind::Projection, Matrix4::OrthoOffCenter(0, 800, 600, 0, 0, 1));
    device.SetRenderState(RenderState::AlphaBlendEnable, 1);
    device.SetRenderState(RenderState::SrcBlend, static_cast<uint32_t>(BlendFactor::SrcAlpha));
    device.SetRenderState(RenderState::DestBlend, static_cast<uint32_t>(BlendFactor::InvSrcAlpha));
    device.SetTextureStageState(0, StageState::MagFilter, static_cast<uint32_t>(TextureFilter::Linear));
    device.SetTextureStageState(0, StageState::MinFilter, static_cast<uint32_t>(TextureFilter::Linear));
    device.SetTexture(0, texture);
    const int quads = static_cast<int>(state.range(0));

    for (auto _ : state) {
        device.BeginScene();
        device.Clear(0xFF000000);
        for (int q = 0; q < quads; ++q) {
            // Wrapping at 768 and 568 leaves room for 32 pixels inside 800 x 600. Sprite 21, for
            // instance, lands at 777 - 768 = 9 and 1113 - 568 = 545.
            const float x = static_cast<float>((q * 37) % 768), y = static_cast<float>((q * 53) % 568);
            // Each sprite moves its own world transform, as the game's objects do.
            device.SetTransform(TransformKind::World, Matrix4::Translation(x, y, 0));
            // Two triangles sharing a diagonal. The whole 64 x 64 texture is laid over 32 x 32
            // pixels, so filtering takes part.
            const RenderVertex v[6] = {{0, 0, 0, 0xFFFFFFFF, 0, 0},   {32, 0, 0, 0xFFFFFFFF, 1, 0},
                                       {32, 32, 0, 0xFFFFFFFF, 1, 1}, {0, 0, 0, 0xFFFFFFFF, 0, 0},
                                       {32, 32, 0, 0xFFFFFFFF, 1, 1}, {0, 32, 0, 0xFFFFFFFF, 0, 1}};
            device.DrawPrimitiveUP(PrimitiveType::TriangleList, 2, v);
        }
        device.EndScene();
        device.Present();
    }
    // kIsRate divides the number of iterations by the elapsed time, and an iteration is one frame.
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                             benchmark::Counter::kIsRate);
    device.ReleaseTexture(texture);
}
BENCHMARK(BM_GlSpritesPerFrame)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
