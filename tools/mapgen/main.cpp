// Writes the world map into the given folder: its path "Gonfig/map_path.ase" (a start knot and
// one knot per level of the level list, stage by stage round the stages' landmarks), its
// pictures (Graphics/map_*) and its scene's swarm paths (Levels/map_*.ase).
//   mapgen <folder> <gameplay.txt>
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "chain/ase_shape_paths.h"
#include "data/text_file.h"
#include "level/gameplay.h"
#include "map_art.h"
#include "map_layout.h"
#include "menus/map/stage_pictures.h"

namespace {

using map_layout::Point;

// Stage by stage, how many levels the list holds.
std::vector<int> LevelsPerStage(const std::string& gameplayPath) {
  std::ifstream in(gameplayPath, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  CGamePlay gameplay;
  CTextFile file = CTextFile::FromText(text.str());
  gameplay.ReadGameplay(file);
  std::map<int, int> counts;
  for (const CLevelKey& key : gameplay.levelList) ++counts[key.world];
  std::vector<int> out;
  for (const auto& [stage, count] : counts) out.push_back(count);
  return out;
}

// Every sign on the land, clear of the lakes, the landmarks and each other.
bool Check(const std::vector<Point>& knots) {
  bool ok = true;
  for (std::size_t i = 1; i < knots.size(); ++i) {
    const Point& p = knots[i];
    auto fail = [&](const char* why) {
      std::fprintf(stderr, "mapgen: sign %zu at (%.0f, %.0f): %s\n", i, p.x, p.y, why);
      ok = false;
    };
    if (p.y < 20 || p.y > 400 || p.x < 12 || p.x > 2388) fail("off the map's sign band");
    if (map_layout::NearestLakeDistance(p.x, p.y) < 14) fail("in a lake");
    if (p.y < map_layout::Horizon(p.x) + 12) fail("in the sky");
    for (const StagePicturePlace& s : kStagePictures)
      if (p.x > s.left - 6 && p.x < s.left + s.width + 6 && p.y > s.top - 6 && p.y < s.top + s.height + 6)
        fail("on a landmark");
    for (std::size_t j = 1; j < i; ++j)
      if (std::hypot(knots[j].x - p.x, knots[j].y - p.y) < 24) {
        std::fprintf(stderr, "mapgen: sign %zu lies on sign %zu\n", i, j);
        ok = false;
      }
  }
  return ok;
}

// Catmull-Rom points at 1/3 and 2/3 of each span round the road's bends.
Point Spline(const Point& a, const Point& b, const Point& c, const Point& d, float t) {
  const float t2 = t * t, t3 = t2 * t;
  auto f = [&](float p0, float p1, float p2, float p3) {
    return 0.5f * (2 * p1 + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 + (-p0 + 3 * p1 - 3 * p2 + p3) * t3);
  };
  return {f(a.x, b.x, c.x, d.x), f(a.y, b.y, c.y, d.y)};
}

// A knot (x, y, z) is the world point (x, -z).
std::string AseText(const std::vector<Point>& knots) {
  std::string out =
      "*3DSMAX_ASCIIEXPORT\t200\n*COMMENT \"World map path: a start knot, then one knot per level\"\n"
      "*SHAPEOBJECT {\n\t*NODE_NAME \"MapPath\"\n\t*SHAPE_LINECOUNT 1\n\t*SHAPE_LINE 0 {\n";
  char line[160];
  int index = 0;
  auto put = [&](const char* kind, const Point& p) {
    std::snprintf(line, sizeof line, "\t\t*SHAPE_VERTEX_%s %d\t%.4f\t0.0000\t%.4f\n", kind, index++, p.x, -p.y);
    out += line;
  };
  const std::size_t n = knots.size();
  for (std::size_t i = 0; i < n; ++i) {
    put("KNOT", knots[i]);
    if (i + 1 == n) break;
    const Point& a = knots[i ? i - 1 : 0];
    const Point& d = knots[i + 2 < n ? i + 2 : n - 1];
    put("INTERP", Spline(a, knots[i], knots[i + 1], d, 1.0f / 3));
    put("INTERP", Spline(a, knots[i], knots[i + 1], d, 2.0f / 3));
  }
  return out + "\t}\n}\n";
}

// The road as the map draws its marker along it: the path read back and sampled.
std::vector<Point> RoadSamples(const std::string& ase) {
  CTextFile file = CTextFile::FromText(ase);
  const std::vector<std::vector<CPathSegment>> lines = ReadAseFilePaths(file);
  std::vector<Point> out;
  if (lines.empty()) return out;
  CBezierPath path;
  path.Build(lines.front());
  for (float d = 0; d < path.Length(); d += 2) {
    const CVector2 p = path.PointAt(d);
    out.push_back({p.x - 400, p.y - 300});
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: mapgen <folder> <gameplay.txt>\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  const std::vector<int> perStage = LevelsPerStage(argv[2]);
  if (perStage.empty()) {
    std::fprintf(stderr, "mapgen: no levels in %s\n", argv[2]);
    return 1;
  }
  const std::vector<Point> knots = map_layout::RoadKnots(perStage);
  if (!Check(knots)) return 1;
  for (const char* folder : {"Gonfig", "Graphics", "Levels"}) std::filesystem::create_directories(out / folder);
  const std::string ase = AseText(knots);
  std::ofstream(out / "Gonfig" / "map_path.ase", std::ios::binary) << ase;
  IMG_Init(IMG_INIT_JPG);
  const bool ok = WriteMapLand(out, RoadSamples(ase)) && WriteMapIcons(out) && WriteMapSceneArt(out);
  IMG_Quit();
  if (!ok) {
    std::fprintf(stderr, "mapgen: could not write the map's pictures\n");
    return 1;
  }
  return 0;
}
