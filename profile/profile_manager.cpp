#include "profile/profile_manager.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "platform/fatal.h"
#include "platform/user_folder.h"
#include "profile/common_usr.h"
#include "profile/profile_file.h"
#include "data/text_codec.h"
#include "profile/stream_name.h"

namespace {

const std::u16string kCommon(kCommonStreamName);

[[noreturn]] void ProfileError(const char* text) { FatalError("Error", text); }

// Loads a file; a damaged one is moved aside and reads as missing.
CProfileFile::LoadResult LoadOrKeepAside(CProfileFile& file, const std::string& path) {
  const CProfileFile::LoadResult result = file.Load(path);
  if (result == CProfileFile::LoadResult::Damaged) KeepDamagedFile(path, "not a readable file");
  return result;
}

}  // namespace

CProfileManager::CProfileManager() : CProfileManager(UserFolderPath(), true) {}

CProfileManager::CProfileManager(std::string folder) : CProfileManager(std::move(folder), false) {}

CProfileManager::CProfileManager(std::string folder, bool defaultFolder)
    : m_folder(std::move(folder)), m_defaultFolder(defaultFolder) {
  if (HasPlayerFile()) LoadCurrentPlayer();
}

bool CProfileManager::HasPlayerFile() const {
  struct stat st;
  return !m_folder.empty() && lstat(PlayerFilePath().c_str(), &st) == 0;
}

std::string CProfileManager::PlayerFilePath() const { return m_folder.empty() ? m_folder : m_folder + "/data.usr"; }

std::string CProfileManager::HiScoreFilePath() const { return m_folder.empty() ? m_folder : m_folder + "/data.hi"; }

bool CProfileManager::SaveFile(const CProfileFile& file, const std::string& path) const {
  if (m_folder.empty()) return false;
  // Another user's folder, or one others may write to, could hand the player's files to them.
  if (const std::string problem = UserFolderProblem(m_folder); !problem.empty()) {
    ReportFileProblemOnce("Saving is off: " + problem + ". The game goes on without saves.");
    return false;
  }
  return file.Save(path);
}

bool CProfileManager::EnsureFolder() const {
  if (m_folder.empty()) return false;
  if (m_defaultFolder) return !EnsureUserFolder().empty();
  return mkdir(m_folder.c_str(), 0700) == 0 || errno == EEXIST;
}

bool CProfileManager::UsableName(const std::u16string& name) const {
  // The player's stream sits beside "COMMON.USR", so it can never take that name.
  if (!IsValidStreamName(name) || SameStreamName(name, kCommon)) {
    std::fprintf(stderr, "The name \"%s\" cannot be stored as a player.\n",
                 Utf16ToUtf8(name).c_str());
    return false;
  }
  return true;
}

void CProfileManager::StartAfresh() {
  m_player = CPlayerInfo();
  m_currentName.clear();
}

const char* ReadCurrentPlayer(const CProfileFile& file, CPlayerInfo* record, std::u16string* name) {
  const CProfileFile::Stream* common = file.Find(kCommon);
  if (!common) return "no current player";
  auto decoded = DecodeCommonUsr(common->bytes);
  if (!decoded) return "the current player's name is damaged";
  const CProfileFile::Stream* stream = file.Find(*decoded);
  if (!stream || SameStreamName(*decoded, kCommon)) return "the current player's record is missing";
  if (!record->Read(stream->bytes)) return "the current player's record is damaged";
  record->name = ToNarrowString(*decoded);
  *name = *decoded;
  return nullptr;
}

bool CProfileManager::LoadCurrentPlayer() {
  CProfileFile file;
  const std::string path = PlayerFilePath();
  const CProfileFile::LoadResult loaded = file.Load(path);
  // An unreadable file stays as it is; the game plays on with the record it has.
  if (loaded == CProfileFile::LoadResult::Missing || loaded == CProfileFile::LoadResult::Unreadable)
    return false;
  CPlayerInfo record(m_player);
  std::u16string name;
  const char* problem = loaded == CProfileFile::LoadResult::Damaged
                            ? "not a readable file"
                            : ReadCurrentPlayer(file, &record, &name);
  if (problem) {
    KeepDamagedFile(path, problem);
    StartAfresh();
    return false;
  }
  m_player = record;
  m_currentName = name;
  return true;
}

bool CProfileManager::SaveProfile() {
  CProfileFile file;
  const std::string path = PlayerFilePath();
  if (LoadOrKeepAside(file, path) != CProfileFile::LoadResult::Loaded) return false;
  const CProfileFile::Stream* common = file.Find(kCommon);
  auto name = common ? DecodeCommonUsr(common->bytes) : std::nullopt;
  if (!name) {
    KeepDamagedFile(path, "no current player");
    return false;
  }
  CProfileFile::Stream* stream = file.Find(*name);
  if (!stream || SameStreamName(*name, kCommon)) ProfileError("Can't open stream");
  stream->bytes = m_player.Write();
  return SaveFile(file, path);
}

