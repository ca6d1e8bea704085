/*
 * Holds the current player's record in memory and moves it to and from data.usr, where each player
 * has a stream under their name and a common stream says which one is current. A change to an
 * existing file loads it whole, edits that copy and passes it to SaveFile, which checks the folder
 * before writing. The members for the current player are set only once loading or saving has
 * succeeded. m_inMemory marks play that is not written to disk; loading, selecting or creating a
 * player file clears it. Hi-score rows live apart in data.hi, one stream per name.
 */
#include "profile/profile_manager.h"

#include <sys/stat.h>

#include <algorithm>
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

// Being noreturn, it lets SaveProfile use its stream pointer after the check that calls this.
[[noreturn]] void ProfileError(const char* text) { FatalError("Error", text); }

void Report(const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }

// Loads a file; a damaged one is moved aside and reads as missing.
CProfileFile::LoadResult LoadOrKeepAside(CProfileFile& file, const std::string& path,
                                         CProfileFile::Storages storages = CProfileFile::Storages::Damage) {
  const CProfileFile::LoadResult result = file.Load(path, storages);
  // The result is still Damaged after the move, so callers that ask for Loaded stop here as well.
  if (result == CProfileFile::LoadResult::Damaged) KeepDamagedFile(path, "not a readable file");
  return result;
}

// data.usr for a change of its players: false (logged) unless it was read whole.
bool LoadForChange(CProfileFile& file, const std::string& path) {
  const CProfileFile::LoadResult loaded = LoadOrKeepAside(file, path);
  // Only the missing file needs a message here: Load reports an unreadable one, and
  // KeepDamagedFile a damaged one.
  if (loaded == CProfileFile::LoadResult::Missing) Report("There is no player file " + path + " yet.");
  return loaded == CProfileFile::LoadResult::Loaded;
}

}  // namespace

CProfileManager::CProfileManager() : CProfileManager(UserFolderPath(), true) {}

CProfileManager::CProfileManager(std::string folder) : CProfileManager(std::move(folder), false) {}

CProfileManager::CProfileManager(std::string folder, bool defaultFolder)
    : m_folder(std::move(folder)), m_defaultFolder(defaultFolder) {
  // m_folder is set by the initialiser list before this runs, and both calls build their path from
  // it.
  if (HasPlayerFile()) LoadCurrentPlayer();
}

bool CProfileManager::HasPlayerFile() const {
  struct stat st;
  // lstat does not follow links, so even a link to nothing counts as a player file and
  // CreateProfileStorage will not write over it.
  return !m_folder.empty() && lstat(PlayerFilePath().c_str(), &st) == 0;
}

// An empty folder gives an empty path; joining it anyway would name a file in the root directory.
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
  // mkdir makes one level only, so a missing parent folder is a failure. A name that exists
  // already counts as success, and a new folder is open to its owner alone.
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
  // With no current name, SelectPlayer does not store this fresh record over anyone's stream.
  m_currentName.clear();
}

// Returns null on success, otherwise a reason that the callers put into their messages. On failure
// neither record nor name has changed, because CPlayerInfo::Read leaves its record alone when it
// fails and name is set last.
const char* ReadCurrentPlayer(const CProfileFile& file, CPlayerInfo* record, std::u16string* name) {
  const CProfileFile::Stream* common = file.Find(kCommon);
  if (!common) return "no current player";
  auto decoded = DecodeCommonUsr(common->bytes);
  if (!decoded) return "the current player's name is damaged";
  const CProfileFile::Stream* stream = file.Find(*decoded);
  // The common stream may name itself, and Find would then succeed; without the second test its
  // bytes would be read as a player record.
  if (!stream || SameStreamName(*decoded, kCommon)) return "the current player's record is missing";
  if (!record->Read(stream->bytes)) return "the current player's record is damaged";
  // The record stream holds no name, so it is filled in from the common stream.
  record->name = ToNarrowString(*decoded);
  *name = *decoded;
  return nullptr;
}

bool CProfileManager::LoadCurrentPlayer() {
  CProfileFile file;
  const std::string path = PlayerFilePath();
  // Load is called directly, not through LoadOrKeepAside, so that a damaged container and a
  // damaged record share the single move aside below, each with its own reason.
  const CProfileFile::LoadResult loaded = file.Load(path);
  // An unreadable file stays as it is; the game plays on with the record it has.
  if (loaded == CProfileFile::LoadResult::Missing || loaded == CProfileFile::LoadResult::Unreadable)
    return false;
  // Starts from the present record, so whatever the stream does not store carries over.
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
  m_inMemory = false;
  return true;
}

