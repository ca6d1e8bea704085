#include "menus/splash_mode.h"

CSplashMode::CSplashMode(CObjectManager* objectManager, IRenderDevice* device)
    : CBaseMode(objectManager, device)
{
}

void CSplashMode::Update(int* next, FrameInfo* frame)
{
    CBaseMode::Update(next, frame);
    // The logos come later; until then the game goes straight on to the main menu.
    m_nextModeRequest = kModeMenu;
    UpdateSceneObjects(frame, 0);
    *next = m_nextModeRequest;
    m_nextModeRequest = -1;
}
