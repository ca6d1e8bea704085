/*
 * Supplies the data and the actions in which the three super-bonuses differ. Two actions reach the
 * chains through the scene; the third leaves a mark in the player record for a later shot. They
 * share one signature so that the table can hold them as plain function pointers, and each ignores
 * the argument it does not need.
 */
#include "level/panel/super_bonus_table.h"

#include "chain/ball_kind.h"
#include "chain/cool_chain/cool_chain.h"
#include "engine/object_manager.h"
#include "platform/key_codes.h"
#include "profile/player_info.h"

namespace {

// Slot 0, then slot 1; an empty slot is skipped.
template <class Action>
void OnEveryChain(CObjectManager* scene, Action action)
{
    // A null scene counts as two empty slots, so nothing runs.
    for (int slot = 0; slot < 2; ++slot) {
        if (CCoolChain* chain = scene ? scene->GetCoolChain(slot) : nullptr)
            action(*chain);
    }
}

void FireRecolor(CObjectManager* scene, CPlayerInfo*)
{
    OnEveryChain(scene, [](CCoolChain& chain) { chain.RunRecolor(); });
}

void FireLava(CObjectManager* scene, CPlayerInfo*)
{
    OnEveryChain(scene, [](CCoolChain& chain) { chain.StartLavaRun(); });
}

// Arms the launcher's next ball, whatever was armed before.
void FireGold(CObjectManager*, CPlayerInfo* player)
{
    player->nextShotBonus = kBonusGoldShot;
}

}  // namespace

// The row number is also the index into the panel's arrays, and the values follow the field order
// of SuperBonusSpec, so neither order can change alone.
const SuperBonusSpec kSuperBonuses[kSuperBonusCount] = {
    {"recolour", &CPlayerInfo::recolorGranted, "Graphics\\sb_recolor.jpg", 32.0f, 97.0f, 582.0f, 15, kKey1,
     "Particles\\SbonusRecolor.prs", "Particles\\SbonusRecolorActivate.prs", "Particles\\SbonusRecolorTime.prs",
     "Particles\\SbonusRecolorEnter.prs", "RECOLOR_ENTER", false, false, &FireRecolor},
    {"lava", &CPlayerInfo::lavaGranted, "Graphics\\sb_Skorpion.jpg", 34.0f, 130.0f, 583.0f, 30, kKey2,
     "Particles\\SbonusLava.prs", "Particles\\SbonusLavaActivate.prs", "Particles\\SbonusLavaTime.prs",
     "Particles\\SbonusLavaEnter.prs", "LAVA_ENTER", true, false, &FireLava},
    {"gold", &CPlayerInfo::goldGranted, "Graphics\\sb_StopBall.jpg", 34.0f, 162.0f, 583.0f, 30, kKey3,
     "Particles\\SbonusGold.prs", "Particles\\SbonusGoldActivate.prs", "Particles\\SbonusGoldTime.prs",
     "Particles\\SbonusGoldEnter.prs", "GOLD_ENTER", false, true, &FireGold},
};
