#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/matrix4.h"

// The drawing interface the engine talks to: a small fixed-function pipeline in the shape the
// game's drawing code is written for (render states, two texture stages, world/view/projection
// and texture transforms, triangle lists from memory or from dynamic buffers).
// Implementations: the OpenGL device (platform/gl_render_device.*) and a recording device for
// tests (platform/recording_render_device.*).

// One vertex: position, ARGB colour word (0xAARRGGBB), one texture coordinate set. 24 bytes.
struct RenderVertex {
    float x, y, z;
    uint32_t color;
    float u, v;
};
static_assert(sizeof(RenderVertex) == 24);

enum class PrimitiveType { TriangleList, TriangleStrip, TriangleFan };

enum class TransformKind { World, View, Projection };

enum class RenderState {
    AlphaBlendEnable,  // 0 or 1
    SrcBlend,          // BlendFactor
    DestBlend,         // BlendFactor
    AlphaTestEnable,   // 0 or 1
    AlphaRef,          // 0..255
    AlphaFunc,         // CompareFunc
    TextureFactor,     // ARGB word
    Lighting,          // accepted, ignored: nothing here is lit
    CullMode,          // accepted, ignored: nothing is culled
};

enum class BlendFactor : uint32_t {
    Zero, One, SrcColor, InvSrcColor, SrcAlpha, InvSrcAlpha, DestAlpha, InvDestAlpha, DestColor,
    InvDestColor
};

enum class CompareFunc : uint32_t { Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };

enum class StageState {
    ColorOp,           // TextureOp
    ColorArg1,         // TextureArg
    ColorArg2,         // TextureArg
    AlphaOp,           // TextureOp
    AlphaArg1,         // TextureArg
    AlphaArg2,         // TextureArg
    AddressU,          // TextureAddress
    AddressV,          // TextureAddress
    BorderColor,       // ARGB word
    MagFilter,         // TextureFilter
    MinFilter,         // TextureFilter
    MipFilter,         // TextureFilter (None: no mip levels used)
    TexCoordIndex,     // which coordinate set the stage samples with (only set 0 exists)
    TextureTransform,  // 0 = off, 1 = the stage's texture matrix applies to (u, v)
};
// Defaults (also after Reset): stage 0 colour Modulate(Texture, Current), alpha SelectArg1(Texture);
// stage 1 Disable; Wrap addressing, Point filtering, no mip filter, border colour 0; blending
// off with (One, Zero); alpha test off (Always, ref 0); texture factor 0xFFFFFFFF; every matrix
// the identity. A stage without a texture samples opaque white. With TextureTransform on, the
// coordinates go through the matrix as the row vector (u, v, 1, 0): the third row translates.
// Stage ops: DotProduct3 reads both arguments as signed vectors (2c - 1) and puts the dot
// product, clamped to 0..1, into colour and alpha; BlendTextureAlpha is
// arg1 * texture alpha + arg2 * (1 - texture alpha). The back buffer has no alpha channel:
// DestAlpha reads 1.

enum class TextureOp : uint32_t {
    Disable, SelectArg1, SelectArg2, Modulate, Modulate2X, Add, DotProduct3, BlendTextureAlpha
};
enum class TextureArg : uint32_t { Diffuse, Current, Texture, TFactor };
enum class TextureAddress : uint32_t { Wrap, Clamp, Border, Mirror };
enum class TextureFilter : uint32_t { None, Point, Linear };

// A texture owned by the device; the engine holds it by pointer and gives it back with
// ReleaseTexture. Textures survive a device reset.
struct RenderTexture {
    int width = 0;
    int height = 0;
    int levels = 1;

protected:
    RenderTexture() = default;
    ~RenderTexture() = default;
};

// Dynamic buffers are lost with the device: they must be released before Reset and created
// again after it (Reset fails while any exists).
struct RenderVertexBuffer {
    int vertexCount = 0;

protected:
    RenderVertexBuffer() = default;
    ~RenderVertexBuffer() = default;
};
struct RenderIndexBuffer {
    int indexCount = 0;

protected:
    RenderIndexBuffer() = default;
    ~RenderIndexBuffer() = default;
};

