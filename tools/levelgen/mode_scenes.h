#pragma once

#include <filesystem>

// The pictures and swarm paths that the world map's scene file (content/data/Gonfig/map.lef)
// names: Graphics/map_*.tga and Levels/map_*.ase, in world coordinates 0..2400.
bool WriteMapSceneArt(const std::filesystem::path& out);
