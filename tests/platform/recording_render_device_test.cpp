/*
 * Checks that RecordingRenderDevice keeps fixed-function device rules while storing what it is
 * told. Each test builds its own device, so no state carries over between tests. A test sets state
 * and issues draws, then reads the result back through the getters, draws() and calls(). Textures
 * and buffers come from the device as raw pointers and go back through the matching Release call.
 * The loss tests walk the device from Lost through NotReset to Ok, where Reset succeeds only from
 * NotReset with the dynamic buffers released.
 */
#include <gtest/gtest.h>

#include "platform/recording_render_device.h"

namespace {

// Only x and y vary, so tests can tell vertices apart by position alone.
RenderVertex Vertex(float x, float y)
{
    return RenderVertex{x, y, 0.0f, 0xFFFFFFFF, 0.0f, 0.0f};
}

TEST(RecordingRenderDevice, StartsWithFixedFunctionDefaults)
{
    RecordingRenderDevice device;
    struct Case {
        int stage;
        StageState state;
        uint32_t value;
    };
    // The stages start out different: stage 0 modulates texture with current, while stage 1 is
    // disabled for both colour and alpha.
    const Case cases[] = {
        {0, StageState::ColorOp, static_cast<uint32_t>(TextureOp::Modulate)},
        {0, StageState::ColorArg1, static_cast<uint32_t>(TextureArg::Texture)},
        {0, StageState::ColorArg2, static_cast<uint32_t>(TextureArg::Current)},
        {0, StageState::AlphaOp, static_cast<uint32_t>(TextureOp::SelectArg1)},
        {1, StageState::ColorOp, static_cast<uint32_t>(TextureOp::Disable)},
        {1, StageState::AlphaOp, static_cast<uint32_t>(TextureOp::Disable)},
        {0, StageState::AddressU, static_cast<uint32_t>(TextureAddress::Wrap)},
        {1, StageState::AddressV, static_cast<uint32_t>(TextureAddress::Wrap)},
        {0, StageState::MagFilter, static_cast<uint32_t>(TextureFilter::Point)},
        {0, StageState::TextureTransform, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(device.GetTextureStageState(c.stage, c.state), c.value) << StageStateName(c.state);
    EXPECT_EQ(device.GetRenderState(RenderState::AlphaBlendEnable), 0u);
    EXPECT_EQ(device.GetRenderState(RenderState::SrcBlend), static_cast<uint32_t>(BlendFactor::One));
    EXPECT_EQ(device.GetRenderState(RenderState::DestBlend), static_cast<uint32_t>(BlendFactor::Zero));
    EXPECT_EQ(device.GetRenderState(RenderState::AlphaTestEnable), 0u);
    EXPECT_TRUE(device.GetTransform(TransformKind::Projection) == Matrix4::Identity());
    EXPECT_TRUE(device.GetTextureTransform(1) == Matrix4::Identity());
}

TEST(RecordingRenderDevice, DrawsCarryTheStateInEffect)
{
    RecordingRenderDevice device;
    const uint32_t pixel = 0xFF102030;
    RenderTexture* texture = device.CreateTexture(1, 1, 1, &pixel);
    ASSERT_NE(texture, nullptr);
    device.SetTexture(0, texture);
    device.SetRenderState(RenderState::AlphaBlendEnable, 1);
    device.SetRenderState(RenderState::DestBlend, static_cast<uint32_t>(BlendFactor::One));
    device.SetTextureTransform(0, Matrix4::Scaling(0.5f, 0.25f, 1.0f));
    device.SetTransform(TransformKind::World, Matrix4::Translation(3, 4, 0));
    // Two triangles that cover the unit square, written out as six vertices because a triangle
    // list shares none.
    const RenderVertex quad[6] = {Vertex(0, 0), Vertex(1, 0), Vertex(1, 1), Vertex(0, 0), Vertex(1, 1), Vertex(0, 1)};
    ASSERT_TRUE(device.DrawPrimitiveUP(PrimitiveType::TriangleList, 2, quad));
    // Changing state after the first draw shows that a record holds a copy of the state: the first
    // draw must still report the texture and blending enabled.
    device.SetTexture(0, nullptr);
    device.SetRenderState(RenderState::AlphaBlendEnable, 0);
    // A strip of n triangles uses n + 2 vertices, so this reads just the first three of the six.
    ASSERT_TRUE(device.DrawPrimitiveUP(PrimitiveType::TriangleStrip, 1, quad));

    ASSERT_EQ(device.draws().size(), 2u);
    const RecordedDraw& first = device.draws()[0];
    EXPECT_EQ(first.vertices.size(), 6u);
    EXPECT_EQ(first.texture(0), texture);
    EXPECT_EQ(first.Get(RenderState::AlphaBlendEnable), 1u);
    EXPECT_EQ(first.Get(RenderState::DestBlend), static_cast<uint32_t>(BlendFactor::One));
    EXPECT_FLOAT_EQ(first.state.stages[0].textureTransform.m[1][1], 0.25f);
    // Translation sits in the fourth row, so the x offset of 3 is at m[3][0].
    EXPECT_FLOAT_EQ(first.state.world.m[3][0], 3.0f);
    const RecordedDraw& second = device.draws()[1];
    EXPECT_EQ(second.vertices.size(), 3u);
    EXPECT_EQ(second.texture(0), nullptr);
    EXPECT_EQ(second.Get(RenderState::AlphaBlendEnable), 0u);
    // Reads the texture's pixels back, so it has to run before ReleaseTexture.
    EXPECT_EQ(RecordingRenderDevice::TexturePixels(texture), std::vector<uint32_t>{pixel});
    device.ReleaseTexture(texture);
    EXPECT_EQ(device.liveTextureCount(), 0);
}

TEST(RecordingRenderDevice, CallLogReadsAsTextAndCanBeSwitchedOff)
{
    RecordingRenderDevice device;
    const RenderVertex triangle[3] = {Vertex(0, 0), Vertex(1, 0), Vertex(1, 1)};
    device.SetRenderState(RenderState::SrcBlend, 4);
    device.Clear(0xFF0000FF);
    device.DrawPrimitiveUP(PrimitiveType::TriangleList, 1, triangle);
    // The whole vector is compared, so an extra logged call or a changed order fails too. The
    // clear colour is logged as lower-case hex without a prefix, and a draw logs its primitive
    // count, not its vertices.
    EXPECT_EQ(device.calls(), (std::vector<std::string>{"SetRenderState SrcBlend 4", "Clear ff0000ff",
                                                         "DrawPrimitiveUP TriangleList 1"}));

    device.ClearRecords();
    device.SetCallLogging(false);
    device.SetRenderState(RenderState::SrcBlend, 5);
    device.DrawPrimitiveUP(PrimitiveType::TriangleList, 1, triangle);
    device.Present();
    // Switching logging off silences the text only; draws and render state are still tracked. The
    // single draw also shows that ClearRecords dropped the earlier one.
    EXPECT_TRUE(device.calls().empty());
    EXPECT_EQ(device.draws().size(), 1u);
    EXPECT_EQ(device.GetRenderState(RenderState::SrcBlend), 5u);
}

TEST(RecordingRenderDevice, IndexedDrawsExpandTheirTriangles)
{
    RecordingRenderDevice device;
    RenderVertexBuffer* vb = device.CreateVertexBuffer(8);
    RenderIndexBuffer* ib = device.CreateIndexBuffer(12);
    RenderVertex* v = device.LockVertexBuffer(vb);
    // Each vertex has its own index as x, so an expanded draw reveals which indices it read.
    for (int i = 0; i < 8; ++i)
        v[i] = Vertex(static_cast<float>(i), 0);
    device.UnlockVertexBuffer(vb);
    uint16_t* idx = device.LockIndexBuffer(ib);
    const uint16_t pattern[12] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    std::copy(pattern, pattern + 12, idx);
    device.UnlockIndexBuffer(ib);

    // Starts at index 6 and draws two triangles, so it reads entries 6 to 11: 4, 5, 6, 4, 6, 7.
    // That is why the first x is 4 and the last is 7.
    ASSERT_TRUE(device.DrawIndexed(vb, ib, 0, 8, 6, 2));
    ASSERT_EQ(device.draws().size(), 1u);
    const RecordedDraw& draw = device.draws()[0];
    EXPECT_EQ(draw.source, RecordedDraw::Source::Indexed);
    ASSERT_EQ(draw.vertices.size(), 6u);
    EXPECT_EQ(draw.vertices[0].x, 4.0f);
    EXPECT_EQ(draw.vertices[5].x, 7.0f);
    // Past the index buffer, or an index outside the vertex range: refused.
    EXPECT_FALSE(device.DrawIndexed(vb, ib, 0, 8, 6, 3));
    // Three triangles from index 6 would need 15 entries and the buffer has 12. Here the entries
    // exist, but the first is 4, outside the vertex range 0 to 3.
    EXPECT_FALSE(device.DrawIndexed(vb, ib, 0, 4, 6, 1));
    device.ReleaseVertexBuffer(vb);
    device.ReleaseIndexBuffer(ib);
}

TEST(RecordingRenderDevice, ResetIsRefusedWhileDynamicBuffersLive)
{
    RecordingRenderDevice device;
    device.SetRenderState(RenderState::AlphaBlendEnable, 1);
    RenderVertexBuffer* vb = device.CreateVertexBuffer(4);
    RenderIndexBuffer* ib = device.CreateIndexBuffer(6);
    device.SimulateModeChange();
    EXPECT_FALSE(device.Reset());
    device.ReleaseVertexBuffer(vb);
    // The index buffer alone is enough to block the reset, and the refused attempts leave the
    // status at NotReset.
    EXPECT_FALSE(device.Reset());
    device.ReleaseIndexBuffer(ib);
    EXPECT_EQ(device.TestCooperativeLevel(), DeviceStatus::NotReset);
    ASSERT_TRUE(device.Reset());
    EXPECT_EQ(device.TestCooperativeLevel(), DeviceStatus::Ok);
    EXPECT_EQ(device.GetRenderState(RenderState::AlphaBlendEnable), 0u) << "Reset brings the defaults back";
}

TEST(RecordingRenderDevice, LostDeviceDrawsNothingUntilReset)
{
    RecordingRenderDevice device;
    const RenderVertex tri[3] = {Vertex(0, 0), Vertex(1, 0), Vertex(1, 1)};
    device.SimulateLoss();
    EXPECT_EQ(device.TestCooperativeLevel(), DeviceStatus::Lost);
    // No buffers exist here, so the refusal comes from the Lost status itself.
    EXPECT_FALSE(device.Reset());
    EXPECT_FALSE(device.BeginScene());
    // A draw on a lost device still returns true but records nothing, so its result does not tell
    // the caller about the loss; BeginScene and TestCooperativeLevel do.
    EXPECT_TRUE(device.DrawPrimitiveUP(PrimitiveType::TriangleList, 1, tri));
    device.Present();
    EXPECT_TRUE(device.draws().empty());
    EXPECT_EQ(device.presentCount(), 0);

    // Restoring only moves the device to NotReset; Reset must still succeed before scenes begin
    // again.
    device.SimulateRestore();
    EXPECT_EQ(device.TestCooperativeLevel(), DeviceStatus::NotReset);
    ASSERT_TRUE(device.Reset());
    EXPECT_TRUE(device.BeginScene());
    EXPECT_TRUE(device.DrawPrimitiveUP(PrimitiveType::TriangleList, 1, tri));
    EXPECT_EQ(device.draws().size(), 1u);
}

TEST(RecordingRenderDevice, TextureLevelsAndFailures)
{
    RecordingRenderDevice device;
    std::vector<uint32_t> pixels(16 * 4, 0xFFFFFFFF);
    // A level count of 0 asks for the full chain: 16 halves four times to reach 1, giving five
    // levels, while the height stays at 1 once it gets there.
    RenderTexture* full = device.CreateTexture(16, 4, 0, pixels.data());
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->levels, 5);  // 16x4, 8x2, 4x1, 2x1, 1x1
    // Size and pixels match the call that just worked, so the null comes from this switch. The
    // texture made earlier is still released as usual.
    device.failures().createTexture = true;
    EXPECT_EQ(device.CreateTexture(16, 4, 1, pixels.data()), nullptr);
    device.ReleaseTexture(full);
}

}  // namespace
