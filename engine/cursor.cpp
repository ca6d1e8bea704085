#include "engine/cursor.h"

#include "app/frame_info.h"
#include "engine/object_factory.h"
#include "engine/object_manager.h"

CCursor::CCursor(CObjectManager* ownerManager) : CDrawedObject(ownerManager)
{
    type = kTypeCursor;
}

bool CCursor::Init()
{
    const bool result = CDrawedObject::Create(kPicture, kCellWidth, kCellHeight, 0);
    sourceX = 0.0f;
    sourceY = 0.0f;
    state = 0;
    arrow = 1;
    posX = 121.0f;
    posY = 121.0f;
    return result;
}

MessageRecord* CCursor::Update(FrameInfo* frame)
{
    if (!frame)
        return &message;
    // Cell 0 is the arrow, cell k + 1 the ball of colour k; colour -1 lands on the arrow too.
    sourceY = arrow ? 0.0f : static_cast<float>(frame->ballColour + 1) * height;
    // The cell's top-left corner lands at (mouse x - 4, mouse y - 3), the arrow's tip on the mouse.
    posX = static_cast<float>(frame->mouseX + 9);
    posY = static_cast<float>(frame->mouseY + 15);
    return &message;
}

CCursor* CreateCursor(CObjectManager* scene)
{
    if (!scene)
        return nullptr;
    auto* cursor = dynamic_cast<CCursor*>(scene->CreateObject(CCursor::kLayer, kTypeCursor, 0, nullptr));
    if (cursor)
        cursor->Init();
    return cursor;
}
