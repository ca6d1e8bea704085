// Main menu: the state machine. Each state builds its dialog on its first frame and runs the
// dialog's handler every frame; the menu underneath stays disabled while a dialog is up.
#include "menus/dialogs/dialog_files.h"
#include "menus/framework/menu_from_file.h"
#include "menus/main_menu/menu_files.h"
#include "menus/main_menu/menu_mode.h"
#include "profile/player_info.h"
#include "sound/sound_manager.h"

namespace {
constexpr int kMainMenuLayer = 2;
constexpr int kDialogLayer = 16;
constexpr int kMessageLayer = 18;
}  // namespace

bool CMenuMode::NeedsDialog(const ObjectHandle<CMenuFromFile>& slot) const
{
    const CMenuFromFile* dialog = slot.GetLiving();
    return !dialog || (m_stateEntered && !dialog->IsOpen());
}

void CMenuMode::DisableMainMenu()
{
    if (CMenuFromFile* menu = m_mainMenu.Get())
        menu->DisableItems();
}

// Once per entry, by the first of the main menu and the name entry that runs.
void CMenuMode::BuildMainMenu()
{
    if (m_mainMenuBuilt)
        return;
    m_menuMusic = m_soundManager->PlaySoundEx("MENU", 1);
    m_modeMusic = m_menuMusic;
    if (BuildFileDialog(m_mainMenu, menu_files::kMainMenu, kMainMenuLayer))
        m_mainMenu.Get()->dimFlag = 0;  // the scene stays bright behind it
    m_mainMenuBuilt = true;
}

void CMenuMode::StepState(const EventList& events)
{
    ShowLoadingScreen(false);
    switch (m_state) {
    case kStateExitDialog:
    case kStateHelp:
        StepSharedDialogs(events);
        DisableMainMenu();
        break;
    case kStateCredits:
        StepSharedDialogs(events);
        DisableMainMenu();
        if (CMenuFromFile* options = m_optionsDialog.Get())
            options->DisableItems();
        break;
    case kStateStory:
        // The intro of a new game; its SKIP goes on to the help.
        StepStoryMenu(events, kDialogLayer, 0);
        DisableMainMenu();
        break;
    case kMenuMain:
        StateMainMenu(events);
        break;
    case kMenuHiScores:
        StateHiScores(events);
        DisableMainMenu();
        break;
    case kMenuWallpaperPreview:
        StateWallpaperPreview(events);
        DisableMainMenu();
        break;
    case kStateAfterIntroHelp:
        m_nextModeRequest = kModeMap;
        break;
    case kStateOptionsKept:
        StateMenuOptions(events);
        DisableMainMenu();
        break;
    case kMenuEnterName:
        BuildMainMenu();
        StateEnterName(events);
        DisableMainMenu();
        break;
    case kMenuSelectName:
        StateSelectName(events);
        DisableMainMenu();
        break;
    case kMenuDeleteConfirm:
        StepMessageDialog(m_deleteConfirmDialog, menu_files::kDeleteConfirm, &CMenuMode::HandleDeleteConfirmDialog,
                          events);
        break;
    case kMenuAlreadyExists:
        StepMessageDialog(m_alreadyExistsDialog, menu_files::kAlreadyExists, &CMenuMode::HandleAlreadyExistDialog,
                          events);
        break;
    case kMenuNoProfile:
        StepMessageDialog(m_noProfileDialog, menu_files::kNoProfile, &CMenuMode::HandleNoProfileDialog, events);
        break;
    case kMenuStartGame:
        StateStartGame();
        DisableMainMenu();
        break;
    case kMenuDifficulty:
        if (NeedsDialog(m_difficultyDialog))
            BuildFileDialog(m_difficultyDialog, menu_files::kDifficulty, kDialogLayer);
        HandleDifficultyDialog(events);
        DisableMainMenu();
        break;
    case kMenuContinueGame:
        if (NeedsDialog(m_continueDialog))
            BuildFileDialog(m_continueDialog, menu_files::kContinueGame, kDialogLayer);
        HandleContinueGameDialog(events);
        DisableMainMenu();
        break;
    case kMenuWallpapers:
        StateWallpapers(events);
        DisableMainMenu();
        break;
    default:
        break;  // 1, 2, 5, 7, 10, 14, 15: nothing in the main menu
    }
}

void CMenuMode::StateMainMenu(const EventList& events)
{
    BuildMainMenu();
    if (CMenuFromFile* menu = m_mainMenu.Get())
        menu->EnableItems();
    HandleMainMenu(events);
}

// The main menu's own copy of the options, over the menu; its credits come back to it still open.
void CMenuMode::StateMenuOptions(const EventList& events)
{
    if (NeedsDialog(m_optionsDialog))
        BuildFileDialog(m_optionsDialog, dialog_files::kOptions, m_dialogLayers.options);
    if (CMenuFromFile* options = m_optionsDialog.Get())
        options->EnableItems();
    HandleOptionsDialog(events);
}

void CMenuMode::StepMessageDialog(ObjectHandle<CMenuFromFile>& slot, const char* file,
                                  void (CMenuMode::*handler)(const EventList&), const EventList& events)
{
    if (!slot.GetLiving())
        BuildFileDialog(slot, file, kMessageLayer);
    (this->*handler)(events);
}

// A fresh or reset player chooses the difficulty; one with a game in progress is asked first.
void CMenuMode::StateStartGame()
{
    m_state = Player()->newGame ? kMenuDifficulty : kMenuContinueGame;
}

void CMenuMode::ResumeMenuMusic()
{
    m_menuMusic = CSoundInstance::ResumeChain(m_menuMusic);
    m_dialogMusic = CSoundInstance::StopChain(m_dialogMusic);
}