// Loads the file again and swaps one stream, which keeps the other players' records as they are on
// disk. The stream is chosen by the name in the common stream, not by m_currentName.
bool CProfileManager::SaveProfile() {
  // Play without saves must not touch a player file that may be lying in the folder.
  if (m_inMemory) return false;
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
  // Writing through the pointer changes the loaded copy; the disk changes only in SaveFile.
  stream->bytes = m_player.Write();
  return SaveFile(file, path);
}

bool CProfileManager::CreateProfileStorage() {
  if (!UsableName(m_currentName)) return false;
  if (HasPlayerFile()) {
    Report(PlayerFilePath() + " exists already; no new player file was made.");
    return false;
  }
  if (!EnsureFolder()) return false;
  CProfileFile file;
  // UsableName has already ruled out refused names and the common name, so neither Add can fail on
  // this empty file.
  file.Add(kCommon, EncodeCommonUsr(m_currentName));
  file.Add(m_currentName, m_player.Write());
  if (!SaveFile(file, PlayerFilePath())) return false;
  // Cleared only after the file is written; if the save fails, the flag stays as it was.
  m_inMemory = false;
  return true;
}

// The new player gets a default record, not a copy of the current one, and the common stream is
// left alone, so the current player does not change.
bool CProfileManager::CreatePlayer(const std::string& name) {
  const std::u16string wide = ToWideString(name);
  CProfileFile file;
  const std::string path = PlayerFilePath();
  if (!LoadForChange(file, path) || !UsableName(wide)) return false;
  // The name has passed UsableName, so Add can fail only because it is taken. Case is ignored:
  // "ABC" is refused when "abc" is there.
  if (!file.Add(wide, CPlayerInfo().Write())) {
    Report("A player named \"" + name + "\" exists already.");
    return false;
  }
  return SaveFile(file, path);
}

bool CProfileManager::ListPlayers(std::vector<std::u16string>* names) {
  // Emptied before loading, so a failed call leaves no names from an earlier one.
  names->clear();
  CProfileFile file;
  if (!LoadForChange(file, PlayerFilePath())) return false;
  for (const CProfileFile::Stream& s : file.Streams())
    if (!SameStreamName(s.name, kCommon)) names->push_back(s.name);
  std::stable_sort(names->begin(), names->end(), StreamNameLess);
  return true;
}

bool CProfileManager::SelectPlayer(const std::u16string& name) {
  CProfileFile file;
  const std::string path = PlayerFilePath();
  if (!LoadForChange(file, path)) return false;
  const CProfileFile::Stream* chosen = file.Find(name);
  if (!chosen || SameStreamName(name, kCommon)) {
    Report("There is no player \"" + Utf16ToUtf8(name) + "\" to select.");
    return false;
  }
  // The name as the file spells it, whatever case the caller used.
  const std::u16string stored = chosen->name;
  // The player being left is stored in the same copy, so one save covers both the progress and the
  // switch. Selecting the current player again also keeps unsaved progress, as the record is
  // written here and read back below. Play in memory is not stored.
  if (!m_inMemory && !m_currentName.empty() && !SameStreamName(m_currentName, kCommon))
    if (CProfileFile::Stream* current = file.Find(m_currentName)) current->bytes = m_player.Write();
  // Written over the old name from its start: a longer old name's tail may stay behind.
  CProfileFile::Stream* common = file.Find(kCommon);
  std::vector<std::uint8_t> bytes = common ? common->bytes : std::vector<std::uint8_t>();
  const std::vector<std::uint8_t> named = EncodeCommonUsr(stored);
  // Grows the stream but never shrinks it. A 12-byte name over a 20-byte stream leaves bytes 12 to
  // 19 as they were; a 20-byte name over 12 bytes extends it to 20.
  if (bytes.size() < named.size()) bytes.resize(named.size());
  std::copy(named.begin(), named.end(), bytes.begin());
  file.Put(kCommon, std::move(bytes));
  CPlayerInfo record(m_player);
  std::u16string loadedName;
  // Reading the edited copy back as a normal load would proves that the chosen record is usable
  // before anything is written. If it is damaged, the file and the present player stay as they
  // are.
  if (const char* problem = ReadCurrentPlayer(file, &record, &loadedName)) {
    Report("The player \"" + Utf16ToUtf8(stored) + "\" was not selected: " + problem + ".");
    return false;
  }
  // The save comes before the members change, so a failure leaves the old player current both here
  // and on disk.
  if (!SaveFile(file, path)) return false;
  m_player = record;
  m_currentName = loadedName;
  m_inMemory = false;
  return true;
}

