/*
 * Holds the one settings object and answers lookups by level key or background number, creating an
 * empty record where a key has none. Progress through the game is a walk along levelList: the
 * player's key is found there and replaced by its successor. Calls about the current level take
 * the key from the player record, so they need a player to be present.
 */
#include "level/gameplay.h"

#include "engine/log.h"
#include "profile/player_info.h"
#include "profile/profile_manager.h"

CGamePlay::CGamePlay() = default;

CGamePlay* CGamePlay::Instance() {
  // The static initialiser runs once, on the first call. Neither reader may call Instance() from
  // inside it, as re-entering the initialisation is undefined.
  static CGamePlay* instance = [] {
    auto* g = new CGamePlay();
    g->ReadGameplay(kGameplayPath);
    g->ReadLevelNames(kLevelNamesPath);
    return g;
  }();
  return instance;
}

CLevelParams* CGamePlay::GetCurrentLevelParams() {
  return &Instance()->GetLevelParams(GetPlayerInfo()->levelKey);
}

CLevelParams& CGamePlay::GetLevelParams(const CLevelKey& key) {
  auto it = levelRecords.find(key);
  if (it == levelRecords.end()) it = levelRecords.emplace(key, CLevelParams()).first;
  return it->second;
}

BossChainDesc& CGamePlay::BossChainsOf(const CLevelKey& key) { return bossChains[key]; }

BossChainDesc& CGamePlay::CurrentBossChains() { return BossChainsOf(GetPlayerInfo()->levelKey); }

void CGamePlay::LoadCurrentLevelGeometry() { LoadLevelGeometry(GetPlayerInfo()->levelKey); }

const LevelNameEntry& CGamePlay::LevelNameOf(int backgroundNumber) const {
  // Static, because the function returns a reference that must outlive the call.
  static const LevelNameEntry empty;
  // Background 1 has its names at index 0.
  const int i = backgroundNumber - 1;
  if (i < 0 || i >= static_cast<int>(levelNames.size())) return empty;
  return levelNames[i];
}

int CGamePlay::FindLevelKey(const CLevelKey& key) const {
  for (std::size_t i = 0; i < levelList.size(); ++i) {
    // The goal kind is ignored, so a key holding only stage and level still matches.
    if (levelList[i].world == key.world && levelList[i].level == key.level) return static_cast<int>(i);
  }
  return -1;
}

LevelAdvance CGamePlay::AdvanceLevel(CLevelKey& playerKey, const std::function<void()>& onGameCompleted) {
  const int i = FindLevelKey(playerKey);
  if (i < 0) {
    Log("Level %d-%d is not in the level list: no next level", playerKey.world, playerKey.level);
    return LevelAdvance::kNotListed;
  }
  // In a list of three, index 2 is the last: playerKey stays as it is and only the callback runs.
  if (i + 1 >= static_cast<int>(levelList.size())) {
    if (onGameCompleted) onGameCompleted();
    return LevelAdvance::kGameCompleted;
  }
  // The whole list entry is copied, so the player's key also takes the goal kind of the new level.
  currentLevelKey = levelList[i + 1];
  playerKey = currentLevelKey;
  return LevelAdvance::kNextLevel;
}

LevelAdvance CGamePlay::AdvancePlayerLevel(const std::function<void()>& onGameCompleted) {
  return AdvanceLevel(GetPlayerInfo()->levelKey, onGameCompleted);
}

bool CGamePlay::GetStartLevelKey(CLevelKey* key) const {
  // On false the caller's key is left untouched.
  if (!startLevelKeyValid) return false;
  *key = startLevelKey;
  return true;
}

void LinkGameplayToPlayerRecord() {
  PlayerGameplayLink link;
  // Both lambdas look up their data when called, so the flask values follow the player's level at
  // that moment.
  link.startLevelKey = [](CLevelKey* key) { return CGamePlay::Instance()->GetStartLevelKey(key); };
  link.flaskParams = [](float* capacity, float* scoreLevel) {
    const DifficultyParams* p = CGamePlay::GetCurrentLevelParams()->GetDifficultyParams();
    *capacity = p->INC_KOLBA;
    *scoreLevel = p->SCORE_LEVEL;
    return true;
  };
  SetPlayerGameplayLink(link);
}
