// The hi-score state of the main menu and the level: the table and its two buttons.
#include "app/base_mode.h"
#include "engine/message_record.h"
#include "engine/object_factory.h"
#include "menus/framework/item_menu.h"
#include "menus/framework/menu_button_id.h"
#include "menus/hiscore/hi_score.h"
#include "profile/profile_manager.h"

// The table is built only on a frame that enters the state, and only while no living one is held.
// Events are handled in that same frame, as soon as the handle gives a table.
void CBaseMode::StepHiScoreMenu(const EventList& events)
{
    if (m_stateEntered && !m_hiScoreMenu.GetLiving()) {
        if (auto* table = CreateHeld<CHiScore>(m_hiScoreMenu, m_dialogLayers.hiScore, kTypeHiScore))
            table->Show();
    }
    if (m_hiScoreMenu.Get())
        HandleHiScoreMenu(events);
}

void CBaseMode::HandleHiScoreMenu(const EventList& events)
{
    for (const MessageRecord* record : events) {
        CHiScore* table = m_hiScoreMenu.Get();
        if (!table)
            return;
        // The table sees each record before the click test, so events other than clicks reach it
        // too.
        table->OnItemEvent(record);
        if (!record->hasEvent || record->eventCode != CItemMenu::kClick)
            continue;
        if (record->senderId == kButtonHiScoreOk) {
            m_modeMusic = CSoundInstance::ResumeChain(m_modeMusic);
            m_dialogMusic = CSoundInstance::StopChain(m_dialogMusic);
            table->Close();
            m_hiScoreMenu.Reset();
            // Goes back to the state saved at opening and leaves the hi-score state as the saved
            // one. The return ends the walk, since the table is closed by now.
            std::swap(m_state, m_savedState);
            return;
        }
        if (record->senderId == kButtonHiScoreClear) {
            // The store is cleared before the rebuild, because BuildTable makes its rows from what
            // is stored.
            GetProfileManager()->ClearHiScores();
            table->BuildTable();
            return;
        }
    }
}
