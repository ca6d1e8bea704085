// Main menu: the states whose menus come with their own classes (name entry, player selection,
// hi-scores, wallpapers). Until a class is there, its state does what the menu's closing
// button would, each in one function, so that wiring a menu in replaces one body.
#include <cstdio>

#include "data/text_codec.h"
#include "menus/framework/base_menu_big.h"
#include "menus/main_menu/menu_mode.h"
#include "profile/player_info.h"
#include "profile/profile_manager.h"

namespace {
// What the name field offers before the player types.
constexpr const char* kPresetName = "PLAYER1";
}  // namespace

// The name entry's "OK" with the preset name: the first player is made.
void CMenuMode::StateEnterName()
{
    CProfileManager* profiles = GetProfileManager();
    profiles->SetCurrentPlayerName(ToWideString(kPresetName));
    Player()->name = kPresetName;
    // A file the game may not read stays in place: the player then plays on unsaved.
    if (profiles->HasPlayerFile() || !profiles->CreateProfileStorage())
        std::fprintf(stderr, "The new player could not be saved; progress will not be kept.\n");
    m_state = kMenuMain;
}

// The selection's "CANCEL".
void CMenuMode::StateSelectName()
{
    m_state = kMenuMain;
    ResumeMenuMusic();
}

// The hi-score table's "OK": back where it was opened from.
void CMenuMode::StateHiScores()
{
    const int state = m_state;
    m_state = m_savedState;
    m_savedState = state;
}

// The gallery's "CLOSE".
void CMenuMode::StateWallpapers()
{
    ResumeMenuMusic();
    m_state = kMenuMain;
    m_savedState = kMenuWallpapers;
}

// The preview's "Close": back to the gallery.
void CMenuMode::StateWallpaperPreview()
{
    m_state = m_savedState;
    m_savedState = kMenuWallpaperPreview;
}

CBaseMenuBig* CMenuMode::SelectionMenu() const { return m_selectNameMenu.GetLiving(); }

void CMenuMode::SetSelectionEnabled(bool enabled)
{
    if (CBaseMenuBig* selection = SelectionMenu()) {
        if (enabled)
            selection->EnableItems();
        else
            selection->DisableItems();
    }
}

// The selection's own work on its selected row.
void CMenuMode::DeleteSelectedPlayer() {}
