#pragma once

#include <string>

#include "chain/bezier_path.h"

class CTextFile;

// The world map's path, on which the level signs stand: the first shape line of the file's
// "SHAPEOBJECT" nodes. A knot (x, y, z) of the file is the world point (x, -z).
constexpr const char* kMapPathFile = "Gonfig\\map_path.ase";

// Builds the path from the file; false, with the reason in the log, when the file is missing,
// has no shape line or its first line makes no path (the map then shows no signs).
bool ReadMapPath(CTextFile& file, CBezierPath& path, const std::string& name);
bool ReadMapPath(const std::string& name, CBezierPath& path);
