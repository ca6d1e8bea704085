#pragma once

#include <map>
#include <string>
#include <vector>

#include "chain/bezier_path.h"
#include "scene_art.h"
#include "themes.h"

// One stage's scene pictures and effects, from content/scene_themes.txt.
struct SceneTheme {
  std::vector<std::pair<PropKind, Rgb>> props;
  Rgb foliage{0.3f, 0.5f, 0.2f}, water{0.2f, 0.5f, 0.7f}, glint{1, 1, 1};
  Creature creature = Creature::kButterfly;
  Rgb creatureColour{0.9f, 0.7f, 0.2f};
  std::vector<std::string> ambient;
};

// Stage -> theme; an empty map and a message in *error when the table is unreadable.
std::map<int, SceneTheme> ReadSceneThemes(const std::string& path, std::string* error);

// A picture of a "Back" item: its file ("Graphics\" + file), where it lies and on which layer.
struct PlacedPicture {
  std::string file;
  Picture picture;
  float x = 0, y = 0;
  int layer = 0;
  std::string water;  // "0" or the water picture over it
  Picture waterPicture;
  float opacity = 0.5f;
  bool castsShadow = true;
};

struct PlacedGlint {
  float x = 0, y = 0;  // top-left corner
  int layer = 1;
  float onTime = 1, offTime = 2;
};

struct PlacedSwarm {
  std::string shapeFile;  // "Levels\" + shapeFile
  std::string shapeText;
  std::string picture;    // "Graphics\" + picture
  Picture strip;
  CreatureFrames frames{};
  int count = 0;          // as many shape lines
  float speedMin = 0, speedMax = 0, scaleMin = 100, scaleMax = 100;
  std::string bubbles = "0";
  int rand = 1;
};

struct PlacedEffect {
  std::string file;
  float x = 0, y = 0;
  int layer = 0;  // under the balls: effects drift over the whole field, tracks included
};

struct ScenePlan {
  std::vector<PlacedPicture> pictures;  // in document order
  std::string glintPicture;
  Picture glint;
  std::vector<PlacedGlint> glints;
  PlacedSwarm swarm;
  std::vector<PlacedEffect> effects;
};

inline constexpr float kGlintSize = 32;
// Scene rules: props under the balls keep this far from a groove's edge; pictures over the
// balls stay off the grooves and above the launcher's row.
inline constexpr float kGrooveHalfWidth = 23, kPropClearance = 24, kLauncherRowTop = 500, kPanelTop = 564;

// The scene of one level: prefix names its pictures (unique per level), number picks the seed.
ScenePlan PlanScene(const std::vector<const CBezierPath*>& paths, const SceneTheme& theme,
                    const StageTheme& colours, int background, bool boss);
std::string LefText(const ScenePlan& plan, const std::string& title);
