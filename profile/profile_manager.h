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
  // (no player yet), for a player kept in memory and when the write failed.
  bool SaveProfile();
  // A new data.usr naming the current player, with the live record as that player's stream.
  // False (logged, nothing changed) for a name the file cannot hold, when data.usr exists or
  // when writing failed.
  bool CreateProfileStorage();
  // A player with a default record; false (logged) when the name exists, is refused, there is
  // no data.usr or writing failed. "COMMON.USR" is left alone.
  bool CreatePlayer(const std::string& name);
  bool ClearHiScores();
  bool SaveHiScore(const CPlayerInfo& player);

  // Where nothing can be saved: the current player becomes name, kept in memory only (saves do
  // nothing until a player is loaded or data.usr is made), and the player is told so once.
  void StartInMemory(const std::u16string& name);
  bool InMemory() const { return m_inMemory; }

  // What the menus need. Each failure is logged and changes nothing.
  // The players (every stream but "COMMON.USR"), by name without regard to case.
  bool ListPlayers(std::vector<std::u16string>* names);
  // One rewrite: the live record under the current player (so no changed setting is lost) and
  // "COMMON.USR" naming the chosen one, which then becomes the live record.
  bool SelectPlayer(const std::u16string& name);
  // Any player but the current one.
  bool DeletePlayer(const std::u16string& name);
  // The stored rows in file order, up to the first storage in data.hi (rows read before it are
  // kept); a stream that holds no whole row is skipped.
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
  bool m_inMemory = false;
};

// The player named in "COMMON.USR" of a loaded data.usr into record and name. Null on success,
// else what is wrong with the file (record and name then unchanged).
const char* ReadCurrentPlayer(const CProfileFile& file, CPlayerInfo* record, std::u16string* name);

CProfileManager* GetProfileManager();
CPlayerInfo* GetPlayerInfo();
