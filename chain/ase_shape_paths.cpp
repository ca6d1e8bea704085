/*
 * Turns the shape nodes of an ASE text tree into path segments. ReadAseFilePaths walks a file node
 * by node and passes each shape to ReadAseShapePaths, which collects the vertices of every line
 * block and has SegmentsFromShapeLine build the segments.
 */
#include "chain/ase_shape_paths.h"

#include <cmath>

#include "chain/shape_line.h"
#include "data/text_file.h"
#include "engine/log.h"

namespace {

bool NumberAt(const CTextNode& node, std::size_t index, float* value) {
  if (index >= node.entries.size()) return false;
  const CTextEntry& e = node.entries[index];
  // A coordinate written without a point is an integer word: its float field holds 0.
  if (e.kind == kEntryFloat) *value = e.floatValue;
  else if (e.kind == kEntryInt) *value = 0.0f;
  else return false;
  // Infinite or NaN numbers count as missing, so the vertex is skipped.
  return std::isfinite(*value);
}

// A vertex line: index, X, Y, Z. False when it lacks one of the numbers it needs.
bool ReadVertex(const CTextNode& node, bool knot, ShapeVertex* vertex) {
  float x = 0, y = 0, z = 0;
  // Entry 0 is the vertex index. Y is required only of a knot, as only a knot uses it.
  if (!NumberAt(node, 1, &x) || !NumberAt(node, 3, &z)) return false;
  if (knot && !NumberAt(node, 2, &y)) return false;
  vertex->knot = knot;
  // X -100.0 and Z 50.0 give the point (300, 250); a knot's Y of -30.0 gives the value 30.
  vertex->x = x + 400.0f;
  vertex->y = 300.0f - z;
  vertex->value = knot ? -y : 0.0f;
  return true;
}

std::vector<ShapeVertex> ReadShapeLine(const CTextNode& line) {
  std::vector<ShapeVertex> vertices;
  for (const CTextEntry& entry : line.entries) {
    if (entry.kind != kEntryBlock) continue;
    const CTextNode& node = entry.subNode;
    const bool knot = node.name == "SHAPE_VERTEX_KNOT";
    if (!knot && node.name != "SHAPE_VERTEX_INTERP") continue;
    ShapeVertex v;
    if (ReadVertex(node, knot, &v)) vertices.push_back(v);
    else Log("Shape line: skipping a %s line without its coordinates", node.name.c_str());
  }
  return vertices;
}

}  // namespace

void ReadAseShapePaths(const CTextNode& shape, std::vector<std::vector<CPathSegment>>& paths) {
  for (const CTextEntry& entry : shape.entries) {
    if (entry.kind != kEntryBlock || entry.subNode.name != "SHAPE_LINE") continue;
    paths.push_back(SegmentsFromShapeLine(ReadShapeLine(entry.subNode)));
  }
}

std::vector<std::vector<CPathSegment>> ReadAseFilePaths(CTextFile& file) {
  std::vector<std::vector<CPathSegment>> paths;
  for (;;) {
    const CTextNode node = file.ReadNode();
    if (node.name == "SHAPEOBJECT") ReadAseShapePaths(node, paths);
    // Tested after the node is used, so a shape that comes with the end of the file still counts.
    if (node.endOfFile) break;
  }
  return paths;
}
