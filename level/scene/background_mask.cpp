#include "level/scene/background_mask.h"

#include "engine/texture_manager.h"
#include "level/scene/background.h"
#include "level/scene/background_big.h"

CBackGroundMask::~CBackGroundMask()
{
    if (mask.texture)
        GetTextureManager()->ReleaseTexture(mask);
}

std::string CBackGroundMask::MaskName(const std::string& name)
{
    const size_t fileStart = name.find_last_of("\\/");
    const size_t dot = name.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && (fileStart == std::string::npos || dot > fileStart);
    return (hasExtension ? name.substr(0, dot) : name) + "_mask.gif";
}

bool CBackGroundMask::Create(const std::string& name)
{
    const bool result = CreateScreenPicture(*this, name, CBackGroundBig::kWidth, CBackGroundBig::kHeight);
    CTextureManager* textures = GetTextureManager();
    // A second Create takes the new mask before giving the old one back.
    const TextureRecord* record = textures->GetTexture(MaskName(name), 0, 0);
    if (mask.texture)
        textures->ReleaseTexture(mask);
    mask = record ? *record : TextureRecord{};
    // Alpha is 2 (r + g + b) - 3 in 0..1 units: above 0 from a channel sum of 383 of 765 on
    // (a little below counts too, against rounding).
    m_partsKnown = result && FindScreenPictureParts(*this, name, [](uint32_t argb) {
        return ((argb >> 16) & 0xFF) + ((argb >> 8) & 0xFF) + (argb & 0xFF) >= 380;
    }, m_parts);
    return result;
}

MessageRecord* CBackGroundMask::Update(FrameInfo*)
{
    return &message;
}

static uint32_t Word(TextureOp op) { return static_cast<uint32_t>(op); }
static uint32_t Word(TextureArg arg) { return static_cast<uint32_t>(arg); }

bool CBackGroundMask::Render()
{
    if (!texture || !mask.texture)
        return true;
    IRenderDevice* d = device;
    d->SetRenderState(RenderState::AlphaBlendEnable, 1);
    d->SetTextureStageState(0, StageState::ColorOp, Word(TextureOp::DotProduct3));
    d->SetTextureStageState(0, StageState::ColorArg1, Word(TextureArg::Texture));
    d->SetTextureStageState(0, StageState::ColorArg2, Word(TextureArg::Diffuse));
    // The mask is sampled at the picture's own coordinates, through the same transform.
    d->SetTexture(1, mask.texture);
    d->SetTextureStageState(1, StageState::TexCoordIndex, 0);
    d->SetTextureTransform(1, d->GetTextureTransform(0));
    d->SetTextureStageState(1, StageState::TextureTransform, d->GetTextureStageState(0, StageState::TextureTransform));
    d->SetTextureStageState(1, StageState::ColorArg1, Word(TextureArg::Texture));
    d->SetTextureStageState(1, StageState::ColorArg2, Word(TextureArg::Current));
    d->SetTextureStageState(1, StageState::ColorOp, Word(TextureOp::SelectArg1));
    // The parts hold for the white vertex colour, unturned.
    const bool parts = m_partsKnown && color == 0xFFFFFFFFu && rotation == 0.0f;
    const bool result = parts ? RenderParts(m_parts) : CDrawedObject::Render();
    // The next object's Draw resets stage 0 and disables stage 1, but not its texture.
    d->SetTexture(1, nullptr);
    return result;
}