enum class DeviceStatus {
    Ok,        // drawing works
    Lost,      // drawing does nothing; wait until it reports NotReset
    NotReset,  // the device can be reset now (after a loss or a display-mode change)
};

class IRenderDevice {
public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    virtual ~IRenderDevice() = default;

    // Device life.
    virtual DeviceStatus TestCooperativeLevel() = 0;
    // Recreates what a lost device lost; false (and still NotReset) when dynamic buffers remain
    // or the platform refuses. On success all states are back at their defaults.
    virtual bool Reset() = 0;

    // Frame.
    virtual bool BeginScene() = 0;
    virtual void EndScene() = 0;
    virtual void Clear(uint32_t argb) = 0;
    virtual void Present() = 0;
    // The back buffer as 800 x 600 ARGB words, top row first. Call after drawing, before Present.
    virtual bool ReadPixels(std::vector<uint32_t>& argb) = 0;

    // Textures: argb holds `levels` mip levels one after another, each half the size of the last
    // (at least 1 x 1); levels 0 asks the device to build the whole chain from level 0.
    virtual RenderTexture* CreateTexture(int width, int height, int levels, const uint32_t* argb) = 0;
    // A texture whose pixels can be had again: `remake` fills the same levels as argb (the same
    // pixels every time). The device may drop its storage when it is not drawn for a few seconds
    // of frames (or not in the frame after it was made), and makes it again from `remake` when it
    // is next drawn. Textures of CreateTexture keep their storage.
    using TextureRemake = std::function<bool(std::vector<uint32_t>& argb)>;
    virtual RenderTexture* CreateRemakableTexture(int width, int height, int levels, const uint32_t* argb,
                                                  TextureRemake remake) = 0;
    // Drops a remakable texture's storage now (made again when it is next drawn); keeps any other's.
    virtual void DropTextureStorage(RenderTexture* texture) = 0;
    virtual void ReleaseTexture(RenderTexture* texture) = 0;

    // State.
    virtual void SetRenderState(RenderState state, uint32_t value) = 0;
    virtual uint32_t GetRenderState(RenderState state) const = 0;
    virtual void SetTextureStageState(int stage, StageState state, uint32_t value) = 0;
    virtual uint32_t GetTextureStageState(int stage, StageState state) const = 0;
    virtual void SetTexture(int stage, RenderTexture* texture) = 0;
    virtual void SetTransform(TransformKind kind, const Matrix4& matrix) = 0;
    virtual Matrix4 GetTransform(TransformKind kind) const = 0;
    virtual void SetTextureTransform(int stage, const Matrix4& matrix) = 0;
    virtual Matrix4 GetTextureTransform(int stage) const = 0;

    // Drawing from memory.
    virtual bool DrawPrimitiveUP(PrimitiveType type, int primitiveCount, const RenderVertex* vertices) = 0;

    // Dynamic buffers. Lock returns writable memory for the whole buffer (discarding the old
    // contents) or null on failure.
    virtual RenderVertexBuffer* CreateVertexBuffer(int vertexCount) = 0;
    virtual RenderVertex* LockVertexBuffer(RenderVertexBuffer* buffer) = 0;
    virtual void UnlockVertexBuffer(RenderVertexBuffer* buffer) = 0;
    virtual void ReleaseVertexBuffer(RenderVertexBuffer* buffer) = 0;
    virtual RenderIndexBuffer* CreateIndexBuffer(int indexCount) = 0;
    virtual uint16_t* LockIndexBuffer(RenderIndexBuffer* buffer) = 0;
    virtual void UnlockIndexBuffer(RenderIndexBuffer* buffer) = 0;
    virtual void ReleaseIndexBuffer(RenderIndexBuffer* buffer) = 0;
    // One indexed triangle-list draw: primitiveCount triangles from startIndex on, over the
    // vertices minVertex .. minVertex + vertexCount - 1.
    virtual bool DrawIndexed(RenderVertexBuffer* vertices, RenderIndexBuffer* indices, int minVertex,
                             int vertexCount, int startIndex, int primitiveCount) = 0;
};
