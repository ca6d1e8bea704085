// The shared dialog states of every mode: which dialog each state builds, on which layer, and
// the handler it runs every frame.
#include "app/base_mode.h"
#include "engine/object_factory.h"
#include "menus/dialogs/dialog_click.h"
#include "menus/dialogs/dialog_files.h"
#include "menus/framework/menu_from_file.h"
#include "menus/help/help_menu1.h"

CMenuFromFile* CBaseMode::BuildFileDialog(ObjectHandle<CMenuFromFile>& slot, const char* file, int layer)
{
    auto* menu = CreateHeld<CMenuFromFile>(slot, layer, kTypeMenuFromFile);
    if (menu)
        menu->LoadFromFile(file, 0.0f, 0.0f);
    return menu;
}

// A dialog is built on its state's first frame, and whenever its slot holds no open dialog
// (a state reached without being entered must not wait for a dialog that is not there).
static bool NeedsBuilding(const ObjectHandle<CMenuFromFile>& slot, bool entered)
{
    const CMenuFromFile* dialog = slot.GetLiving();
    return !dialog || (entered && !dialog->IsOpen());
}

bool CBaseMode::StepSharedDialogs(const EventList& events)
{
    const bool entered = m_stateEntered != 0;
    switch (m_state) {
    case kStateExitDialog:
        if (!m_exitReturn.held)
            return false;  // a mode idling in state 0
        m_dialogOpen = 1;
        m_pauseFlag = 0;
        if (!m_exitDialog.GetLiving()) {
            BuildFileDialog(m_exitDialog, dialog_files::kExit, m_dialogLayers.exit);
            // The sliders and boxes below write settings themselves: none moves under the question.
            SetSettingControlsEnabled(m_optionsDialog.GetLiving(), 0);
        }
        HandleExitDialog(events);
        return true;
    case kStateOptions:
    case kStateOptionsKept:
        if (NeedsBuilding(m_optionsDialog, entered))
            BuildFileDialog(m_optionsDialog, dialog_files::kOptionsInMenu, m_dialogLayers.options);
        HandleOptionsDialog(events);
        return true;
    case kStateCredits:
        if (NeedsBuilding(m_creditsDialog, entered))
            BuildFileDialog(m_creditsDialog, dialog_files::kCredits, m_dialogLayers.credits);
        HandleCreditsDialog(events);
        return true;
    case kStateHelp:
        if (!m_helpMenu.GetLiving() || (entered && !m_helpMenu.GetLiving()->IsOpen()))
            BuildHelpMenu(m_dialogLayers.help);
        HandleHelpMenu(events);
        return true;
    case kStateLeaveDialog:
        if (NeedsBuilding(m_leaveDialog, entered)) {
            BuildFileDialog(m_leaveDialog, dialog_files::kLeave, m_dialogLayers.leave);
            SaveOnLeaveDialog();
        }
        HandleLeaveDialog(events);
        return true;
    default:
        return false;
    }
}

void CBaseMode::StepEscMenu(const EventList& events)
{
    if (!m_escMenu.GetLiving())
        BuildFileDialog(m_escMenu, dialog_files::kEscMenu, m_dialogLayers.escMenu);
    if (CMenuFromFile* menu = m_escMenu.Get())
        menu->EnableItems();
    HandleEscMenu(events);
}
