#include "menus/menu_mode.h"

#include "app/application.h"
#include "sound/sound_manager.h"

CMenuMode::CMenuMode(CObjectManager* objectManager, IRenderDevice* device)
    : CBaseMode(objectManager, device)
{
    // Nothing of the main menu lies above its layer 19.
    m_dialogLayers.exit = kExitDialogLayer;
}

bool CMenuMode::RequestExit()
{
    // The loading screen has nothing to keep and no question to ask.
    if (m_loading) {
        GetApplication()->EndLoop();
        return true;
    }
    return CBaseMode::RequestExit();
}

bool CMenuMode::Enter()
{
    const bool entered = CBaseMode::Enter();
    if (!m_loading)
        m_menuMusic = GetSoundManager()->PlaySoundEx("MENU", 1);
    return entered;
}

bool CMenuMode::Leave()
{
    m_menuMusic = CSoundInstance::StopChain(m_menuMusic);
    return CBaseMode::Leave();
}

void CMenuMode::SaveBeforeQuit()
{
    if (!m_loading)
        CBaseMode::SaveBeforeQuit();
}

void CMenuMode::Update(int* next, FrameInfo* frame)
{
    // A click on the exit question (its CANCEL too) is the question's.
    const bool asking = m_exitReturn.held;
    UpdateWithScene(next, frame, 0);
    if (m_loading) {
        LoadSoundsStep();
        return;
    }
    // Until the main menu's own menus exist, a click plays on: the world map.
    if (frame->leftClick && !asking)
        *next = kModeMap;
}

// One entry a frame keeps the window responsive while the sounds decode.
void CMenuMode::LoadSoundsStep()
{
    if (GetSoundManager()->LoadNext() >= 0)
        return;
    m_loading = 0;
    m_menuMusic = GetSoundManager()->PlaySoundEx("MENU", 1);
}
