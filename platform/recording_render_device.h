#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/render_device.h"
#include "platform/render_state_block.h"
#include "platform/window.h"

// A drawing device for tests: draws nothing, remembers everything. It keeps the same states,
// defaults, device-status rules and Reset rule as the OpenGL device, so code that is right here
// is right there.

// One draw with the state that was in effect.
struct RecordedDraw {
    enum class Source { Memory, Indexed };
    Source source = Source::Memory;
    PrimitiveType type = PrimitiveType::TriangleList;
    int primitiveCount = 0;
    // The vertices as given (memory draws), or the triangle list the indices pick (indexed draws).
    std::vector<RenderVertex> vertices;
    // Indexed draws only.
    std::vector<uint16_t> indices;
    int minVertex = 0;
    int vertexCount = 0;
    int startIndex = 0;
    const RenderTexture* textures[kStageCount] = {};
    RenderStateBlock state;

    const RenderTexture* texture(int stage = 0) const { return textures[stage]; }
    uint32_t Get(RenderState s) const { return state.Get(s); }
    uint32_t Get(int stage, StageState s) const { return state.Get(stage, s); }
};

class RecordingRenderDevice : public IRenderDevice {
public:
    // Things a test can make fail.
    struct Failures {
        bool createTexture = false;
        bool createVertexBuffer = false;
        bool createIndexBuffer = false;
        bool lockVertexBuffer = false;
        bool lockIndexBuffer = false;
        bool draw = false;
        bool reset = false;  // Reset refuses even when it could succeed
    };

    RecordingRenderDevice();
    ~RecordingRenderDevice() override;

    // --- what was recorded ---
    const std::vector<RecordedDraw>& draws() const { return m_draws; }
    // Human-readable log of every call, e.g. "SetRenderState SrcBlend 4", "SetTexture 0 #3",
    // "DrawPrimitiveUP TriangleList 2", "Clear ff0000ff".
    const std::vector<std::string>& calls() const { return m_calls; }
    void ClearRecords();
    // Keep the textual call log (on by default; long runs may switch it off).
    void SetCallLogging(bool on) { m_logCalls = on; }
    // Keep a copy of every draw (on by default). Off, draws are still checked and counted, so
    // that a benchmark measures the game's work and not the copying.
    void SetDrawRecording(bool on) { m_recordDraws = on; }
    int drawCount() const { return m_drawCount; }
    int presentCount() const { return m_presents; }
    int clearCount() const { return m_clears; }
    uint32_t lastClearColour() const { return m_lastClear; }
    int resetCount() const { return m_resets; }
    int beginSceneCount() const { return m_beginScenes; }
    int endSceneCount() const { return m_endScenes; }
    bool inScene() const { return m_inScene; }
    const RenderStateBlock& state() const { return m_state; }
    const RenderTexture* boundTexture(int stage) const;

    int liveTextureCount() const { return m_liveTextures; }
    int liveVertexBufferCount() const { return m_liveVertexBuffers; }
    int liveIndexBufferCount() const { return m_liveIndexBuffers; }
    // The pixels a texture was made with (all its levels); its serial number (1, 2, ...).
    static const std::vector<uint32_t>& TexturePixels(const RenderTexture* texture);
    static int TextureSerial(const RenderTexture* texture);
    // What a remakable texture's remake gives now; false for other textures. Its pixels stay
    // kept here: DropTextureStorage only counts.
    static bool RemakePixels(const RenderTexture* texture, std::vector<uint32_t>& argb);
    int storageDropCount() const { return m_storageDrops; }

    // --- device-status simulation ---
    void SimulateLoss() { m_status = DeviceStatus::Lost; }
    // The lost device can be reset again.
    void SimulateRestore() { m_status = DeviceStatus::NotReset; }
    // A display-mode change (what the window's full-screen switch does to the GL device).
    void SimulateModeChange()
    {
        if (m_status == DeviceStatus::Ok)
            m_status = DeviceStatus::NotReset;
    }
    Failures& failures() { return m_failures; }

