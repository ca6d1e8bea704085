#pragma once

#include <filesystem>
#include <vector>

#include "map_layout.h"

// The world map's pictures, into <out>/Graphics (and the swarm paths into <out>/Levels).
// The land: three strips open over sky and lakes, with the road through the given points.
bool WriteMapLand(const std::filesystem::path& out, const std::vector<map_layout::Point>& road);
// The landmarks, the signs, the coin, the scroll arrow and the panel.
bool WriteMapIcons(const std::filesystem::path& out);
// The fish, birds and glints of the map's scene file, with the fish paths in the lakes.
bool WriteMapSceneArt(const std::filesystem::path& out);
