#pragma once

#include <string>
#include <vector>

#include "chain/shape_line.h"
#include "level_designs.h"

// The shape lines of a design: knots about every 56 pixels with two interpolated points
// between them, and the value that sends a stretch under the scenery where the path passes
// under an earlier stretch (its own or the other path's).
inline constexpr float kUnderValue = 60.0f;

std::vector<std::vector<ShapeVertex>> DesignShapeLines(const LevelDesign& design);

// The geometry file text: one SHAPEOBJECT per path and a KOLODEC_POS_n per open path's end
// (top-left corner of the 42 x 42 well, screen pixels).
std::string AseText(const LevelDesign& design, const std::vector<std::vector<ShapeVertex>>& lines);
