#include "menus/main_menu/menu_mode.h"

#include "app/application.h"
#include "engine/cursor.h"
#include "engine/object_manager.h"
#include "menus/main_menu/loading_steps.h"
#include "profile/profile_manager.h"
#include "sound/sound_manager.h"

namespace {
constexpr int kExitDialogLayer = 19;
constexpr int kCreditsLayer = 18;
constexpr int kOptionsLayer = 16;
constexpr int kHelpLayer = 16;
}  // namespace

CMenuMode::CMenuMode(CObjectManager* objectManager, IRenderDevice* device)
    : CBaseMode(objectManager, device)
{
    // Nothing of the main menu lies above its layer 19.
    m_dialogLayers.exit = kExitDialogLayer;
    m_dialogLayers.credits = kCreditsLayer;
    m_dialogLayers.options = kOptionsLayer;
    m_dialogLayers.hiScore = 16;
    m_dialogLayers.help = kHelpLayer;
    m_coverAlpha.Reset(0.0f);
    m_coverAlpha.speed = 0.01f;
    m_startFade.Reset(0.0f);
    m_startFade.speed = 0.01f;
}

// The preloaded pictures stay with the texture manager, which frees them with its device.
CMenuMode::~CMenuMode() = default;

bool CMenuMode::RequestExit()
{
    // The loading screen and the start prompt have nothing to keep and no question to ask.
    if (m_loading) {
        GetApplication()->EndLoop();
        return true;
    }
    return CBaseMode::RequestExit();
}

void CMenuMode::SaveBeforeQuit()
{
    if (!m_loading)
        CBaseMode::SaveBeforeQuit();
}

bool CMenuMode::Enter()
{
    m_promptHover = 0;
    CBaseMode::Enter();
    CreateLoadingScreen();
    m_loadingCounter = 0;
    m_startFade.Reset(kStartFadeBegin);
    m_startFade.speed = 0.02f;
    if (CCursor* cursor = m_cursor.Get())
        cursor->arrow = 1;
    m_coverAlpha.Reset(0.99f);

    // A damaged data.usr has been kept aside by now; a player started unsaved stays the player.
    CProfileManager* profiles = GetProfileManager();
    const bool loaded = profiles->HasPlayerFile() && profiles->LoadCurrentPlayer();
    m_state = loaded || !profiles->CurrentPlayerName().empty() ? kMenuMain : kMenuEnterName;
    // Its first frame counts as entered, whatever state the last visit ended in.
    m_lastState = -1;
    m_stateEntered = 1;

    CreateScene();
    CreateCover();
    if (!m_loading)
        LoadLefFile("Gonfig//mainmenu.lef");
    m_selectNameMenu.Reset();
    m_mainMenuBuilt = false;
    return true;
}

bool CMenuMode::Leave()
{
    m_menuMusic = CSoundInstance::StopChain(m_menuMusic);
    m_modeMusic = CSoundInstance();
    return CBaseMode::Leave();
}

void CMenuMode::Update(int* next, FrameInfo* frame)
{
    CBaseMode::Update(next, frame);
    UpdateScene();
    m_nextModeRequest = -1;
    const EventList& events = UpdateSceneObjects(frame, 0);
    if (m_loading && m_loadingCounter < loading_steps::kDone)
        LoadingStep();
    else if (m_loading)
        StartPromptStep();
    if (!m_loading)
        StepState(events);
    *next = m_nextModeRequest;
}
