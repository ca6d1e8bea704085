/*
 * Reads the world map's path from a text file into the caller's CBezierPath. The overload that
 * takes only a name opens the file and passes it on; the other does the work and logs which step
 * failed.
 */
#include "menus/map/map_path.h"

#include <vector>

#include "chain/ase_shape_paths.h"
#include "data/text_file.h"
#include "engine/log.h"

bool ReadMapPath(CTextFile& file, CBezierPath& path, const std::string& name)
{
    // Cleared first, so a failed read cannot leave the caller with an earlier path.
    path = CBezierPath();
    if (!file.IsOpened()) {
        Log("Map path \"%s\" not found: the map shows no signs", name.c_str());
        return false;
    }
    std::vector<std::vector<CPathSegment>> lines = ReadAseFilePaths(file);
    if (lines.empty()) {
        Log("Map path \"%s\" holds no shape line: the map shows no signs", name.c_str());
        return false;
    }
    // Only the first shape line is used, so it can be moved out of the list.
    path.Build(std::move(lines.front()));
    if (!path.IsBuilt()) {
        Log("Map path \"%s\": its first shape line makes no path: the map shows no signs", name.c_str());
        return false;
    }
    return true;
}

bool ReadMapPath(const std::string& name, CBezierPath& path)
{
    CTextFile file(name);
    return ReadMapPath(file, path, name);
}
