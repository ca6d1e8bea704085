/*
 * Turns the text of the sound list into entries in one pass over its tokens. A section token only
 * sets the flag that later entries copy; any other token begins an entry of six: key, file and
 * four numbers. Line ends carry no meaning, so a token left out shifts everything after it.
 */
#include "sound/sound_list.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

bool ParseFloat(const std::string& token, float* out) {
  const char* begin = token.data();
  const char* end = begin + token.size();
  // from_chars takes a leading minus but no plus.
  if (begin != end && *begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, *out);
  // "inf" and "nan" parse, but no fade or volume can be made of them.
  return ec == std::errc() && ptr == end && std::isfinite(*out);
}

}  // namespace

std::vector<SoundListEntry> ParseSoundList(const std::string& text) {
  std::vector<SoundListEntry> entries;
  std::istringstream in(text);
  bool music = true;
  std::string token;
  while (in >> token) {
    if (token == "{MUSICS}") {
      music = true;
      continue;
    }
    if (token == "{SOUNDS}") {
      music = false;
      continue;
    }
    SoundListEntry e;
    e.key = token;
    e.music = music;
    std::string numbers[4];
    bool complete = static_cast<bool>(in >> e.file);
    for (std::string& n : numbers) complete = complete && static_cast<bool>(in >> n);
    if (!complete) {
      std::fprintf(stderr, "sounds.lst: the entry \"%s\" is cut short; skipped.\n",
                   e.key.c_str());
      // A read fails only when the tokens have run out, so there is nothing left to go on with.
      break;
    }
    if (!ParseFloat(numbers[0], &e.fadeIn) || !ParseFloat(numbers[1], &e.length) ||
        !ParseFloat(numbers[2], &e.extra) || !ParseFloat(numbers[3], &e.volume)) {
      std::fprintf(stderr, "sounds.lst: the entry \"%s\" has a number that does not parse; "
                   "skipped.\n", e.key.c_str());
      // All six tokens are already consumed, so the loop goes on cleanly with the next entry.
      continue;
    }
    entries.push_back(std::move(e));
  }
  return entries;
}

bool IsTrackerMusicFile(const std::string& file) {
  // For a shorter name size() - 4 would wrap round to a huge position and substr would throw.
  if (file.size() < 4) return false;
  std::string ext = file.substr(file.size() - 4);
  for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return ext == ".mo3";
}
