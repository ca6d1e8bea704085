// Main menu: the handlers of its own dialogs: the main menu, the new-game flow (difficulty and
// the continue question) and the player selection's three messages.
#include <string>

#include "menus/dialogs/dialog_click.h"
#include "menus/framework/menu_button_id.h"
#include "menus/framework/menu_from_file.h"
#include "menus/main_menu/menu_mode.h"
#include "profile/player_info.h"

namespace {

struct NamedState {
    const char* name;
    int state;
};

constexpr NamedState kMainMenuButtons[] = {
    {"START", kMenuStartGame}, {"HISCORE", kMenuHiScores},     {"OPTION", kStateOptionsKept},
    {"WALLPAPERS", kMenuWallpapers}, {"CHANGENAME", kMenuSelectName}, {"HELP", kStateHelp},
};

constexpr NamedState kDifficulties[] = {{"EASY", 0}, {"NORMAL", 1}, {"HARD", 2}};

// After "GAMENO" the choice leads straight to the map; after "START" of a fresh player the
// intro story and the help come first.
constexpr int kFromStart = kMenuMain;

}  // namespace

void CMenuMode::HandleMainMenu(const EventList& events)
{
    CMenuFromFile* menu = m_mainMenu.Get();
    if (!menu)
        return;
    for (const MessageRecord* record : events) {
        if (!record->hasEvent || record->senderId != kButtonFromFile)
            continue;
        menu->OnItemEvent(record);
        const std::string name = ClickedButton(*menu, record);
        if (name == "QUIT") {
            m_savedState = kMenuMain;
            OpenExitDialog();
            return;
        }
        for (const NamedState& button : kMainMenuButtons) {
            if (name == button.name) {
                m_savedState = kMenuMain;
                m_state = button.state;
                return;
            }
        }
    }
}

void CMenuMode::HandleDifficultyDialog(const EventList& events)
{
    CMenuFromFile* dialog = m_difficultyDialog.Get();
    HandleDialogButtons(dialog, events, [&](const std::string& name) {
        if (name == "CANCEL") {
            m_state = m_savedState;
            dialog->Close();
            return true;
        }
        for (const NamedState& choice : kDifficulties) {
            if (name != choice.name)
                continue;
            CPlayerInfo* player = Player();
            // A new game instead of the one in progress: the progress goes only now, so that
            // CANCEL gave it back untouched.
            if (m_savedState == kMenuContinueGame)
                player->ResetNewGame();
            player->difficulty = static_cast<uint32_t>(choice.state);
            m_state = m_savedState == kFromStart ? kStateStory : kStateAfterIntroHelp;
            dialog->Close();
            return true;
        }
        return false;
    });
}

void CMenuMode::HandleContinueGameDialog(const EventList& events)
{
    CMenuFromFile* dialog = m_continueDialog.Get();
    HandleDialogButtons(dialog, events, [&](const std::string& name) {
        if (name == "GAME") {
            m_state = kStateAfterIntroHelp;
        } else if (name == "GAMENO") {
            m_state = kMenuDifficulty;
            m_savedState = kMenuContinueGame;
        } else if (name == "OK") {
            m_state = kMenuMain;
            m_savedState = kMenuContinueGame;
        } else {
            return false;
        }
        dialog->Close();
        return true;
    });
}

void CMenuMode::ReturnToSelection(ObjectHandle<CMenuFromFile>& slot)
{
    m_state = kMenuSelectName;
    if (CMenuFromFile* dialog = slot.Get())
        dialog->Close();
    slot.Reset();
}

void CMenuMode::HandleDeleteConfirmDialog(const EventList& events)
{
    HandleDialogButtons(m_deleteConfirmDialog.Get(), events, [&](const std::string& name) {
        if (name != "YES" && name != "NO")
            return false;
        ReturnToSelection(m_deleteConfirmDialog);
        if (name == "YES")
            DeleteSelectedPlayer();
        SetSelectionEnabled(true);
        return true;
    });
}

void CMenuMode::HandleAlreadyExistDialog(const EventList& events)
{
    HandleDialogButtons(m_alreadyExistsDialog.Get(), events, [&](const std::string& name) {
        if (name != "OK")
            return false;
        ReturnToSelection(m_alreadyExistsDialog);
        SetSelectionEnabled(true);
        return true;
    });
}

// The message comes only for an empty list: its OK goes on to the name entry, so that there
// is always a way to a player.
void CMenuMode::HandleNoProfileDialog(const EventList& events)
{
    HandleDialogButtons(m_noProfileDialog.Get(), events, [&](const std::string& name) {
        if (name != "OK")
            return false;
        ReturnToSelection(m_noProfileDialog);
        if (CBaseMenuBig* selection = SelectionMenu())
            selection->Close();
        m_selectNameMenu.Reset();
        m_state = kMenuEnterName;
        return true;
    });
}
