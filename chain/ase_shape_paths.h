#pragma once

#include <vector>

#include "chain/bezier_path.h"
#include "data/text_node.h"

class CTextFile;

// Appends one segment list per "SHAPE_LINE" block of a shape node (a "SHAPEOBJECT"), in file
// order, also when a line yields no segment. Screen point = (X + 400, 300 - Z); the segment that
// starts at a knot takes -Y of that knot as its value. Vertex lines with too few numbers are
// skipped with a note in the log. The level, the world map and the fish all read paths here.
void ReadAseShapePaths(const CTextNode& shape, std::vector<std::vector<CPathSegment>>& paths);

// The paths of every shape node of an ASE file, read from where the file stands to its end.
std::vector<std::vector<CPathSegment>> ReadAseFilePaths(CTextFile& file);
