// "Gonfig\nameLevels.txt" (UTF-16): a digit line opens the next entry, a "|" line switches to
// its second text, any other line is appended to the current text with one blank.
#include "data/text_codec.h"
#include "data/wstr_stream.h"
#include "level/gameplay.h"

void CGamePlay::ReadLevelNames(const std::string& path) {
  CWStrStream stream(path);
  ReadLevelNamesText(stream.Text());
}

void CGamePlay::ReadLevelNamesText(std::u16string_view text) {
  // A byte-order mark (an editor may write one) would turn the first entry line into text.
  if (!text.empty() && text.front() == u'\xFEFF') text.remove_prefix(1);
  LevelNameEntry entry;
  int textIndex = 0;
  bool firstEntry = true;
  std::size_t pos = 0;
  bool atEnd = false;
  while (!atEnd) {
    // A last line without a line feed ends the text; reading at the end gives an empty line.
    std::size_t feed = text.find(u'\n', pos);
    if (feed == std::u16string_view::npos) {
      feed = text.size();
      atEnd = true;
    }
    const std::string line = ToNarrowString(text.substr(std::min(pos, text.size()), feed - std::min(pos, feed)));
    pos = feed + 1;
    const char first = line.empty() ? '\0' : line[0];
    if (first >= '0' && first <= '9') {
      if (!firstEntry) {
        levelNames.push_back(entry);
        entry = LevelNameEntry();
        textIndex = 0;
      }
      firstEntry = false;
    } else if (first == '|' && textIndex == 0) {
      textIndex = 1;
    } else {
      // Further switch lines stay text of the second part.
      (textIndex == 0 ? entry.first : entry.second) += line + " ";
    }
  }
  levelNames.push_back(entry);
}
