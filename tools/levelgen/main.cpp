// Writes the level geometry files (Levels/Fon_*.ase), the level backgrounds (Graphics/Fon_*.jpg)
// and their shadow pictures (Graphics/Fon_*_shadow.jpg) from the one set of path designs, into
// the current folder.
#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "background.h"
#include "design_shapes.h"
#include "level_designs.h"

namespace {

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
  std::vector<std::uint8_t> rgb = std::vector<std::uint8_t>(kCols * kCellW * 6 * kCellH * 3, 0);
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
    const bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
  }
};

ContactSheet* g_sheet = nullptr;

bool MakeLevel(int background, const std::filesystem::path& out) {
  const LevelDesign design = MakeLevelDesign(background);
  const std::vector<std::vector<ShapeVertex>> lines = DesignShapeLines(design);
  std::ofstream ase(out / "Levels" / (design.name + ".ase"), std::ios::binary);
  ase << AseText(design, lines);
  if (!ase) return false;
  std::vector<BackgroundPath> paths;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    paths.push_back({SegmentsFromShapeLine(lines[i]), design.paths[i].closed});
    if (!OnPlayField(design.name, paths.back().segments)) return false;
  }
  const LevelPictures pictures = RenderBackground(ThemeOfStage(design.stage), paths, 0x5eed0000u + background * 7919u);
  if (g_sheet) g_sheet->Put(background - 1, pictures.background);
  return SaveJpeg(pictures.background, (out / "Graphics" / (design.name + ".jpg")).string()) &&
         SaveJpeg(pictures.shadow, (out / "Graphics" / (design.name + "_shadow.jpg")).string());
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path out = argc > 1 ? argv[1] : ".";
  // levelgen <folder> <sheet.png>: also writes a contact sheet of every background.
  ContactSheet sheet;
  if (argc > 2) g_sheet = &sheet;
  std::filesystem::create_directories(out / "Levels");
  std::filesystem::create_directories(out / "Graphics");
  std::atomic<int> next{1};
  std::atomic<bool> failed{false};
  std::vector<std::thread> workers;
  const unsigned count = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  for (unsigned t = 0; t < count; ++t) {
    workers.emplace_back([&] {
      for (int b = next++; b <= kDesignCount; b = next++) {
        if (!MakeLevel(b, out)) {
          std::fprintf(stderr, "levelgen: could not write level %d\n", b);
          failed = true;
        }
      }
    });
  }
  for (std::thread& w : workers) w.join();
  if (g_sheet && !sheet.Save(argv[2])) failed = true;
  return failed ? 1 : 0;
}
