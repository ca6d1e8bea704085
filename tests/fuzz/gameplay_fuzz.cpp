// The gameplay settings reader and the level names reader on arbitrary text, then the lookups
// and the level advance over whatever levels came out.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/text_file.h"
#include "level/gameplay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CGamePlay g;
  CTextFile file = CTextFile::FromText(text);
  g.ReadGameplay(file);
  std::u16string wide(size / 2, u'\0');
  for (std::size_t i = 0; i + 1 < size; i += 2) wide[i / 2] = static_cast<char16_t>(data[i] | data[i + 1] << 8);
  g.ReadLevelNamesText(wide);
  for (CLevelKey key : g.levelList) {
    CLevelParams& r = g.GetLevelParams(key);
    (void)r.GetDifficultyParams(static_cast<int>(key.goalKind));
    (void)g.LevelNameOf(r.backgroundNumber);
    (void)g.BossChainsOf(key);
    g.AdvanceLevel(key);
  }
  CLevelKey start;
  (void)g.GetStartLevelKey(&start);
  return 0;
}
