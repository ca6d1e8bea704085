/*
 * Derives a level's asset names by string work alone, without touching the disk.
 */
#include "level/mode/level_files.h"

namespace {

std::string ReplaceExtension(const std::string& path, const std::string& ending)
{
    // A path without a dot is kept whole and simply gets the ending.
    const size_t dot = path.rfind('.');
    return (dot == std::string::npos ? path : path.substr(0, dot)) + ending;
}

}  // namespace

std::string LevelMusicKey(int backgroundNumber)
{
    return "LEVEL" + std::to_string(backgroundNumber % 2 + 1);
}

std::string LevelShadowName(const std::string& picturePath)
{
    return ReplaceExtension(picturePath, "_shadow");
}

std::string LevelSceneName(const std::string& picturePath)
{
    // Only a backslash separates folders here: "Graphics\a.jpg" gives "Levels\a.lef".
    const size_t slash = picturePath.rfind('\\');
    const std::string file = slash == std::string::npos ? picturePath : picturePath.substr(slash + 1);
    return "Levels\\" + ReplaceExtension(file, ".lef");
}
