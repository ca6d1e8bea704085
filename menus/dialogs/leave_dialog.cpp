// The leave question: back to the menu it was opened from, or out to the main menu.
#include "app/base_mode.h"
#include "menus/dialogs/dialog_click.h"
#include "menus/framework/menu_from_file.h"
#include "profile/player_info.h"

void CBaseMode::HandleLeaveDialog(const EventList& events)
{
    CMenuFromFile* dialog = m_leaveDialog.Get();
    HandleDialogButtons(dialog, events, [&](const std::string& name) {
        if (name == "CANCEL") {
            m_pauseFlag = 0;
            m_dialogOpen = 0;
            m_state = m_savedState;
            dialog->Close();
            return true;
        }
        if (name == "EXIT") {
            dialog->Close();
            if (m_levelWon) {
                AdvanceWonLevel();
                Player()->ResetLevelState();
            }
            m_nextModeRequest = kModeMenu;
            return true;
        }
        return false;
    });
}
