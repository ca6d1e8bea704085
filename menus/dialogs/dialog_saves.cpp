// What the shared dialogs keep of the player's progress: the exit's and a quit signal's saves,
// the leave dialog's, and the move to the next level after a won one.
#include "app/base_mode.h"
#include "chain/cool_chain/cool_chain.h"
#include "engine/object_manager.h"
#include "level/gameplay.h"
#include "profile/player_info.h"
#include "profile/profile_manager.h"

namespace {

// Nothing is written before a player is loaded (the loading screen, a first start).
void SaveLoadedPlayer()
{
    CProfileManager* profiles = GetProfileManager();
    if (!profiles->CurrentPlayerName().empty())
        profiles->SaveProfile();
}

// A run without lives starts anew, as at game over.
void ResetRunBelow(CPlayerInfo& player, int lives)
{
    if (player.lives >= lives)
        return;
    player.ResetRun();
    player.ResetLevelState();
}

}  // namespace

void CBaseMode::AdvanceWonLevel()
{
    CPlayerInfo* player = Player();
    const LevelAdvance advance =
        CGamePlay::Instance()->AdvanceLevel(player->levelKey, [player] { player->gameCompleted = 1; });
    if (advance == LevelAdvance::kNextLevel)
        player->newMapStep = 1;
}

void CBaseMode::StoreChains()
{
    CPlayerInfo* player = Player();
    for (int slot = 0; slot < 2; ++slot) {
        CCoolChain* chain = m_objectManager->GetCoolChain(slot);
        if (!chain)
            continue;
        // A second store replaces the first: the chain is kept once.
        player->savedChains[slot].clear();
        chain->SaveBalls(player->savedChains[slot]);
    }
}

void CBaseMode::SaveBeforeQuit()
{
    CPlayerInfo* player = Player();
    if (m_levelWon) {
        // The next level starts clean: nothing of the won one (boss end, full flask, chains).
        AdvanceWonLevel();
        player->ResetLevelState();
    } else {
        StoreChains();
    }
    ResetRunBelow(*player, 1);
    SaveLoadedPlayer();
}

void CBaseMode::SaveOnLeaveDialog()
{
    if (!m_levelWon)
        StoreChains();
    ResetRunBelow(*Player(), 0);
    SaveLoadedPlayer();
}