    // --- IRenderDevice ---
    DeviceStatus TestCooperativeLevel() override { return m_status; }
    bool Reset() override;
    bool BeginScene() override;
    void EndScene() override;
    void Clear(uint32_t argb) override;
    void Present() override;
    bool ReadPixels(std::vector<uint32_t>& argb) override;
    RenderTexture* CreateTexture(int width, int height, int levels, const uint32_t* argb) override;
    RenderTexture* CreateRemakableTexture(int width, int height, int levels, const uint32_t* argb,
                                          TextureRemake remake) override;
    void DropTextureStorage(RenderTexture* texture) override;
    void ReleaseTexture(RenderTexture* texture) override;
    void SetRenderState(RenderState state, uint32_t value) override;
    uint32_t GetRenderState(RenderState state) const override;
    void SetTextureStageState(int stage, StageState state, uint32_t value) override;
    uint32_t GetTextureStageState(int stage, StageState state) const override;
    void SetTexture(int stage, RenderTexture* texture) override;
    void SetTransform(TransformKind kind, const Matrix4& matrix) override;
    Matrix4 GetTransform(TransformKind kind) const override;
    void SetTextureTransform(int stage, const Matrix4& matrix) override;
    Matrix4 GetTextureTransform(int stage) const override;
    bool DrawPrimitiveUP(PrimitiveType type, int primitiveCount, const RenderVertex* vertices) override;
    RenderVertexBuffer* CreateVertexBuffer(int vertexCount) override;
    RenderVertex* LockVertexBuffer(RenderVertexBuffer* buffer) override;
    void UnlockVertexBuffer(RenderVertexBuffer* buffer) override;
    void ReleaseVertexBuffer(RenderVertexBuffer* buffer) override;
    RenderIndexBuffer* CreateIndexBuffer(int indexCount) override;
    uint16_t* LockIndexBuffer(RenderIndexBuffer* buffer) override;
    void UnlockIndexBuffer(RenderIndexBuffer* buffer) override;
    void ReleaseIndexBuffer(RenderIndexBuffer* buffer) override;
    bool DrawIndexed(RenderVertexBuffer* vertices, RenderIndexBuffer* indices, int minVertex,
                     int vertexCount, int startIndex, int primitiveCount) override;

private:
    void Log(const char* text);
    // The text is only made while the log is kept: long runs switch it off to stay cheap.
    template <typename MakeText>
    void Log(MakeText makeText)
    {
        if (m_logCalls)
            m_calls.push_back(makeText());
    }
    bool Drawing() const { return m_status == DeviceStatus::Ok; }
    void FillDrawState(RecordedDraw& draw) const;

    RenderStateBlock m_state;
    RenderTexture* m_bound[kStageCount] = {};
    DeviceStatus m_status = DeviceStatus::Ok;
    Failures m_failures;
    std::vector<RecordedDraw> m_draws;
    std::vector<std::string> m_calls;
    bool m_logCalls = true;
    bool m_recordDraws = true;
    int m_drawCount = 0;
    bool m_inScene = false;
    int m_presents = 0;
    int m_clears = 0;
    int m_resets = 0;
    int m_beginScenes = 0;
    int m_endScenes = 0;
    uint32_t m_lastClear = 0;
    int m_liveTextures = 0;
    int m_storageDrops = 0;
    int m_liveVertexBuffers = 0;
    int m_liveIndexBuffers = 0;
    int m_nextSerial = 1;
};

// A window for tests and the headless harness: no display, a recording device, events pushed by
// hand, and the full-screen switch and placement remembered.
class RecordingWindow : public IWindow {
public:
    RecordingWindow() = default;

    RecordingRenderDevice& recorder() { return m_device; }
    void PushEvent(const WindowEvent& event) { m_events.push_back(event); }
    void SetFocus(bool focus) { m_focus = focus; }
    int x() const { return m_x; }
    int y() const { return m_y; }
    int raiseCount() const { return m_raises; }
    const std::string& title() const { return m_title; }

    IRenderDevice& Device() override { return m_device; }
    bool PollEvent(WindowEvent& event) override;
    bool HasFocus() const override { return m_focus; }
    void SetTitle(const std::string& utf8) override { m_title = utf8; }
    void Raise() override { ++m_raises; }
    bool SetFullscreen(bool fullscreen) override;
    bool IsFullscreen() const override { return m_fullscreen; }
    void SetPosition(int x, int y) override
    {
        m_x = x;
        m_y = y;
    }

private:
    RecordingRenderDevice m_device;
    std::deque<WindowEvent> m_events;
    std::string m_title;
    bool m_focus = true;
    bool m_fullscreen = false;
    int m_x = 10;
    int m_y = 10;
    int m_raises = 0;
};
