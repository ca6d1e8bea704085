// The exit question: opened over whatever is open when the window closes (or the main menu's
// "QUIT"); "CANCEL" gives back exactly what it interrupted, "EXIT" saves and ends the game.
#include "app/application.h"
#include "app/base_mode.h"
#include "engine/object_manager.h"
#include "menus/dialogs/dialog_click.h"
#include "menus/framework/item_menu.h"
#include "menus/framework/menu_from_file.h"

void SetSettingControlsEnabled(CMenuFromFile* dialog, int32_t enabled)
{
    if (!dialog)
        return;
    for (const MenuItemEntry& entry : dialog->namedItems) {
        CItemMenu* item = entry.item.Get();
        if (item && (item->kind == kItemSlider || item->kind == kItemCheckBox))
            item->enabled = enabled;
    }
}

void CBaseMode::OpenExitDialog()
{
    if (m_exitReturn.held)
        return;  // a second close while the question is up
    m_exitReturn.held = true;
    m_exitReturn.state = m_state;
    m_exitReturn.lastState = m_lastState;
    m_exitReturn.dialogOpen = m_dialogOpen;
    m_exitReturn.pause = m_pauseFlag;
    m_state = kStateExitDialog;
}

void CBaseMode::HandleExitDialog(const EventList& events)
{
    CMenuFromFile* dialog = m_exitDialog.Get();
    if (!dialog)
        return;
    // A paused scene still updates the dialog and everything above it.
    m_objectManager->SetPauseBase(dialog->layer - 11);
    HandleDialogButtons(dialog, events, [&](const std::string& name) {
        if (name == "CANCEL") {
            CancelExit();
            return true;
        }
        if (name == "EXIT") {
            SaveBeforeQuit();
            GetApplication()->EndLoop();
            return true;
        }
        return false;
    });
}

// The interrupted state goes on where it was: entered already if it was (its dialog is still
// there), or entered now if the close came before its first frame.
void CBaseMode::CancelExit()
{
    m_state = m_exitReturn.state;
    m_lastState = m_exitReturn.lastState;
    m_stateEntered = 0;
    m_dialogOpen = m_exitReturn.dialogOpen;
    m_pauseFlag = m_exitReturn.pause;
    m_exitReturn = ExitReturn{};
    // The click on CANCEL is used up: it must not also dismiss a box or help page given back.
    if (m_frame)
        m_frame->leftClick = 0;
    if (CMenuFromFile* dialog = m_exitDialog.Get())
        dialog->Close();
    m_exitDialog.Reset();
    SetSettingControlsEnabled(m_optionsDialog.GetLiving(), 1);
    m_objectManager->SetPauseBase(CObjectManager::kDefaultPauseBase);
}
