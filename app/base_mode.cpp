/*
 * Carries the part of a visit and of a frame that modes share. Enter starts the sound manager and
 * makes the cursor; Leave deletes the scene's objects and clears the exit-return record, but
 * leaves the state numbers as they were. Update derives the frame step and the state-entered flag,
 * and UpdateWithScene runs it before the scene update, whose events then drive the shared dialogs.
 */
#include "app/base_mode.h"

#include "app/application.h"
#include "engine/cursor.h"
#include "engine/drawed_object.h"
#include "engine/object_manager.h"
#include "profile/profile_manager.h"
#include "sound/sound_manager.h"

CBaseMode::CBaseMode(CObjectManager* objectManager, IRenderDevice* device)
    : m_device(device), m_objectManager(objectManager)
{
}

CBaseMode::~CBaseMode() = default;

void CBaseMode::Update(int* next, FrameInfo* frame)
{
    // Game time runs on while other modes are current, so a return after a long absence must not
    // become one huge step: from 10.0 to 12.5 the difference 2.5 exceeds 1 and counts as 0.
    m_frameDelta = frame->gameTime - m_lastTime;
    if (m_frameDelta > 1.0f || m_frameDelta < 0.0f)
        m_frameDelta = 0.0f;
    m_lastTime = frame->gameTime;
    m_frame = frame;
    if (m_soundManager)
        m_soundManager->Update(m_frameDelta);
    // The flag compares with the state seen by the previous update, so a state set later in this
    // frame counts as entered in the next one.
    m_stateEntered = m_lastState != m_state ? 1 : 0;
    m_lastState = m_state;
    *next = m_nextModeRequest;
}

bool CBaseMode::Enter()
{
    m_levelWon = 0;
    m_objectManager->ResetViewOffsets();
    m_soundManager = GetSoundManager();
    m_soundManager->Init();
    m_cursor = ObjectHandle<CCursor>(CreateCursor(m_objectManager));
    m_dialogMusic = CSoundInstance();
    return true;
}

bool CBaseMode::Leave()
{
    m_objectManager->DeleteAllObjects();
    m_cursor.Reset();
    m_exitReturn = ExitReturn{};
    return true;
}

CPlayerInfo* CBaseMode::Player() const
{
    return m_playerInfo ? m_playerInfo : GetPlayerInfo();
}

bool CBaseMode::RequestExit()
{
    OpenExitDialog();
    return true;
}

const CBaseMode::EventList& CBaseMode::UpdateSceneObjects(FrameInfo* frame, int frozen)
{
    return *m_objectManager->Update(frame, frozen);
}

void CBaseMode::UpdateWithScene(int* next, FrameInfo* frame, int frozen)
{
    CBaseMode::Update(next, frame);
    // A request left from before this frame is dropped here, so the final *next carries only what
    // the scene and dialogs asked for now, or -1.
    m_nextModeRequest = -1;
    const EventList& events = UpdateSceneObjects(frame, frozen);
    StepSharedDialogs(events);
    *next = m_nextModeRequest;
}

// Menu items are switched on and off together: disabled items are hidden too. Items deleted
// since (a finished effect) are passed over.
static void SetItemsEnabled(ObjectList& items, bool enabled)
{
    for (const ObjectHandle<CGameObject>& handle : items) {
        CGameObject* item = handle.Get();
        if (!item)
            continue;
        item->enable = enabled ? 1 : 0;
        if (auto* drawn = dynamic_cast<CDrawedObject*>(item))
            drawn->SetVisible(enabled ? 1 : 0);
    }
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
