/*
 * Sets up and draws pictures centred on the 800 x 600 screen. CBackGround builds on the free
 * functions here, which other scene pictures share; its Update returns its message without running
 * the base update.
 */
#include "level/scene/background.h"

#include "engine/texture_manager.h"

bool CreateScreenPicture(CDrawedObject& object, const std::string& name, float width, float height)
{
    const bool result = object.CDrawedObject::Create(name, width, height, 0);
    object.SetPosition(400.0f, 300.0f);
    object.state = 0;
    object.sourceX = 0.0f;
    object.sourceY = 0.0f;
    return result;
}

bool FindScreenPictureParts(const CDrawedObject& object, const std::string& name,
                            const std::function<bool(uint32_t argb)>& live, std::vector<PictureRect>& parts)
{
    parts.clear();
    int width = 0, height = 0;
    std::vector<uint32_t> argb;
    // Parts are in picture pixels, so they fit only at one pixel per unit: an 800 x 600 picture on
    // an 820 x 620 object is refused.
    if (name.empty() || !GetTextureManager()->ReadPicture(name, width, height, argb) ||
        static_cast<float>(width) != object.width || static_cast<float>(height) != object.height)
        return false;
    parts = PictureLiveParts(argb, width, height, live);
    return true;
}

bool RenderWrapped(CDrawedObject& object)
{
    object.device->SetTextureStageState(0, StageState::AddressU, static_cast<uint32_t>(TextureAddress::Wrap));
    object.device->SetTextureStageState(0, StageState::AddressV, static_cast<uint32_t>(TextureAddress::Wrap));
    // The qualified call skips the virtual Render, which for CBackGround would come straight back
    // here without end.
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
