#include "menus/menu_mode.h"

CMenuMode::CMenuMode(CObjectManager* objectManager, IRenderDevice* device)
    : CBaseMode(objectManager, device)
{
}

void CMenuMode::Update(int* next, FrameInfo* frame)
{
    UpdateWithScene(next, frame, 0);
}
