#pragma once

#include <string>
#include <vector>

// The path designs of the 36 level backgrounds, in screen pixels (800 x 600, y down).
// They stay clear of the launcher's row (y 501..565) and the bottom panel (y 564..600).
struct DesignPoint {
  double x = 0, y = 0;
};

struct DesignPath {
  std::vector<DesignPoint> points;  // dense polyline, a few pixels apart
  bool closed = false;              // boss tracks: the end meets the start
};

struct LevelDesign {
  std::string name;  // "Fon_01" .. "Fon_24", "Fon_Snake_01" .. "Fon_Snake_12"
  int stage = 1;     // picks the theme
  std::vector<DesignPath> paths;
};

inline constexpr int kDesignCount = 36;
inline constexpr double kPathTop = 36, kPathBottom = 462, kPathLeft = 36, kPathRight = 764;

// Background number 1..36.
LevelDesign MakeLevelDesign(int background);
