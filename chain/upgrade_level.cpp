/*
 * Looks the level up in the player record, except for kUpgradeNone, which returns 0 first.
 */
#include "chain/upgrade_level.h"

#include <algorithm>

#include "profile/player_info.h"
#include "profile/profile_manager.h"

int BonusUpgradeLevel(UpgradeKind kind) {
  if (kind == kUpgradeNone) return 0;
  return std::clamp(GetPlayerInfo()->GetUpgradeLevel(kind), 0, 3);
}
