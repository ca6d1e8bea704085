#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/text_file.h"
#include "level/level_params.h"

// The two texts that name a background on the level-start box.
struct LevelNameEntry {
  std::string first, second;
};

// The predefined chains of a boss, combo or destroy level.
struct BossChainDesc {
  std::vector<std::string> chains;  // ball codes, one text per chain, in file order
  std::int32_t coinValue = 0;
  std::int32_t total = 0;           // the length of all chain texts together
};
using BossChainMap = std::map<CLevelKey, BossChainDesc, LevelKeyLessFn>;

enum class LevelAdvance { kNextLevel, kGameCompleted, kNotListed };

// The settings of every level: read once from "Gonfig\gameplay.txt" and
// "Gonfig\nameLevels.txt"; the geometry is read level by level when the map is entered.
class CGamePlay {
 public:
  static constexpr const char* kGameplayPath = "Gonfig\\gameplay.txt";
  static constexpr const char* kLevelNamesPath = "Gonfig\\nameLevels.txt";

  // The single object, made (and both files read) on first use.
  static CGamePlay* Instance();

  // An empty object, current level 1-1; the readers fill it.
  CGamePlay();

  // The record of the current player's level key.
  static CLevelParams* GetCurrentLevelParams();
  // The record of a key (by stage * 10 + level); a new default record when there is none.
  CLevelParams& GetLevelParams(const CLevelKey& key);

  bool ReadGameplay(const std::string& path);
  bool ReadGameplay(CTextFile& file);
  void ReadLevelNames(const std::string& path);
  void ReadLevelNamesText(std::u16string_view text);
  void ReadBossChains(const CTextNode& node);
  // Refills the shapes of the key's record from its geometry file and appends its wells.
  void LoadLevelGeometry(CLevelKey key);
  void LoadLevelGeometry(CLevelParams& record, CTextFile& file);

  // The boss-chain entry of a key; a key without one gets (and keeps) an empty entry.
  BossChainDesc& BossChainsOf(const CLevelKey& key);
  // The same for the current player's level, and that level's geometry (the map's Enter).
  BossChainDesc& CurrentBossChains();
  void LoadCurrentLevelGeometry();
  // The names of a background number (1..36); an empty entry when the names file has none.
  const LevelNameEntry& LevelNameOf(int backgroundNumber) const;

  // The first key of the level list with the same stage and level, or -1.
  int FindLevelKey(const CLevelKey& key) const;
  // Moves playerKey to the level after it in the level list and makes that the current key.
  // After the last level, onGameCompleted runs (the callers decide what completing means);
  // a key outside the list changes nothing.
  LevelAdvance AdvanceLevel(CLevelKey& playerKey, const std::function<void()>& onGameCompleted = {});
  // The same for the current player's record.
  LevelAdvance AdvancePlayerLevel(const std::function<void()>& onGameCompleted = {});

  // The level named by START_LEVEL (or 1-1 without it), when the level list holds it.
  bool GetStartLevelKey(CLevelKey* key) const;

  LevelRecordMap levelRecords;
  LevelIndexMap levelIndex;
  std::vector<LevelNameEntry> levelNames;
  std::vector<CLevelKey> levelList;
  BossChainMap bossChains;
  CLevelKey currentLevelKey{1, 1, 0};
  CLevelKey startLevelKey{0, 0, 0};
  bool startLevelKeyValid = false;

 private:
  void ReadLevelList(const CTextNode& node);
  bool ReadLevelLine(const CTextNode& line, int index);
  void ReadNumericKey(const CTextNode& node, const struct ParamKey& key);
  void SetEasyWordOfLevel(const ParamKey& key, const CTextNode& entry);
};

// Gives the player record the start level key and the current flask settings. The application
// calls it before any record is read; calling it again is harmless.
void LinkGameplayToPlayerRecord();
