#pragma once

#include <string>
#include <vector>

#include "particles/particle_math.h"

// The knots of every polyline of an ASE shape file, in file order: for each top-level
// SHAPEOBJECT, each SHAPE_LINE in it, each SHAPE_VERTEX_KNOT in that (index, x, y, z) gives the
// point (x, -z). A knot with fewer values is passed over.
std::vector<ParticleVec2> ParseShapeKnots(const std::string& text);

// Reads "Levels\" + fileName from the data file; no knots when it cannot be read.
std::vector<ParticleVec2> LoadShapeKnots(const std::string& fileName);
