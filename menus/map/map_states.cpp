// World map: the running map and the ESC menu; the other dialogs are the shared ones.
#include "engine/cursor.h"
#include "menus/dialogs/dialog_files.h"
#include "menus/framework/item_menu.h"
#include "menus/framework/menu_from_file.h"
#include "menus/map/map_mode.h"
#include "platform/key_codes.h"
#include "sound/sound_manager.h"

// False without a frame or key table, which StepState then treats as ESC released. The high bit of
// a key's byte means that it is down.
bool CMapMode::EscDown() const
{
    return m_frame && m_frame->keys && (m_frame->keys[kKeyEscape] & 0x80) != 0;
}

void CMapMode::StepState(const EventList& events)
{
    // Releasing ESC re-arms it; until then the latch stops one long press from closing the menu
    // again.
    if (!EscDown())
        m_escLatch = 0;
    switch (m_state) {
    case kStatePauseMenu:
        StateEscMenu(events);
        break;
    case kMapRunning:
        StateRunning(events);
        break;
    default:
        StepSharedDialogs(events);
        break;
    }
}

void CMapMode::StateRunning(const EventList& events)
{
    // Set on every running frame, so the 0.75 shade left by a closed ESC menu clears.
    m_overlayAlpha.SetTarget(0.0f);
    m_dialogOpen = 0;
    for (const MessageRecord* record : events) {
        if (!record->hasEvent || !record->ownerId || record->eventCode != CItemMenu::kClick)
            continue;
        // A button that is gone gives null, which a null sender would match, so the sender is
        // tested first.
        if (record->sender && record->sender == m_playButton.Get()) {
            m_nextModeRequest = kModeLevel;
        } else if (record->sender && record->sender == m_menuButton.Get()) {
            // CloseEscMenu goes back to the state saved here.
            m_secondSavedState = kMapRunning;
            m_state = kStatePauseMenu;
        }
    }
}

void CMapMode::StateEscMenu(const EventList& events)
{
    m_dialogOpen = 1;
    m_pauseFlag = 0;
    // Entered only while no menu lives, so music and shade are not started again on each frame the
    // menu is open.
    if (!m_escMenu.GetLiving()) {
        m_modeMusic = CSoundInstance::PauseChain(m_modeMusic);
        m_dialogMusic = GetSoundManager()->PlaySoundEx("DIALOG", 1);
        m_overlayAlpha.SetTarget(0.75f);
        BuildFileDialog(m_escMenu, dialog_files::kEscMenu, m_dialogLayers.escMenu);
    }
    // Held down, ESC closes the menu once.
    if (EscDown() && !m_escLatch) {
        CloseEscMenu();
        m_escLatch = 1;
        // The menu has just been closed and its handle reset, so it is not stepped any more.
        return;
    }
    StepEscMenu(events);
    if (CCursor* cursor = m_cursor.Get())
        cursor->arrow = 1;
}

// As the menu's "CONTINUE".
void CMapMode::CloseEscMenu()
{
    m_modeMusic = CSoundInstance::ResumeChain(m_modeMusic);
    m_dialogMusic = CSoundInstance::StopChain(m_dialogMusic);
    m_state = m_secondSavedState;
    m_pauseFlag = 0;
    m_dialogOpen = 0;
    // Close needs the handle, so the reset follows it; the empty handle makes the next
    // StateEscMenu build a new menu.
    if (CMenuFromFile* menu = m_escMenu.Get())
        menu->Close();
    m_escMenu.Reset();
}
