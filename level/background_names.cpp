#include "level/background_names.h"

#include <cstdio>

const std::array<std::string, kBackgroundCount>& BackgroundNames() {
  static const std::array<std::string, kBackgroundCount> names = [] {
    std::array<std::string, kBackgroundCount> n;
    char buf[24];
    for (int i = 0; i < kBackgroundCount; ++i) {
      if (i < 24) std::snprintf(buf, sizeof buf, "Fon_%02d", i + 1);
      else std::snprintf(buf, sizeof buf, "Fon_Snake_%02d", i - 23);
      n[i] = buf;
    }
    return n;
  }();
  return names;
}

bool IsValidBackgroundNumber(int number) { return number >= 1 && number <= kBackgroundCount; }

std::string BackgroundName(int number) {
  return IsValidBackgroundNumber(number) ? BackgroundNames()[number - 1] : std::string();
}

std::string BackgroundPicturePath(int number) {
  return IsValidBackgroundNumber(number) ? "Graphics\\" + BackgroundName(number) + ".jpg" : std::string();
}

std::string LevelGeometryPath(int number) {
  return IsValidBackgroundNumber(number) ? "Levels\\" + BackgroundName(number) + ".ase" : std::string();
}
