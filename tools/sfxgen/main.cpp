// sfxgen <folder>: writes every sound of the game's sound list into folder (effects as WAV,
// music as Ogg Vorbis).
#include <sys/stat.h>

#include <cstdio>
#include <string>

bool MakeEffects(const std::string& folder);
bool MakeMusic(const std::string& folder);

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sfxgen <output folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  mkdir(folder.c_str(), 0755);
  if (!MakeEffects(folder) || !MakeMusic(folder)) {
    std::fprintf(stderr, "sfxgen: could not write the sounds into %s\n", folder.c_str());
    return 1;
  }
  return 0;
}
