/*
 * Places a picture by its top-left corner, though the drawable's position is its centre, and keeps
 * the description it was made from.
 */
#include "level/scene/background_part.h"

#include "level/scene/background.h"

bool PlacePicture(CDrawedObject& object, const std::string& path, float x, float y, float w, float h)
{
    const bool result = object.CDrawedObject::Create(path, w, h, 0);
    // Corner (100, 50) and size 40 x 20 give the centre (120, 60).
    object.SetPosition(x + object.width / 2.0f, y + object.height / 2.0f);
    object.state = 0;
    object.sourceX = 0.0f;
    object.sourceY = 0.0f;
    return result;
}

bool CBackGroundPart::Init(CBackGroundPartDesc desc)
{
    const bool result = PlacePicture(*this, desc.path, desc.x, desc.y, desc.w, desc.h);
    // Moved only after PlacePicture has read the path from it.
    description = std::move(desc);
    return result;
}

MessageRecord* CBackGroundPart::Update(FrameInfo*)
{
    return &message;
}

bool CBackGroundPart::Render()
{
    return RenderWrapped(*this);
}
