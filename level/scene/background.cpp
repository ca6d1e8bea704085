#include "level/scene/background.h"

bool CreateScreenPicture(CDrawedObject& object, const std::string& name, float width, float height)
{
    const bool result = object.CDrawedObject::Create(name, width, height, 0);
    object.SetPosition(400.0f, 300.0f);
    object.state = 0;
    object.sourceX = 0.0f;
    object.sourceY = 0.0f;
    return result;
}

bool RenderWrapped(CDrawedObject& object)
{
    object.device->SetTextureStageState(0, StageState::AddressU, static_cast<uint32_t>(TextureAddress::Wrap));
    object.device->SetTextureStageState(0, StageState::AddressV, static_cast<uint32_t>(TextureAddress::Wrap));
    return object.CDrawedObject::Render();
}

bool CBackGround::Create(const std::string& name)
{
    return CreateScreenPicture(*this, name, 800.0f, 600.0f);
}

MessageRecord* CBackGround::Update(FrameInfo*)
{
    return &message;
}

bool CBackGround::Render()
{
    return RenderWrapped(*this);
}
