// Level mode: the dialog states. The shared dialogs, the statistics wall and the shop are not
// built yet; until they are, each of these states does what its closing button would.
#include <cstdio>

#include "app/application.h"
#include "level/gameplay.h"
#include "level/level_mode.h"
#include "level/mode/level_furniture.h"
#include "menus/framework/base_menu_big.h"
#include "profile/profile_manager.h"

// The window closed: a won level moves the player on, Leave saves, the game ends.
void CLevelMode::StateExit()
{
    m_dialogPause = 1;
    m_pauseFlag = 0;
    if (m_levelWon)
        CGamePlay::Instance()->AdvancePlayerLevel([] { GetPlayerInfo()->gameCompleted = 1; });
    Leave();
    if (CApplication* app = GetApplication())
        app->EndLoop();
}

// ESC or MENU: back where it was opened from, as the menu's "CONTINUE".
void CLevelMode::StateEscMenu()
{
    m_pauseFlag = 0;
    m_dialogPause = 0;
    m_state = m_secondSavedState;
    m_escLatch = 1;
    m_spaceLatch = 1;
}

// The hi-score table's "OK" at once: back to game over, which then ends the run.
void CLevelMode::StateHiScores()
{
    const int state = m_state;
    m_state = m_savedState;
    m_savedState = state;
}

// After a won level: the next level on the map, or the main menu after the last one.
void CLevelMode::StateStatistics()
{
    m_overlayAlpha.SetTarget(0.75f);
    m_dialogPause = 1;
    CPlayerInfo* player = GetPlayerInfo();
    const LevelAdvance advance = CGamePlay::Instance()->AdvancePlayerLevel([player] { player->gameCompleted = 1; });
    if (advance == LevelAdvance::kGameCompleted) {
        m_nextModeRequest = kModeMenu;
        return;
    }
    player->newMapStep = 1;
    m_nextModeRequest = kModeMap;
}

void CLevelMode::StateHelpPage()
{
    if (m_stateEntered)
        m_helpPageFlag = 1;
    if (!m_helpPage) {
        char name[48];
        std::snprintf(name, sizeof name, "Graphics\\menu_ingame_help_%i", m_helpPageNumber + 1);
        m_helpPage = MakeHandle(ShowHelpPicture(m_objectManager, 33, name, m_helpPageX, m_helpPageY));
    }
    if (!m_frame->leftClick)
        return;
    if (CBaseMenuBig* page = m_helpPage.Get())
        page->Close();
    m_helpPage.Reset();
    m_helpPageFlag = 0;
    m_state = m_helpPageNumber == 8 ? kLevelBossEndMusic : m_helpPageNumber == 5 ? kLevelUpgradeShop : kLevelPlay;
}
