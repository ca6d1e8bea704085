#pragma once

#include <string>
#include <vector>

#include "profile/hi_score_record.h"
#include "profile/player_info.h"

// Owns the live player record and keeps the two per-user files: data.usr (the players and
// "COMMON.USR" naming the current one) and data.hi (one hi-score row per player).
//
// Every operation reads the file anew and writes a complete new file in place of the old, so
// nothing stays open between operations and no write can leave a broken file. A damaged file
// is moved aside (see KeepDamagedFile) and the game goes on as for a new player; one that may
// not be read is left alone and never written over. Without a folder of the player's own
// (no home folder, a folder of another user or open to others) nothing is saved and play goes on.
class CProfileFile;

class CProfileManager {
public:
  // The per-user folder of the game.
  CProfileManager();
  // Another folder (tests).
  explicit CProfileManager(std::string folder);
  CProfileManager(const CProfileManager&) = delete;
  CProfileManager& operator=(const CProfileManager&) = delete;

  CPlayerInfo& Player() { return m_player; }
  // The current player's name as "COMMON.USR" and the player list know it.
  const std::u16string& CurrentPlayerName() const { return m_currentName; }
  void SetCurrentPlayerName(const std::u16string& name) { m_currentName = name; }

  // The player named in "COMMON.USR" becomes the live record. False (defaults kept, a damaged
  // file moved aside) when there is no such player.
  bool LoadCurrentPlayer();
  // The live record into the stream of the player named in "COMMON.USR". False without data.usr
  // (no player yet) and when the write failed.
  bool SaveProfile();
  // A new data.usr naming the current player, with the live record as that player's stream.
  // False for a name the file cannot hold or when writing failed.
  bool CreateProfileStorage();
  // A player with a default record; false when the name exists, is refused or writing failed.
  bool CreatePlayer(const std::string& name);
  bool ClearHiScores();
  bool SaveHiScore(const CPlayerInfo& player);

  // What the menus need: the players (every stream but "COMMON.USR", in file order), selecting
  // one (rewrites "COMMON.USR" and loads it), deleting one, and the hi-score rows.
  std::vector<std::u16string> ListPlayers();
  bool SelectPlayer(const std::u16string& name);
  bool DeletePlayer(const std::u16string& name);
  std::vector<HiScoreRecord> ReadHiScores();

  bool HasPlayerFile() const;
  // Empty without a folder for saves.
  std::string PlayerFilePath() const;
  std::string HiScoreFilePath() const;

private:
  CProfileManager(std::string folder, bool defaultFolder);
  bool EnsureFolder() const;
  // Writes file over path, only into a folder that is the player's own.
  bool SaveFile(const CProfileFile& file, const std::string& path) const;
  bool UsableName(const std::u16string& name) const;
  void StartAfresh();

  std::string m_folder;
  bool m_defaultFolder;
  CPlayerInfo m_player;
  std::u16string m_currentName;
};

// The player named in "COMMON.USR" of a loaded data.usr into record and name. Null on success,
// else what is wrong with the file (record and name then unchanged).
const char* ReadCurrentPlayer(const CProfileFile& file, CPlayerInfo* record, std::u16string* name);

CProfileManager* GetProfileManager();
CPlayerInfo* GetPlayerInfo();
