#include "app/base_mode.h"

#include "app/application.h"
#include "app/pending_links.h"
#include "engine/cursor.h"

CBaseMode::CBaseMode(CObjectManager* objectManager, IRenderDevice* device)
    : m_device(device), m_objectManager(objectManager)
{
}

CBaseMode::~CBaseMode() = default;

void CBaseMode::Update(int* next, FrameInfo* frame)
{
    m_frameDelta = frame->gameTime - m_lastTime;
    if (m_frameDelta > 1.0f || m_frameDelta < 0.0f)
        m_frameDelta = 0.0f;
    m_lastTime = frame->gameTime;
    m_frame = frame;
    UpdateSoundSystem(m_soundManager, m_frameDelta);
    m_stateEntered = m_lastState != m_state ? 1 : 0;
    m_lastState = m_state;
    *next = m_nextModeRequest;
}

bool CBaseMode::Enter()
{
    m_levelWon = 0;
    ResetSceneViewOffsets(m_objectManager);
    m_soundManager = StartSoundSystem();
    m_cursor = ObjectHandle<CCursor>(CreateModeCursor(m_objectManager));
    m_dialogMusic = CSoundInstance();
    return true;
}

bool CBaseMode::Leave()
{
    DeleteSceneObjects(m_objectManager);
    m_cursor.Reset();
    return true;
}

bool CBaseMode::RequestExit()
{
    m_savedState = m_state;
    m_state = kStateExitDialog;
    // No mode has its exit dialog yet: closing the window ends the game loop at once.
    GetApplication()->EndLoop();
    return true;
}

void CBaseMode::UpdateSceneObjects(FrameInfo* frame, int frozen)
{
    UpdateScene(m_objectManager, frame, frozen);
}

void CBaseMode::UpdateWithScene(int* next, FrameInfo* frame, int frozen)
{
    CBaseMode::Update(next, frame);
    m_nextModeRequest = -1;
    UpdateSceneObjects(frame, frozen);
    *next = m_nextModeRequest;
}

static void SetItemsEnabled(std::vector<CGameObject*>& items, bool enabled)
{
    for (CGameObject* item : items)
        SetItemEnabled(item, enabled);
}

void CBaseMode::DisableAllItems()
{
    SetItemsEnabled(m_itemsB, false);
    SetItemsEnabled(m_itemsA, false);
}

void CBaseMode::EnableAllItems()
{
    SetItemsEnabled(m_itemsB, true);
    SetItemsEnabled(m_itemsA, true);
}
