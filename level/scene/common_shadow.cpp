#include "level/scene/common_shadow.h"

#include "level/scene/background.h"
#include "level/scene/background_big.h"

bool CCommonShadow::Create(const std::string& name)
{
    return CreateScreenPicture(*this, name, CBackGroundBig::kWidth, CBackGroundBig::kHeight);
}

MessageRecord* CCommonShadow::Update(FrameInfo*)
{
    return &message;
}

bool CCommonShadow::Render()
{
    device->SetRenderState(RenderState::AlphaBlendEnable, 1);
    device->SetRenderState(RenderState::SrcBlend, static_cast<uint32_t>(BlendFactor::Zero));
    device->SetRenderState(RenderState::DestBlend, static_cast<uint32_t>(BlendFactor::InvSrcColor));
    return CDrawedObject::Render();
}