bool CProfileManager::CreateProfileStorage() {
  if (!UsableName(m_currentName)) return false;
  if (HasPlayerFile()) ProfileError("Can't create storage");
  if (!EnsureFolder()) return false;
  CProfileFile file;
  file.Add(kCommon, EncodeCommonUsr(m_currentName));
  file.Add(m_currentName, m_player.Write());
  return SaveFile(file, PlayerFilePath());
}

bool CProfileManager::CreatePlayer(const std::string& name) {
  const std::u16string wide = ToWideString(name);
  CProfileFile file;
  const std::string path = PlayerFilePath();
  const CProfileFile::LoadResult loaded = LoadOrKeepAside(file, path);
  if (loaded == CProfileFile::LoadResult::Missing) ProfileError("Can't create storage");
  if (loaded != CProfileFile::LoadResult::Loaded || !UsableName(wide)) return false;
  if (!file.Add(wide, CPlayerInfo().Write())) return false;
  return SaveFile(file, path);
}

std::vector<std::u16string> CProfileManager::ListPlayers() {
  CProfileFile file;
  const CProfileFile::LoadResult loaded = LoadOrKeepAside(file, PlayerFilePath());
  if (loaded == CProfileFile::LoadResult::Missing) ProfileError("Can't create storage");
  std::vector<std::u16string> names;
  for (const CProfileFile::Stream& s : file.Streams())
    if (!SameStreamName(s.name, kCommon)) names.push_back(s.name);
  return names;
}

bool CProfileManager::SelectPlayer(const std::u16string& name) {
  CProfileFile file;
  const std::string path = PlayerFilePath();
  const CProfileFile::LoadResult loaded = LoadOrKeepAside(file, path);
  if (loaded == CProfileFile::LoadResult::Missing) ProfileError("Can't create stream");
  if (loaded != CProfileFile::LoadResult::Loaded) return false;
  const CProfileFile::Stream* stream = file.Find(name);
  if (!stream || SameStreamName(name, kCommon)) return false;
  // The name as the file spells it, whatever case the caller used.
  const std::u16string stored = stream->name;
  file.Put(kCommon, EncodeCommonUsr(stored));
  return SaveFile(file, path) && LoadCurrentPlayer();
}

bool CProfileManager::DeletePlayer(const std::u16string& name) {
  CProfileFile file;
  const std::string path = PlayerFilePath();
  if (LoadOrKeepAside(file, path) != CProfileFile::LoadResult::Loaded) return false;
  if (SameStreamName(name, kCommon) || !file.Remove(name)) return false;
  return SaveFile(file, path);
}

bool CProfileManager::SaveHiScore(const CPlayerInfo& player) {
  const std::u16string wide = ToWideString(player.name);
  if (!UsableName(wide) || !EnsureFolder()) return false;
  CProfileFile file;
  const std::string path = HiScoreFilePath();
  if (LoadOrKeepAside(file, path) == CProfileFile::LoadResult::Unreadable) return false;
  HiScoreRecord row;
  row.name = player.name;
  row.score = static_cast<std::int32_t>(player.score.value);
  row.difficulty = player.difficulty;
  row.world = player.levelKey.world;
  row.level = player.levelKey.level;
  file.Put(wide, row.Encode());
  return SaveFile(file, path);
}

bool CProfileManager::ClearHiScores() {
  CProfileFile file;
  const std::string path = HiScoreFilePath();
  const CProfileFile::LoadResult loaded = LoadOrKeepAside(file, path);
  if (loaded != CProfileFile::LoadResult::Loaded) return loaded == CProfileFile::LoadResult::Missing;
  CProfileFile kept;
  for (const CProfileFile::Stream& s : file.Streams())
    if (s.name == kCommon) kept.Add(s.name, s.bytes);
  return SaveFile(kept, path);
}

std::vector<HiScoreRecord> CProfileManager::ReadHiScores() {
  CProfileFile file;
  std::vector<HiScoreRecord> rows;
  if (LoadOrKeepAside(file, HiScoreFilePath()) != CProfileFile::LoadResult::Loaded) return rows;
  for (const CProfileFile::Stream& s : file.Streams()) {
    if (s.name == kCommon) continue;
    if (auto row = HiScoreRecord::Decode(s.bytes))
      rows.push_back(*row);
    else
      std::fprintf(stderr, "A damaged hi-score row was skipped.\n");
  }
  return rows;
}

bool CPlayerInfo::SaveHiScore() const { return GetProfileManager()->SaveHiScore(*this); }

CProfileManager* GetProfileManager() {
  static CProfileManager* manager = new CProfileManager();
  return manager;
}

CPlayerInfo* GetPlayerInfo() { return &GetProfileManager()->Player(); }
