/*
 * Writes the world map's moving scenery: fish, bird and glint pictures into Graphics, and the
 * swarm paths of the fish and birds into Levels as shape text. WriteMapSceneArt lays the paths out
 * as points in map pixels, and Shapes and Knot turn them into text. The first failed write stops
 * the rest.
 */
#include "mode_scenes.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "scene_art.h"

namespace {

// x and y are the top left corner, in map pixels.
struct Lake {
  float x, y, w, h;
};
// The map's lakes, where its fish swim and its glints sit (the map's picture paints them).
constexpr Lake kLakes[] = {{520, 330, 220, 120}, {1380, 180, 260, 130}, {2020, 380, 220, 110}};

// Moves the origin to (400, 300) and turns y upwards; the middle number carries ten times the
// pause. The point (540, 390) without a pause becomes 140, 0, -90.
void Knot(std::string& out, int index, float x, float y, float pause) {
  char line[128];
  std::snprintf(line, sizeof line, "\t\t*SHAPE_VERTEX_KNOT %d\t%.4f\t%.4f\t%.4f\n", index, x - 400.0f, pause * 10.0f,
                300.0f - y);
  out += line;
}

// Knots count from 0 in each line, and the pause goes to the third one.
std::string Shapes(const std::vector<std::vector<std::pair<float, float>>>& lines, float pauseAt2) {
  std::string out = "*3DSMAX_ASCIIEXPORT\t200\n*COMMENT \"World map swarm paths\"\n*SHAPEOBJECT {\n";
  for (const auto& line : lines) {
    out += "\t*SHAPE_LINE 0 {\n";
    int i = 0;
    for (const auto& [x, y] : line) {
      Knot(out, i, x, y, i == 2 ? pauseAt2 : 0.0f);
      ++i;
    }
    out += "\t}\n";
  }
  return out + "}\n";
}

bool Save(const std::filesystem::path& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary);
  f << text;
  return static_cast<bool>(f);
}

}  // namespace

bool WriteMapSceneArt(const std::filesystem::path& out) {
  const std::filesystem::path graphics = out / "Graphics", levels = out / "Levels";
  bool ok = SaveTga(DrawCreatureStrip(Creature::kFish, {0.95f, 0.6f, 0.25f}), (graphics / "map_fish.tga").string()) &&
            SaveTga(DrawCreatureStrip(Creature::kBird, {0.25f, 0.22f, 0.2f}), (graphics / "map_bird.tga").string()) &&
            SaveTga(DrawGlint(32, {1.0f, 0.97f, 0.8f}), (graphics / "map_glint.tga").string());
  // Fish: one loop in each lake, resting a moment at one point.
  std::vector<std::vector<std::pair<float, float>>> fish;
  for (const Lake& l : kLakes)
    for (int k = 0; k < 2; ++k) {
      // Two loops a lake, 20 and 32 pixels inside its edge.
      const float inset = 20.0f + 12 * k;
      // The first point comes again at the end to close the loop; the third, where the fish rest,
      // is the right end.
      fish.push_back({{l.x + inset, l.y + l.h / 2},
                      {l.x + l.w / 2, l.y + inset},
                      {l.x + l.w - inset, l.y + l.h / 2},
                      {l.x + l.w / 2, l.y + l.h - inset},
                      {l.x + inset, l.y + l.h / 2}});
    }
  ok = ok && Save(levels / "map_fish.ase", Shapes(fish, 1.5f));
  // Birds cross the whole map, beyond its ends.
  std::vector<std::vector<std::pair<float, float>>> birds;
  // Seven knots run from x -80 to 2500. Adding b to k makes neighbouring lines zigzag in opposite
  // step.
  for (int b = 0; b < 3; ++b) {
    std::vector<std::pair<float, float>> line;
    for (int k = 0; k <= 6; ++k)
      line.push_back({-80.0f + k * 430.0f, 90.0f + 110 * b + 40 * ((k + b) % 2)});
    birds.push_back(line);
  }
  return ok && Save(levels / "map_birds.ase", Shapes(birds, 0.0f));
}
