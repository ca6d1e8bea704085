#include "menus/map_mode.h"

#include "level/gameplay.h"

CMapMode::CMapMode(CObjectManager* objectManager, IRenderDevice* device)
    : CBaseMode(objectManager, device)
{
}

bool CMapMode::Enter()
{
    const bool entered = CBaseMode::Enter();
    // The level mode builds its paths from the shapes read here.
    CGamePlay::Instance()->LoadCurrentLevelGeometry();
    return entered;
}

// Until the map's own scene exists, it plays the player's level at once.
void CMapMode::Update(int* next, FrameInfo* frame)
{
    UpdateWithScene(next, frame, 0);
    *next = kModeLevel;
}
