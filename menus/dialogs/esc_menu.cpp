// The ESC menu: back to where it was opened from, or on to the help, leave or options dialog
// with the menu waiting underneath.
#include "app/base_mode.h"
#include "menus/dialogs/dialog_click.h"
#include "menus/framework/menu_button_id.h"
#include "menus/framework/menu_from_file.h"

namespace {
// Opened from the level's upgrade shop, whose dialog music goes on.
constexpr int kStateUpgradeShop = 14;
}  // namespace

void CBaseMode::HandleEscMenu(const EventList& events)
{
    CMenuFromFile* menu = m_escMenu.Get();
    if (!menu)
        return;
    for (const MessageRecord* record : events) {
        menu->OnItemEvent(record);
        // While a dialog opened from the menu is up, the menu's buttons do nothing.
        if (!record->hasEvent || record->senderId != kButtonFromFile || m_state != kStatePauseMenu)
            continue;
        const std::string name = ClickedButton(*menu, record);
        if (name == "CONTINUE") {
            m_modeMusic = CSoundInstance::ResumeChain(m_modeMusic);
            if (m_secondSavedState != kStateUpgradeShop)
                m_dialogMusic = CSoundInstance::StopChain(m_dialogMusic);
            m_state = m_secondSavedState;
            m_pauseFlag = 0;
            m_dialogOpen = 0;
            menu->Close();
            m_escMenu.Reset();
            return;
        }
        const int next = name == "HELP" ? kStateHelp : name == "LEAVE" ? kStateLeaveDialog
                         : name == "OPTION"                            ? kStateOptions
                                                                       : -1;
        if (next < 0)
            continue;
        menu->DisableItems();
        m_state = next;
        m_savedState = kStatePauseMenu;
    }
}
