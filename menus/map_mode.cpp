#include "menus/map_mode.h"

CMapMode::CMapMode(CObjectManager* objectManager, IRenderDevice* device)
    : CBaseMode(objectManager, device)
{
}

void CMapMode::Update(int* next, FrameInfo* frame)
{
    UpdateWithScene(next, frame, 0);
}
