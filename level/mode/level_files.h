#pragma once

#include <string>

// The names a level derives from its background.

// "LEVEL1" for an even background number, "LEVEL2" for an odd one.
std::string LevelMusicKey(int backgroundNumber);
// The picture path with everything from its last "." replaced by "_shadow" (the texture
// manager tries the extensions).
std::string LevelShadowName(const std::string& picturePath);
// The picture's file name with the extension ".lef", in the folder "Levels".
std::string LevelSceneName(const std::string& picturePath);
