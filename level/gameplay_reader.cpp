// "Gonfig\gameplay.txt": the level list, the numeric settings with their difficulty
// multipliers, the start level and the boss chains.
#include <algorithm>
#include <cstring>

#include "engine/log.h"
#include "level/background_names.h"
#include "level/gameplay.h"
#include "level/text_values.h"

bool CGamePlay::ReadGameplay(const std::string& path) {
  CTextFile file(path);
  if (!file.IsOpened()) Log("Gameplay settings \"%s\" not found: no levels", path.c_str());
  return ReadGameplay(file);
}

// Handles the nodes in file order. Numeric keys write only to records that already exist, so
// FON_LEVEL must stand before them in the file; START_LEVEL may stand anywhere, because it is
// applied after the loop.
bool CGamePlay::ReadGameplay(CTextFile& file) {
  bool haveStart = false;
  std::int32_t startStage = 1, startLevel = 1;
  for (;;) {
    const CTextNode node = file.ReadNode();
    if (node.name == "START_LEVEL") {
      std::int32_t s = 0, l = 0;
      // The first test catches two readable numbers that are out of range, the second accepts a
      // good pair, and what remains is a line with a number missing.
      if (IntValue(node, 0, &s) && IntValue(node, 1, &l) && !LevelKeyInRange(CLevelKey{s, l, 0})) {
        Log("START_LEVEL %d %d lies outside the levels a map can hold: line skipped", s, l);
      } else if (IntValue(node, 0, &s) && IntValue(node, 1, &l)) {
        haveStart = true;
        startStage = s;
        startLevel = l;
      } else {
        Log("START_LEVEL needs a stage and a level: line skipped");
      }
    } else if (node.name == "FON_LEVEL") {
      ReadLevelList(node);
    } else if (node.name == "BOSS_CHAIN") {
      ReadBossChains(node);
    } else if (const ParamKey* key = FindParamKey(node.name.c_str())) {
      ReadNumericKey(node, *key);
    }
    // Tested after the node is handled, so content that arrives together with the end mark still
    // counts.
    if (node.endOfFile) break;
  }
  // Without a usable START_LEVEL the current key keeps its value, which is 1-1 in a new object.
  if (haveStart) {
    currentLevelKey.world = startStage;
    currentLevelKey.level = startLevel;
  }
  // The start key is taken from the index, not from the line: this proves that the level is listed
  // and brings along its goal kind.
  for (const auto& [key, index] : levelIndex) {
    if (key.world == currentLevelKey.world && key.level == currentLevelKey.level) {
      startLevelKey = key;
      startLevelKeyValid = true;
    }
  }
  // AdvanceLevel takes the next element as the next level, so the list must be in key order. The
  // positions in levelIndex were given in file order and do not change here.
  std::stable_sort(levelList.begin(), levelList.end(), LevelKeyLess);
  return true;
}

void CGamePlay::ReadLevelList(const CTextNode& node) {
  const CTextNode* list = BlockValue(node, 0);
  if (!list) {
    Log("FON_LEVEL without its list of levels: skipped");
    return;
  }
  // Of three lines with a bad second one, the first gets index 0 and the third index 1.
  int index = 0;
  for (std::size_t i = 0; i < list->entries.size(); ++i) {
    // A rejected line takes no place on the map.
    if (const CTextNode* line = BlockValue(*list, i); line && ReadLevelLine(*line, index)) ++index;
  }
}

// Every check comes before the first write, so a rejected line leaves no trace in the index, the
// records or the list.
bool CGamePlay::ReadLevelLine(const CTextNode& line, int index) {
  std::int32_t stage = 0, level = 0, background = 0, goal = 0;
  if (!IntValue(line, 0, &stage) || !IntValue(line, 1, &level) || !IntValue(line, 2, &background) ||
      !IntValue(line, 3, &goal)) {
    Log("Level line \"%s\" needs stage, level, background and goal: skipped", line.name.c_str());
    return false;
  }
  if (!IsValidBackgroundNumber(background)) {
    Log("Level %d-%d names background %d, outside 1..%d: skipped", stage, level, background, kBackgroundCount);
    return false;
  }
  const CLevelKey key{stage, level, goal};
  if (!LevelKeyInRange(key)) {
    Log("Level %d-%d with goal kind %d lies outside the levels a map can hold: skipped", stage, level, goal);
    return false;
  }
  levelIndex[key] = index;
  CLevelParams& record = GetLevelParams(key);
  record.picturePath = BackgroundPicturePath(background);
  // SetEasyWordOfLevel compares this key with the level it looks for; a record without it would
  // miss its own settings.
  record.key = key;
  record.bossLevel = goal == 1;
  record.backgroundNumber = background;
  levelList.push_back(key);
  return true;
}

