#pragma once

#include <cstdint>

#include "platform/render_device.h"

// The complete drawing state of a device with the defaults of the classic fixed-function
// pipeline; both devices keep one so they agree on what a state reads back and resets to.
constexpr int kRenderStateCount = static_cast<int>(RenderState::CullMode) + 1;
constexpr int kStageStateCount = static_cast<int>(StageState::TextureTransform) + 1;
constexpr int kStageCount = 2;

struct StageStateBlock {
    uint32_t values[kStageStateCount];
    Matrix4 textureTransform;

    uint32_t Get(StageState state) const { return values[static_cast<int>(state)]; }
    TextureOp ColorOp() const { return static_cast<TextureOp>(Get(StageState::ColorOp)); }
    TextureOp AlphaOp() const { return static_cast<TextureOp>(Get(StageState::AlphaOp)); }
};

struct RenderStateBlock {
    uint32_t render[kRenderStateCount];
    StageStateBlock stages[kStageCount];
    Matrix4 world;
    Matrix4 view;
    Matrix4 projection;

    static RenderStateBlock Defaults();

    uint32_t Get(RenderState state) const { return render[static_cast<int>(state)]; }
    uint32_t Get(int stage, StageState state) const { return stages[stage].Get(state); }
    const Matrix4& Transform(TransformKind kind) const;
    Matrix4& Transform(TransformKind kind);

    static bool ValidStage(int stage) { return stage >= 0 && stage < kStageCount; }
    static bool Valid(RenderState state)
    {
        return static_cast<int>(state) >= 0 && static_cast<int>(state) < kRenderStateCount;
    }
    static bool Valid(StageState state)
    {
        return static_cast<int>(state) >= 0 && static_cast<int>(state) < kStageStateCount;
    }
};

// Names for messages and test output.
const char* RenderStateName(RenderState state);
const char* StageStateName(StageState state);

// Vertices a draw of primitiveCount primitives reads.
inline int VertexCountOf(PrimitiveType type, int primitiveCount)
{
    if (primitiveCount <= 0)
        return 0;
    return type == PrimitiveType::TriangleList ? primitiveCount * 3 : primitiveCount + 2;
}

// Mip levels of a full chain down to 1 x 1.
inline int FullMipChainLevels(int width, int height)
{
    int levels = 1;
    while (width > 1 || height > 1) {
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
        ++levels;
    }
    return levels;
}

// Words in `levels` mip levels of a width x height texture.
inline size_t MipChainWords(int width, int height, int levels)
{
    size_t words = 0;
    for (int i = 0; i < levels; ++i) {
        words += static_cast<size_t>(width) * static_cast<size_t>(height);
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
    }
    return words;
}

const char* PrimitiveTypeName(PrimitiveType type);
