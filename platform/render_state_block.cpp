/*
 * Builds the default drawing state and gives access to its matrices, and turns state and primitive
 * enumerators into text. Defaults fills the render states and the three transforms and takes each
 * stage from StageDefaults. Values are stored as plain words in arrays indexed by enumerator, so
 * the enum order in the headers is also the layout here and in the name tables.
 */
#include "platform/render_state_block.h"

namespace {

// Gives the starting state of one stage. Only the two ops depend on the stage number: stage 0 gets
// Modulate (3) for colour and SelectArg1 (1) for alpha, stage 1 gets Disable (0) for both.
StageStateBlock StageDefaults(int stage)
{
    StageStateBlock block{};
    auto set = [&block](StageState state, uint32_t value) { block.values[static_cast<int>(state)] = value; };
    // Stage 0 modulates its texture with the vertex colour and takes the texture's alpha; every
    // later stage is off.
    set(StageState::ColorOp, static_cast<uint32_t>(stage == 0 ? TextureOp::Modulate : TextureOp::Disable));
    set(StageState::ColorArg1, static_cast<uint32_t>(TextureArg::Texture));
    set(StageState::ColorArg2, static_cast<uint32_t>(TextureArg::Current));
    set(StageState::AlphaOp, static_cast<uint32_t>(stage == 0 ? TextureOp::SelectArg1 : TextureOp::Disable));
    set(StageState::AlphaArg1, static_cast<uint32_t>(TextureArg::Texture));
    set(StageState::AlphaArg2, static_cast<uint32_t>(TextureArg::Current));
    set(StageState::AddressU, static_cast<uint32_t>(TextureAddress::Wrap));
    set(StageState::AddressV, static_cast<uint32_t>(TextureAddress::Wrap));
    set(StageState::BorderColor, 0x00000000);
    set(StageState::MagFilter, static_cast<uint32_t>(TextureFilter::Point));
    set(StageState::MinFilter, static_cast<uint32_t>(TextureFilter::Point));
    set(StageState::MipFilter, static_cast<uint32_t>(TextureFilter::None));
    set(StageState::TexCoordIndex, 0);
    set(StageState::TextureTransform, 0);
    block.textureTransform = Matrix4::Identity();
    return block;
}

}  // namespace

// Returns a complete block by value, so assigning it over an existing one resets every state,
// stage and matrix at once. With the blend factors One and Zero, switching blending on alone
// changes nothing: the result is source * 1 + destination * 0.
RenderStateBlock RenderStateBlock::Defaults()
{
    RenderStateBlock block{};
    auto set = [&block](RenderState state, uint32_t value) { block.render[static_cast<int>(state)] = value; };
    set(RenderState::AlphaBlendEnable, 0);
    set(RenderState::SrcBlend, static_cast<uint32_t>(BlendFactor::One));
    set(RenderState::DestBlend, static_cast<uint32_t>(BlendFactor::Zero));
    set(RenderState::AlphaTestEnable, 0);
    set(RenderState::AlphaRef, 0);
    set(RenderState::AlphaFunc, static_cast<uint32_t>(CompareFunc::Always));
    set(RenderState::TextureFactor, 0xFFFFFFFF);
    set(RenderState::Lighting, 1);
    set(RenderState::CullMode, 0);
    for (int stage = 0; stage < kStageCount; ++stage)
        block.stages[stage] = StageDefaults(stage);
    block.world = Matrix4::Identity();
    block.view = Matrix4::Identity();
    block.projection = Matrix4::Identity();
    return block;
}

// Projection leaves the switch and shares the final return, so a kind outside the enum also yields
// the projection matrix. The result refers into this block and lives no longer than it does.
const Matrix4& RenderStateBlock::Transform(TransformKind kind) const
{
    switch (kind) {
    case TransformKind::World: return world;
    case TransformKind::View: return view;
    case TransformKind::Projection: break;
    }
    return projection;
}

Matrix4& RenderStateBlock::Transform(TransformKind kind)
{
    // Reuses the const overload so that the choice of matrix exists once. Casting const away is
    // sound because this overload runs only on a non-const block.
    return const_cast<Matrix4&>(static_cast<const RenderStateBlock&>(*this).Transform(kind));
}

const char* RenderStateName(RenderState state)
{
    // The names must stay in enumerator order. The array length comes from the enum, so a new
    // state without a name here would compile and leave a null pointer in its slot.
    static const char* const kNames[kRenderStateCount] = {
        "AlphaBlendEnable", "SrcBlend", "DestBlend", "AlphaTestEnable", "AlphaRef", "AlphaFunc",
        "TextureFactor", "Lighting", "CullMode"};
    return RenderStateBlock::Valid(state) ? kNames[static_cast<int>(state)] : "?";
}

const char* StageStateName(StageState state)
{
    static const char* const kNames[kStageStateCount] = {
        "ColorOp", "ColorArg1", "ColorArg2", "AlphaOp", "AlphaArg1", "AlphaArg2", "AddressU",
        "AddressV", "BorderColor", "MagFilter", "MinFilter", "MipFilter", "TexCoordIndex",
        "TextureTransform"};
    // The range check comes before the indexing, so a value cast from a bad number gives "?"
    // rather than a read past the table.
    return RenderStateBlock::Valid(state) ? kNames[static_cast<int>(state)] : "?";
}

const char* PrimitiveTypeName(PrimitiveType type)
{
    switch (type) {
    case PrimitiveType::TriangleList: return "TriangleList";
    case PrimitiveType::TriangleStrip: return "TriangleStrip";
    case PrimitiveType::TriangleFan: return "TriangleFan";
    }
    // Reached only by a value that is none of the enumerators.
    return "?";
}
