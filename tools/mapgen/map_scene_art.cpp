// The pictures and swarm paths that the world map's scene file (content/data/Gonfig/map.lef)
// names: Graphics/map_*.tga and Levels/map_*.ase, in world coordinates 0..2400.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "map_art.h"
#include "scene_art.h"

namespace {

using Line = std::vector<std::pair<float, float>>;

void Knot(std::string& out, int index, float x, float y, float pause) {
  char line[128];
  // Moves the origin to (400, 300) and turns y upwards; the pause travels in the middle
  // coordinate, times 10. The point (620, 390) with a pause of 1.5 becomes 220, 15, -90.
  std::snprintf(line, sizeof line, "\t\t*SHAPE_VERTEX_KNOT %d\t%.4f\t%.4f\t%.4f\n", index, x - 400.0f, pause * 10.0f,
                300.0f - y);
  out += line;
}

std::string Shapes(const std::vector<Line>& lines, float pauseAt2) {
  std::string out = "*3DSMAX_ASCIIEXPORT\t200\n*COMMENT \"World map swarm paths\"\n*SHAPEOBJECT {\n";
  for (const auto& line : lines) {
    out += "\t*SHAPE_LINE 0 {\n";
    int i = 0;
    for (const auto& [x, y] : line) {
      // The third knot of each line carries the pause; a shorter line gets none.
      Knot(out, i, x, y, i == 2 ? pauseAt2 : 0.0f);
      ++i;
    }
    out += "\t}\n";
  }
  return out + "}\n";
}

bool Save(const std::filesystem::path& path, const std::string& text) {
  // Binary mode keeps the line ends as plain "\n" on each platform. A file that can't be opened
  // leaves the stream failed, which the return value reports.
  std::ofstream f(path, std::ios::binary);
  f << text;
  return static_cast<bool>(f);
}

}  // namespace

// Both folders must already exist. The first failure stops the later saves, while files written
// before it remain.
bool WriteMapSceneArt(const std::filesystem::path& out) {
  const std::filesystem::path graphics = out / "Graphics", levels = out / "Levels";
  bool ok = SaveTga(DrawCreatureStrip(Creature::kFish, {0.95f, 0.6f, 0.25f}), (graphics / "map_fish.tga").string()) &&
            SaveTga(DrawCreatureStrip(Creature::kBird, {0.25f, 0.22f, 0.2f}), (graphics / "map_bird.tga").string()) &&
            SaveTga(DrawGlint(32, {1.0f, 0.97f, 0.8f}), (graphics / "map_glint.tga").string());
  // Fish: loops well inside the water of each lake's larger parts, resting a moment at one point.
  std::vector<Line> fish;
  for (const map_layout::Lake& lake : map_layout::Lakes())
    for (const map_layout::Ellipse& e : lake.parts) {
      // Leaves out small parts: with the present table the one of radius 40 is skipped and four
      // remain, which makes eight loops.
      if (e.rx < 60) continue;
      for (int k = 0; k < 2; ++k) {
        // The second loop is smaller, 0.4 and 0.35 of the radii instead of 0.55 and 0.5, and
        // starts one radian further round.
        const float sx = e.rx * (0.55f - 0.15f * k), sy = e.ry * (0.5f - 0.15f * k);
        Line loop;
        // Quarter turns from 0 to 4, so the fifth point returns to the first and closes the loop.
        // Knot 2, where the fish rest, lies opposite the start.
        for (int i = 0; i <= 4; ++i) {
          const float a = 3.1415927f * 0.5f * i + k;
          loop.push_back({e.cx + std::cos(a) * sx, e.cy + std::sin(a) * sy});
        }
        fish.push_back(loop);
      }
    }
  ok = ok && Save(levels / "map_fish.ase", Shapes(fish, 1.5f));
  // Birds cross the whole map, beyond its ends, over the land.
  std::vector<Line> birds;
  for (int b = 0; b < 3; ++b) {
    Line line;
    // Seven knots from x = -80 to 2500. The height alternates by 40, and adding b makes
    // neighbouring lines bend opposite ways: 110, 150, 110 against 250, 210, 250.
    for (int k = 0; k <= 6; ++k) line.push_back({-80.0f + k * 430.0f, 110.0f + 100 * b + 40 * ((k + b) % 2)});
    birds.push_back(line);
  }
  return ok && Save(levels / "map_birds.ase", Shapes(birds, 0.0f));
}
