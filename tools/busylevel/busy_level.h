#pragma once

#include <vector>

#include "level/level_params.h"
#include "profile/ball_desc.h"

// A chain standing along a whole path: balls every 32 px from 60 px up to frontGap px before the
// path's end, in four colours, every fifth carrying a fire bonus.
std::vector<BallDesc> FullChain(float length, float frontGap);

// The lengths of the paths a level record's shapes give (its geometry loaded).
std::vector<float> PathLengths(const CLevelParams& record);

// The two-path flask level of the campaign whose paths hold the most balls; false without one.
bool LongestTwoPathLevel(CLevelKey* key);
