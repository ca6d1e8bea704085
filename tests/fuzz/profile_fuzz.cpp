// Player and hi-score files from untrusted bytes: the first byte picks what the rest is.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "profile/common_usr.h"
#include "profile/hi_score_record.h"
#include "profile/player_info.h"
#include "profile/profile_file.h"
#include "profile/profile_manager.h"
#include "profile/stream_name.h"

namespace {

// One private folder for the run; each input's files are removed after it.
const std::string& Folder() {
  // Made once, on first use. The name is static because the exit handler captures nothing and
  // reads it long after this initializer has returned. rmdir removes only an empty folder, so
  // inputs must clear their files; if no folder can be made, /tmp is used and never removed.
  static const std::string folder = [] {
    static char name[] = "/tmp/profile_fuzz.XXXXXX";
    if (!mkdtemp(name)) return std::string("/tmp");
    std::atexit([] { rmdir(name); });
    return std::string(name);
  }();
  return folder;
}

void Put(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
}

void RemoveFiles(const std::string& path) {
  unlink(path.c_str());
  // Removes the ".damaged" sibling too; unlink simply fails when there is none.
  unlink((path + ".damaged").c_str());
}

// The player list and the hi-score table as the menus read them from a file on disk.
void ReadAsTheMenusDo(const std::vector<std::uint8_t>& bytes, bool players) {
  const std::string path = Folder() + (players ? "/data.usr" : "/data.hi");
  Put(path, bytes);
  CProfileManager manager(Folder());
  if (players) {
    std::vector<std::u16string> names;
    if (manager.ListPlayers(&names)) {
      // The traps turn a broken promise into a crash the fuzzer can report: the list must be in
      // StreamNameLess order and must not offer COMMON.USR as a player.
      if (!std::is_sorted(names.begin(), names.end(), StreamNameLess)) __builtin_trap();
      for (const std::u16string& n : names)
        if (SameStreamName(n, u"COMMON.USR")) __builtin_trap();
    }
  } else {
    for (const HiScoreRecord& row : manager.ReadHiScores())
      if (row.name.size() > HiScoreRecord::kMaxName) __builtin_trap();
  }
  RemoveFiles(path);
}

}  // namespace

// The first byte modulo 6 picks the reader and the rest is its data. Only 3 reaches the default
// branch, so a first byte of 9 loads a whole image.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::vector<std::uint8_t> bytes(data + 1, data + size);
  switch (data[0] % 6) {
    case 0: {
      CPlayerInfo record;
      // A record that was accepted must not grow when written back: its output may be at most as
      // long as the bytes it was read from.
      if (record.Read(bytes) && record.Write().size() > bytes.size()) __builtin_trap();
      break;
    }
    case 1:
      if (auto row = HiScoreRecord::Decode(bytes); row && row->name.size() > HiScoreRecord::kMaxName)
        __builtin_trap();
      break;
    case 2:
      if (auto name = DecodeCommonUsr(bytes); name && name->size() > kMaxPlayerNameUnits)
        __builtin_trap();
      break;
    case 4:
    case 5:
      // Remainder 4 reads the bytes as a player list and 5 as a hi-score table.
      ReadAsTheMenusDo(bytes, data[0] % 6 == 4);
      break;
    default: {
      // A whole data.usr or data.hi image.
      CProfileFile file;
      if (file.LoadImage(bytes) != CProfileFile::LoadResult::Loaded) break;
      CPlayerInfo record;
      std::u16string name;
      ReadCurrentPlayer(file, &record, &name);
      // Every stream is decoded as a score row whatever its name, because decoding must survive
      // any content; the results are dropped.
      for (const CProfileFile::Stream& s : file.Streams()) HiScoreRecord::Decode(s.bytes);
      break;
    }
  }
  return 0;
}