bool CProfileManager::DeletePlayer(const std::u16string& name) {
  // The common stream is protected under any spelling. The current name is protected only while
  // play is tied to the file.
  if (SameStreamName(name, kCommon) || (!m_inMemory && SameStreamName(name, m_currentName))) {
    Report("The current player \"" + Utf16ToUtf8(name) + "\" cannot be deleted.");
    return false;
  }
  CProfileFile file;
  const std::string path = PlayerFilePath();
  if (!LoadForChange(file, path)) return false;
  // A player that is gone already leaves the file as it is.
  if (!file.Remove(name)) return true;
  return SaveFile(file, path);
}

// Only the name changes; the progress in m_player is kept. SaveProfile then returns false until
// the flag is cleared.
void CProfileManager::StartInMemory(const std::u16string& name) {
  m_currentName = name;
  m_player.name = ToNarrowString(name);
  m_inMemory = true;
  ReportFileProblemOnce("The progress of this game cannot be saved; play goes on without saves.");
}

bool CProfileManager::SaveHiScore(const CPlayerInfo& player) {
  const std::u16string wide = ToWideString(player.name);
  if (!UsableName(wide) || !EnsureFolder()) return false;
  CProfileFile file;
  const std::string path = HiScoreFilePath();
  // Read as ReadHiScores reads: a folder in the file ends the rows; those before it stay.
  if (LoadOrKeepAside(file, path, CProfileFile::Storages::Skip) == CProfileFile::LoadResult::Unreadable) return false;
  // The two numbers differ only when streams follow a folder. With rows A and B, a folder, then
  // row C, there are 3 streams but 2 before the folder, so C is dropped.
  if (file.StreamsBeforeStorage() < file.Streams().size()) {
    Report("A folder inside " + path + " ends its hi-score rows; the new file keeps the rows before it.");
    file.KeepFirst(file.StreamsBeforeStorage());
  }
  HiScoreRecord row;
  row.name = player.name;
  // The cast cuts the fraction off: 1250.9 is stored as 1250.
  row.score = static_cast<std::int32_t>(player.score.value);
  row.difficulty = player.difficulty;
  row.world = player.levelKey.world;
  row.level = player.levelKey.level;
  // There is one row per name, so a new row replaces the earlier one whatever its score.
  file.Put(wide, row.Encode());
  return SaveFile(file, path);
}

bool CProfileManager::ClearHiScores() {
  CProfileFile file;
  const std::string path = HiScoreFilePath();
  // Clearing removes whatever the file holds, storages too.
  const CProfileFile::LoadResult loaded = LoadOrKeepAside(file, path, CProfileFile::Storages::Skip);
  // A missing file already has no rows, so that counts as success; an unreadable or damaged one
  // does not.
  if (loaded != CProfileFile::LoadResult::Loaded) return loaded == CProfileFile::LoadResult::Missing;
  // Save writes the whole file from this list, so whatever is not copied into it is gone.
  CProfileFile kept;
  for (const CProfileFile::Stream& s : file.Streams())
    if (s.name == kCommon) kept.Add(s.name, s.bytes);
  return SaveFile(kept, path);
}

// Rows come back in the file's order, unsorted, and the result is empty when the file cannot be
// loaded.
std::vector<HiScoreRecord> CProfileManager::ReadHiScores() {
  CProfileFile file;
  std::vector<HiScoreRecord> rows;
  const std::string path = HiScoreFilePath();
  if (LoadOrKeepAside(file, path, CProfileFile::Storages::Skip) != CProfileFile::LoadResult::Loaded)
    return rows;
  const std::size_t readable = file.StreamsBeforeStorage();
  if (readable < file.Streams().size())
    Report("A folder inside " + path + " ends its hi-score rows; the rows after it are not read.");
  for (std::size_t i = 0; i < readable; ++i) {
    const CProfileFile::Stream& s = file.Streams()[i];
    if (s.name == kCommon) continue;
    // Each row is decoded by itself, so a damaged one costs only its own entry.
    if (auto row = HiScoreRecord::Decode(s.bytes))
      rows.push_back(*row);
    else
      Report("The hi-score row of \"" + Utf16ToUtf8(s.name) + "\" is damaged and was skipped.");
  }
  return rows;
}

bool CPlayerInfo::SaveHiScore() const { return GetProfileManager()->SaveHiScore(*this); }

CProfileManager* GetProfileManager() {
  // Built on the first call, which also loads the current player. It is never deleted, so code
  // that runs while the program shuts down can still use it.
  static CProfileManager* manager = new CProfileManager();
  return manager;
}

// Loading, selecting and starting afresh assign over m_player in place, so they change the values
// of the record without creating another one.
CPlayerInfo* GetPlayerInfo() { return &GetProfileManager()->Player(); }
