// The options dialog (its sliders and boxes write the settings themselves) and the credits
// opened from it.
#include "app/base_mode.h"
#include "menus/dialogs/dialog_click.h"
#include "menus/framework/menu_from_file.h"

void CBaseMode::HandleOptionsDialog(const EventList& events)
{
    CMenuFromFile* dialog = m_optionsDialog.Get();
    if (!dialog)
        return;
    for (const MessageRecord* record : events) {
        const std::string name = ClickedButton(*dialog, record);
        if (name == "OK1") {
            m_state = m_savedState;
            dialog->Close();
            return;
        }
        if (name == "CREDITS") {
            m_state = kStateCredits;  // the options stay open underneath
            return;
        }
    }
}

// "OK1" returns to the options still open: state 13 without a first frame builds nothing anew.
void CBaseMode::HandleCreditsDialog(const EventList& events)
{
    CMenuFromFile* dialog = m_creditsDialog.Get();
    if (!dialog)
        return;
    for (const MessageRecord* record : events) {
        if (ClickedButton(*dialog, record) != "OK1")
            continue;
        m_lastState = kStateOptionsKept;
        m_state = kStateOptionsKept;
        m_stateEntered = 0;
        dialog->Close();
        return;
    }
}
