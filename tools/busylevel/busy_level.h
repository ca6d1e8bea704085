#pragma once

#include <functional>
#include <vector>

#include "level/level_params.h"
#include "profile/ball_desc.h"

// count balls standing 32 px apart from first px along the path, the first the head of its
// segment; dress gives ball i its kind and bonuses.
std::vector<BallDesc> StandingChain(int count, float first, const std::function<void(int, BallDesc&)>& dress);

// A chain standing along a whole path: balls every 32 px from 60 px up to frontGap px before the
// path's end, in four colours, every fifth carrying a fire bonus.
std::vector<BallDesc> FullChain(float length, float frontGap);

// The lengths of the paths a level record's shapes give (its geometry loaded).
std::vector<float> PathLengths(const CLevelParams& record);

// The two-path flask level of the campaign whose paths hold the most balls; false without one.
bool LongestTwoPathLevel(CLevelKey* key);
