// Writes, from the one set of path designs and the scene themes of content/scene_themes.txt,
// into the given folder: the level geometry files (Levels/Fon_*.ase), the level backgrounds
// (Graphics/Fon_*.jpg) with their masked copies (Graphics/Fon_*_mask.gif) and shadow pictures
// (Graphics/Fon_*_shadow.jpg), and each level's scene (Levels/Fon_*.lef) with the pictures and
// swarm paths it names.
//   levelgen <folder> <scene_themes.txt> [<sheet.png>]
#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "background.h"
#include "design_shapes.h"
#include "gif_encoder.h"
#include "level_designs.h"
#include "scene_plan.h"

namespace {

// The surface borrows the pixels of rgb without copying them, so rgb must hold width * height * 3
// bytes and outlive it; freeing the surface leaves them alone. The cast is there because SDL takes
// a non-const pointer.
bool SaveJpeg(const std::vector<std::uint8_t>& rgb, const std::string& path) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(rgb.data()), kPictureWidth, kPictureHeight, 24, kPictureWidth * 3,
      SDL_PIXELFORMAT_RGB24);
  if (!surface) return false;
  const bool ok = IMG_SaveJPG(surface, path.c_str(), 82) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

// Every point of the built path inside the screen and above the launcher's row.
bool OnPlayField(const std::string& name, const std::vector<CPathSegment>& segments) {
  // Tests the built curve and not the design's points, since a curve through sparse knots can
  // swing wider than the knots themselves.
  CBezierPath path;
  path.Build(segments);
  if (!path.IsBuilt()) {
    std::fprintf(stderr, "levelgen: %s: a path does not build\n", name.c_str());
    return false;
  }
  for (float d = 0; d <= path.length; d += 4) {
    const CVector2 p = path.PointAt(d);
    if (p.x < 4 || p.x > 796 || p.y < 4 || p.y > kPathBottom + 6) {
      std::fprintf(stderr, "levelgen: %s: point (%.0f, %.0f) off the play field\n", name.c_str(), p.x, p.y);
      return false;
    }
  }
  return true;
}

// Small copies of all backgrounds side by side, to look the whole set over at once.
struct ContactSheet {
  static constexpr int kCols = 6, kShrink = 4;
  static constexpr int kCellW = kPictureWidth / kShrink, kCellH = kPictureHeight / kShrink;
  // Six rows of six cells hold the 36 designs. Cells start black, so a level that fails before its
  // picture is drawn leaves a black cell.
  std::vector<std::uint8_t> rgb = std::vector<std::uint8_t>(kCols * kCellW * 6 * kCellH * 3, 0);
  // Takes every fourth pixel of every fourth row, without averaging. Index 7 lands in the second
  // column of the second row. Workers call this at the same time without a lock, which works
  // because their indexes differ and so do the bytes they write.
  void Put(int index, const std::vector<std::uint8_t>& picture) {
    const int cx = (index % kCols) * kCellW, cy = (index / kCols) * kCellH;
    for (int y = 0; y < kCellH; ++y)
      for (int x = 0; x < kCellW; ++x)
        for (int c = 0; c < 3; ++c)
          rgb[((cy + y) * kCols * kCellW + cx + x) * 3 + c] =
              picture[((y * kShrink) * kPictureWidth + x * kShrink) * 3 + c];
  }
  bool Save(const std::string& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), kCols * kCellW, 6 * kCellH, 24,
                                                        kCols * kCellW * 3, SDL_PIXELFORMAT_RGB24);
    // A null surface gives false here, and SDL_FreeSurface accepts null.
    const bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
  }
};

// Null unless a sheet was asked for. Points at a local of main, set before the workers start and
// used until they are joined.
ContactSheet* g_sheet = nullptr;
// Keyed by LevelDesign::stage.
std::map<int, SceneTheme> g_themes;

