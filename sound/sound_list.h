#pragma once

#include <string>
#include <vector>

// One entry of "Gonfig\sounds.lst": KEY FILE fade-in length extra volume.
struct SoundListEntry {
  std::string key;
  std::string file;  // inside the folder "Sounds"
  float fadeIn = 0.0f;
  float length = 0.0f;  // negative: the sample's own length
  float extra = 0.0f;
  float volume = 100.0f;  // percent
  bool music = false;     // listed in the {MUSICS} section (also before any section token)
};

// Whitespace-separated tokens; "{MUSICS}" and "{SOUNDS}" switch sections. An entry with a
// number that does not parse, or cut short by the end of the text, is skipped with a line on
// stderr and the list goes on.
std::vector<SoundListEntry> ParseSoundList(const std::string& text);

// Tracker music goes by its extension: only ".mo3" (any case).
bool IsTrackerMusicFile(const std::string& file);
