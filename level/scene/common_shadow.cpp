/*
 * Darkens what is already drawn by the colour of a shadow picture. Create looks for the parts that
 * are not black, and Render draws just those when the picture is not turned.
 */
#include "level/scene/common_shadow.h"

#include "level/scene/background.h"
#include "level/scene/background_big.h"

bool CCommonShadow::Create(const std::string& name)
{
    const bool result = CreateScreenPicture(*this, name, CBackGroundBig::kWidth, CBackGroundBig::kHeight);
    // Black darkens nothing, so it can be left out; alpha is masked off because the blend does not
    // use it.
    m_partsKnown = result && FindScreenPictureParts(*this, name, [](uint32_t argb) { return (argb & 0xFFFFFFu) != 0; },
                                                    m_parts);
    return result;
}

MessageRecord* CCommonShadow::Update(FrameInfo*)
{
    return &message;
}

bool CCommonShadow::Render()
{
    device->SetRenderState(RenderState::AlphaBlendEnable, 1);
    device->SetRenderState(RenderState::SrcBlend, static_cast<uint32_t>(BlendFactor::Zero));
    // The screen is multiplied by 1 - source: a source of 0.25 leaves 75 percent.
    device->SetRenderState(RenderState::DestBlend, static_cast<uint32_t>(BlendFactor::InvSrcColor));
    // Turned, the parts' edges would interpolate a rounding apart from the whole picture's.
    return m_partsKnown && rotation == 0.0f ? RenderParts(m_parts) : CDrawedObject::Render();
}
