#pragma once

#include <string>

#include "engine/name_tables.h"

// Level play's paths from a background number (1..36, see BackgroundNames).
inline constexpr int kBackgroundCount = static_cast<int>(BackgroundNames.size());

bool IsValidBackgroundNumber(int number);
// "Graphics\" + name + ".jpg", the picture the level draws and the map shows; empty outside 1..36.
std::string BackgroundPicturePath(int number);
// "Levels\" + name + ".ase", the level's paths; empty outside 1..36.
std::string LevelGeometryPath(int number);