bool SaveText(const std::filesystem::path& path, const std::string& text) {
  // Binary mode keeps the line ends as they are in the text on every platform. A file that can't
  // be opened leaves the stream failed, so that case returns false as well.
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

// The background in its own palette: the colour of the masked copy.
bool SaveMask(const std::vector<std::uint8_t>& rgb, const std::string& path) {
  std::vector<std::uint8_t> rgba;
  rgba.reserve(rgb.size() / 3 * 4);
  // WriteGif is given four bytes a pixel, so an opaque alpha is added to each triple.
  for (std::size_t i = 0; i < rgb.size(); i += 3) rgba.insert(rgba.end(), {rgb[i], rgb[i + 1], rgb[i + 2], 255});
  return WriteGif(rgba, kPictureWidth, kPictureHeight, path);
}

// After the first failure ok stays false and the remaining files are skipped. The pictures go to
// Graphics, the swarm's shape text and the .lef to Levels.
bool SaveScene(const ScenePlan& plan, const std::string& name, const std::filesystem::path& out) {
  const std::filesystem::path graphics = out / "Graphics";
  bool ok = true;
  for (const PlacedPicture& p : plan.pictures) {
    ok = ok && SaveTga(p.picture, (graphics / p.file).string());
    if (!p.water.empty()) ok = ok && SaveTga(p.waterPicture, (graphics / p.water).string());
  }
  ok = ok && SaveTga(plan.glint, (graphics / plan.glintPicture).string());
  ok = ok && SaveTga(plan.swarm.strip, (graphics / plan.swarm.picture).string());
  ok = ok && SaveText(out / "Levels" / plan.swarm.shapeFile, plan.swarm.shapeText);
  return ok && SaveText(out / "Levels" / (name + ".lef"), LefText(plan, name));
}

// Runs one level from design to files: shape lines, geometry text, built paths, scene plan,
// rendered pictures, then saving. The scene is planned before rendering because its pictures cast
// shadows into the background. A failure returns at once and leaves the files already written in
// place.
bool MakeLevel(int background, const std::filesystem::path& out) {
  const LevelDesign design = MakeLevelDesign(background);
  const std::vector<std::vector<ShapeVertex>> lines = DesignShapeLines(design);
  std::ofstream ase(out / "Levels" / (design.name + ".ase"), std::ios::binary);
  ase << AseText(design, lines);
  if (!ase) return false;
  std::vector<BackgroundPath> paths;
  // Held by pointer so that the addresses in tracks stay valid while this vector grows.
  std::vector<std::unique_ptr<CBezierPath>> built;
  std::vector<const CBezierPath*> tracks;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    paths.push_back({SegmentsFromShapeLine(lines[i]), design.paths[i].closed});
    // A path off the field stops the level before anything is rendered.
    if (!OnPlayField(design.name, paths.back().segments)) return false;
    built.push_back(std::make_unique<CBezierPath>());
    built.back()->Build(paths.back().segments);
    tracks.push_back(built.back().get());
  }
  const bool boss = design.name.rfind("Fon_Snake", 0) == 0;
  const ScenePlan plan = PlanScene(tracks, g_themes[design.stage], ThemeOfStage(design.stage), background, boss);
  BackgroundScene scene;
  scene.dark = boss;
  // The casters point into plan.pictures, so the plan has to live, unchanged, until the rendering
  // is done.
  for (const PlacedPicture& p : plan.pictures)
    if (p.castsShadow) scene.casters.push_back({&p.picture, p.x, p.y});
  // The seed depends on the background number alone, not on which worker draws the level or when.
  const LevelPictures pictures =
      RenderBackground(ThemeOfStage(design.stage), paths, 0x5eed0000u + background * 7919u, scene);
  if (g_sheet) g_sheet->Put(background - 1, pictures.background);
  const std::filesystem::path graphics = out / "Graphics";
  return SaveJpeg(pictures.background, (graphics / (design.name + ".jpg")).string()) &&
         SaveJpeg(pictures.shadow, (graphics / (design.name + "_shadow.jpg")).string()) &&
         SaveMask(pictures.background, (graphics / (design.name + "_mask.gif")).string()) &&
         SaveScene(plan, design.name, out);
}

}  // namespace

// Returns 2 for a wrong call and 1 when the themes, a level or the sheet fail.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: levelgen <folder> <scene_themes.txt> [<sheet.png>]\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::string error;
  g_themes = ReadSceneThemes(argv[2], &error);
  if (g_themes.empty()) {
    std::fprintf(stderr, "levelgen: %s\n", error.empty() ? "no scene themes" : error.c_str());
    return 1;
  }
  // A third argument: also a contact sheet of every background.
  ContactSheet sheet;
  if (argc > 3) g_sheet = &sheet;
  // Made before the workers start, since opening a file for writing doesn't create its folder.
  std::filesystem::create_directories(out / "Levels");
  std::filesystem::create_directories(out / "Graphics");
  std::atomic<int> next{1};
  std::atomic<bool> failed{false};
  std::vector<std::thread> workers;
  // hardware_concurrency may return 0, which the outer max turns into one worker; 16 cores still
  // give 8.
  const unsigned count = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  for (unsigned t = 0; t < count; ++t) {
    workers.emplace_back([&] {
      // The atomic counter hands each number from 1 to 36 to a single worker. A failed level is
      // noted and the worker goes on with the next.
      for (int b = next++; b <= kDesignCount; b = next++) {
        if (!MakeLevel(b, out)) {
          std::fprintf(stderr, "levelgen: could not write level %d\n", b);
          failed = true;
        }
      }
    });
  }
  // Joining comes first: the sheet and the failed flag are complete only after the last worker has
  // ended.
  for (std::thread& w : workers) w.join();
  if (g_sheet && !sheet.Save(argv[3])) failed = true;
  return failed ? 1 : 0;
}
