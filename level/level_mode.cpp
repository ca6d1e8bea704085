#include "level/level_mode.h"

CLevelMode::CLevelMode(CObjectManager* objectManager, IRenderDevice* device)
    : CBaseMode(objectManager, device)
{
}

void CLevelMode::Update(int* next, FrameInfo* frame)
{
    UpdateWithScene(next, frame, 0);
}
