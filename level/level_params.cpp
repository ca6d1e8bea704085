/*
 * Hands out a level's settings block for one difficulty, by default the current player's.
 */
#include "level/level_params.h"

#include <algorithm>

#include "profile/player_info.h"
#include "profile/profile_manager.h"

CLevelParams::CLevelParams() = default;

DifficultyParams* CLevelParams::GetDifficultyParams(int d) {
  // With three blocks, 7 gives block 2 and -1 gives block 0.
  return &difficulty[std::clamp(d, 0, kDifficulties - 1)];
}

const DifficultyParams* CLevelParams::GetDifficultyParams(int d) const {
  return &difficulty[std::clamp(d, 0, kDifficulties - 1)];
}

DifficultyParams* CLevelParams::GetDifficultyParams() {
  return GetDifficultyParams(static_cast<int>(GetPlayerInfo()->difficulty));
}
