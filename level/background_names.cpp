/*
 * Tests a background number by whether BackgroundName has a name for it; both path builders ask
 * first, because std::string cannot be built from null.
 */
#include "level/background_names.h"

bool IsValidBackgroundNumber(int number) { return BackgroundName(number) != nullptr; }

std::string BackgroundPicturePath(int number) {
  return IsValidBackgroundNumber(number) ? "Graphics\\" + std::string(BackgroundName(number)) + ".jpg" : std::string();
}

std::string LevelGeometryPath(int number) {
  return IsValidBackgroundNumber(number) ? "Levels\\" + std::string(BackgroundName(number)) + ".ase" : std::string();
}
