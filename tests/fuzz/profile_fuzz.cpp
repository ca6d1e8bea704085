// Player and hi-score files from untrusted bytes: the first byte picks what the rest is.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "profile/common_usr.h"
#include "profile/hi_score_record.h"
#include "profile/player_info.h"
#include "profile/profile_file.h"
#include "profile/profile_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::vector<std::uint8_t> bytes(data + 1, data + size);
  switch (data[0] % 4) {
    case 0: {
      CPlayerInfo record;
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
    default: {
      // A whole data.usr or data.hi image.
      CProfileFile file;
      if (file.LoadImage(bytes) != CProfileFile::LoadResult::Loaded) break;
      CPlayerInfo record;
      std::u16string name;
      ReadCurrentPlayer(file, &record, &name);
      for (const CProfileFile::Stream& s : file.Streams()) HiScoreRecord::Decode(s.bytes);
      break;
    }
  }
  return 0;
}