// Writes only the base value, in difficulty[0]; ReadNumericKey derives the other difficulties from
// it afterwards. A level that has no record is passed over and none is created.
void CGamePlay::SetEasyWordOfLevel(const ParamKey& key, const CTextNode& entry) {
  std::int32_t stage = 0, level = 0;
  double value = 0;
  if (!IntValue(entry, 0, &stage) || !IntValue(entry, 1, &level) || !NumberValue(entry, 2, &value)) {
    Log("%s: a level entry needs stage, level and value: skipped", key.key);
    return;
  }
  // Level 0 stands for the levels 0..9 of the stage. The map would take stage 2 level 0 for
  // stage 1 level 10, so the record's own stage and level must match.
  const int count = level == 0 ? 10 : 1;
  for (int i = 0; i < count; ++i) {
    const int l = level + i;  // no wrap: the wildcard walks 0..9
    auto it = levelRecords.find(CLevelKey{stage, l, 0});
    if (it != levelRecords.end() && it->second.key.world == stage && it->second.key.level == l)
      SetParamWord(it->second.difficulty[0], key, value);
  }
}

// Works in three passes: base values go into difficulty[0], then the factors are collected, then
// all three difficulties are computed. The factors follow the values in the node, so no product
// can be formed earlier.
void CGamePlay::ReadNumericKey(const CTextNode& node, const ParamKey& key) {
  // Guards the access to entries[0] below.
  if (node.entries.empty()) {
    Log("%s without a value: skipped", key.key);
    return;
  }
  // The value node is whatever the key's first value holds; a bare number holds no node.
  const CTextNode& values = node.entries[0].subNode;
  for (std::size_t i = 0; i < values.entries.size(); ++i) {
    double all = 0;
    // Only a bare number in first place applies to every level. Entries after it run later and so
    // override it for single levels; a first entry that is no number is itself read as a level
    // entry.
    if (i == 0 && NumberValue(values, 0, &all)) {
      for (auto& [k, record] : levelRecords) SetParamWord(record.difficulty[0], key, all);
    } else {
      SetEasyWordOfLevel(key, values.entries[i].subNode);
    }
  }
  float multEasy = 1.0f, multNormal = 1.0f, multHard = 1.0f;
  // Entry 0 held the values, so factors start at 1. Names other than the three are ignored, and a
  // factor not given stays 1.
  for (std::size_t i = 1; i < node.entries.size(); ++i) {
    const CTextNode& m = node.entries[i].subNode;
    float* target = m.name == "MULT_EASY" ? &multEasy
                    : m.name == "MULT_NORMAL" ? &multNormal
                    : m.name == "MULT_HARD" ? &multHard
                                            : nullptr;
    double factor = 0;
    if (target && NumberValue(m, 0, &factor)) *target = static_cast<float>(factor);
    else if (target) Log("%s: %s without a factor: skipped", key.key, m.name.c_str());
  }
  // Products in double from the 32-bit factors, then stored by the word's kind.
  for (auto& [k, record] : levelRecords) {
    // The base is read first and difficulty[0] is written last, because that slot holds the base
    // until the easy product replaces it. Base 7 with factors 1, 1 and 1.5 gives 7, 7 and 10.5,
    // which a whole-number word stores as 10.
    const double base = GetParamWord(record.difficulty[0], key);
    SetParamWord(record.difficulty[1], key, base * static_cast<double>(multNormal));
    SetParamWord(record.difficulty[2], key, base * static_cast<double>(multHard));
    SetParamWord(record.difficulty[0], key, base * static_cast<double>(multEasy));
  }
}
