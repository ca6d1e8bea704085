#pragma once

#include <array>
#include <string>

inline constexpr int kBackgroundCount = 36;

// "Fon_01".."Fon_24" for the ordinary backgrounds 1..24, "Fon_Snake_01".."Fon_Snake_12" for
// the boss backgrounds 25..36; indexed by background number - 1.
const std::array<std::string, kBackgroundCount>& BackgroundNames();

bool IsValidBackgroundNumber(int number);
// Empty outside 1..36.
std::string BackgroundName(int number);
// "Graphics\" + name + ".jpg", the picture the level draws and the map shows.
std::string BackgroundPicturePath(int number);
// "Levels\" + name + ".ase", the level's paths.
std::string LevelGeometryPath(int number);
