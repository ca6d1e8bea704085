#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "chain/bezier_path.h"
#include "data/text_node.h"
#include "level/difficulty_params.h"
#include "profile/level_key.h"

// A well at a path's end, as the level geometry file places it.
struct KolodecPos {
  float x = 0, y = 0;
  std::int32_t number = 0;
};

// Everything about one level: its picture, its shapes and paths, and one block of settings per
// difficulty (0 easy, 1 normal, 2 hard).
class CLevelParams {
 public:
  static constexpr int kDifficulties = 3;

  CLevelParams();

  // The block of a difficulty; values outside 0..2 (a damaged player file) are clamped.
  DifficultyParams* GetDifficultyParams(int difficulty);
  const DifficultyParams* GetDifficultyParams(int difficulty) const;
  // The block of the current player's difficulty.
  DifficultyParams* GetDifficultyParams();

  std::string picturePath;
  std::vector<std::vector<CPathSegment>> paths;  // built from the shapes while the level runs
  std::string spareText1, spareText2;
  DifficultyParams difficulty[kDifficulties];
  bool bossLevel = false;
  std::vector<KolodecPos> wells;
  CLevelKey key{0, 0, 0};
  std::vector<CTextNode> shapes;  // the SHAPEOBJECT nodes of the geometry file
  std::int32_t backgroundNumber = 0;
};

// Level records and the other per-level tables, ordered by stage * 10 + level.
using LevelRecordMap = std::map<CLevelKey, CLevelParams, LevelKeyLessFn>;
using LevelIndexMap = std::map<CLevelKey, std::int32_t, LevelKeyLessFn>;
