// Draws a level's paths over its background, as the game reads both from data.dat, so that
// level data can be checked by eye:
//   levelview [--data FILE] NAME|NUMBER OUT.png   one background (Fon_07, Fon_Snake_02 or 1..36)
//   levelview [--data FILE] all OUT.png           all 36 side by side at a quarter size
//   --bare draws the background alone.
// Paths run from green (start) to red (end), with an arrow every 160 pixels; stretches under the
// scenery are drawn dashed in orange (value above 0) or white (above 90: out of reach); the
// wells of the geometry file are drawn as yellow squares.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "chain/ase_shape_paths.h"
#include "data/packed_file.h"
#include "data/text_file.h"
#include "level/background_names.h"
#include "level/text_values.h"

namespace {

// Single-background mode and sheet mode share one route: LoadBackground copies the picture into a
// Canvas, DrawLevel reads the geometry text node by node, and DrawPath strokes each built path on
// top. Paths and wells stay in screen coordinates until Disc adds the margin, so a new drawing
// helper should go through Disc or add it itself. The packed data file has to be opened before any
// background is drawn. The bare flag is a global set while main parses its options and read in
// DrawLevel.
constexpr int kMargin = 10;  // the picture reaches 10 pixels past each screen edge

// Pixels are packed as 3 bytes each with no row padding, and SavePng relies on that. The size is
// written in w, h and the buffer length, and again in the sheet code of main, so all must change
// together. The fill of 40 is the dark grey seen where no picture was loaded.
struct Canvas {
  int w = 820, h = 620;
  std::vector<std::uint8_t> rgb = std::vector<std::uint8_t>(820 * 620 * 3, 40);

  // Takes canvas pixels, margin already added. Clipping here lets callers draw over the edges, and
  // Disc relies on the clamp because it passes alphas below 0 and above 1.
  void Plot(int x, int y, std::uint32_t c, float alpha = 1) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    std::uint8_t* p = &rgb[(y * w + x) * 3];
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    // Signed channel differences: a darker colour must not wrap around.
    for (int i = 0; i < 3; ++i) {
      const int target = static_cast<int>((c >> (16 - 8 * i)) & 255);
      p[i] = static_cast<std::uint8_t>(std::lround(p[i] + (target - p[i]) * a));
    }
  }
  // A filled disc at screen coordinates.
  void Disc(float cx, float cy, float r, std::uint32_t c) {
    cx += kMargin;
    cy += kMargin;
    // The alpha falls from 1 to 0 over one pixel round the radius: with r = 2 it is full at
    // distance 1.5, half at 2 and zero at 2.5.
    for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
      for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x)
        Plot(x, y, c, r + 0.5f - std::hypot(x - cx, y - cy));
  }
  // Stamps discs about one pixel apart. At least one step is taken, so two equal points give a dot
  // rather than a division by zero.
  void Line(CVector2 a, CVector2 b, float r, std::uint32_t c) {
    const int n = std::max(1, static_cast<int>(std::hypot(b.x - a.x, b.y - a.y)));
    for (int i = 0; i <= n; ++i) Disc(a.x + (b.x - a.x) * i / n, a.y + (b.y - a.y) * i / n, r, c);
  }
  void Square(float x, float y, float size, std::uint32_t c) {
    Line({x, y}, {x + size, y}, 1.2f, c);
    Line({x + size, y}, {x + size, y + size}, 1.2f, c);
    Line({x + size, y + size}, {x, y + size}, 1.2f, c);
    Line({x, y + size}, {x, y}, 1.2f, c);
  }
};

// Mixes each channel on its own. t must stay within 0..1, or a channel would spill into its
// neighbour's bits. Halfway from 0x30e040 to 0xff3030 is 0x988838.
std::uint32_t Blend(std::uint32_t a, std::uint32_t b, float t) {
  auto ch = [&](int s) {
    const float from = static_cast<float>((a >> s) & 255), to = static_cast<float>((b >> s) & 255);
    return static_cast<std::uint32_t>(std::lround(from + (to - from) * t)) << s;
  };
  return ch(16) | ch(8) | ch(0);
}

// On failure the canvas keeps its grey fill. A smaller picture covers only the top left part, and
// a larger one is cropped.
bool LoadBackground(const std::string& picture, Canvas& canvas) {
  std::vector<std::uint8_t> bytes;
  if (!OpenPackedStream(picture, &bytes)) return false;
  // The final 1 makes SDL_image close the stream, while the memory still belongs to bytes, which
  // must outlive this call.
  SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  if (!loaded) return false;
  // Whatever the file's pixel format, the copy below needs red, green, blue byte order.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(loaded);
  if (!rgb) return false;
  for (int y = 0; y < std::min(rgb->h, canvas.h); ++y)
    for (int x = 0; x < std::min(rgb->w, canvas.w); ++x)
      for (int c = 0; c < 3; ++c)
        canvas.rgb[(y * canvas.w + x) * 3 + c] = static_cast<const std::uint8_t*>(rgb->pixels)[y * rgb->pitch + x * 3 + c];
  SDL_FreeSurface(rgb);
  return true;
}

void DrawPath(const CBezierPath& path, Canvas& canvas) {
  const float L = path.length;
  for (float d = 0; d < L; d += 2) {
    const float value = path.SegmentValueAt(d);
    const bool under = value > 0;
    // Dashes are counted from the path's start, not from where the covered stretch begins: 0 to 10
    // is drawn, 10 to 20 skipped, and so on.
    if (under && static_cast<int>(d / 10) % 2 == 1) continue;  // dashes under the scenery
    const std::uint32_t colour = value > 90 ? 0xffffff : under ? 0xff9a1a : Blend(0x30e040, 0xff3030, d / L);
    canvas.Line(path.PointAt(d), path.PointAt(std::min(d + 2, L)), under ? 2.5f : 2.0f, colour);
  }
  // No arrow falls in the last 40 pixels, where it would crowd the end disc. A path of length 500
  // gets arrows at 80, 240 and 400.
  for (float d = 80; d < L - 40; d += 160) {
    const CVector2 p = path.PointAt(d), t = path.TangentAt(d).Normalized();
    const CVector2 n(-t.y, t.x);
    const std::uint32_t c = 0xffffff;
    canvas.Line(p, p - t * 12 + n * 7, 1.6f, c);
    canvas.Line(p, p - t * 12 - n * 7, 1.6f, c);
  }
  const CVector2 start = path.PointAt(0), end = path.PointAt(L);
  canvas.Disc(start.x, start.y, 7, 0x30e040);
  canvas.Disc(end.x, end.y, 7, 0xff3030);
}

// Draws one background with its paths; false when its files are missing.
bool g_bare = false;

// A missing picture is only reported and the paths are still drawn, but missing geometry makes the
// call fail.
bool DrawLevel(int background, Canvas& canvas) {
  if (!LoadBackground(BackgroundPicturePath(background), canvas))
    std::fprintf(stderr, "levelview: no picture %s\n", BackgroundPicturePath(background).c_str());
  if (g_bare) return true;
  CTextFile file(LevelGeometryPath(background));
  if (!file.IsOpened()) {
    std::fprintf(stderr, "levelview: no geometry %s\n", LevelGeometryPath(background).c_str());
    return false;
  }
  std::vector<std::vector<CPathSegment>> paths;
  for (;;) {
    const CTextNode node = file.ReadNode();
    if (node.name == "SHAPEOBJECT") ReadAseShapePaths(node, paths);
    std::int32_t x = 0, y = 0;
    if (node.name.find("KOLODEC_POS_") != std::string::npos && IntValue(node, 0, &x) && IntValue(node, 1, &y))
      canvas.Square(static_cast<float>(x), static_cast<float>(y), 42, 0xffe040);
    // Tested after the node is handled, so a last node that carries the end flag still counts.
    if (node.endOfFile) break;
  }
  // Drawn after the whole file is read, so paths lie over the well squares. A path that could not
  // be built is not drawn but is still listed.
  for (const auto& segments : paths) {
    CBezierPath path;
    path.Build(segments);
    if (path.IsBuilt()) DrawPath(path, canvas);
    std::printf("%s: path of %d segments, length %.0f\n", BackgroundName(background) ? BackgroundName(background) : "?",
                path.SegmentCount(), path.length);
  }
  return true;
}

bool SavePng(std::vector<std::uint8_t>& rgb, int w, int h, const std::string& path) {
  // The surface borrows the caller's pixels, so freeing it leaves the buffer alone.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), w, h, 24, w * 3, SDL_PIXELFORMAT_RGB24);
  const bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

// Names win over numbers. Text that is neither gives 0, which main treats as an error.
int BackgroundNumber(const std::string& arg) {
  for (int n = 1; n <= kBackgroundCount; ++n)
    if (arg == BackgroundName(n)) return n;
  const int n = std::atoi(arg.c_str());
  return IsValidBackgroundNumber(n) ? n : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string data = "data.dat";
  std::vector<std::string> args(argv + 1, argv + argc);
  // Options are taken off the front in any order until something else comes first; a repeated
  // --data overrides the earlier one.
  for (bool more = true; more;) {
    more = false;
    if (args.size() >= 2 && args[0] == "--data") {
      data = args[1];
      args.erase(args.begin(), args.begin() + 2);
      more = true;
    } else if (!args.empty() && args[0] == "--bare") {
      g_bare = true;
      args.erase(args.begin());
      more = true;
    }
  }
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: levelview [--data FILE] [--bare] NAME|NUMBER|all OUT.png\n");
    return 2;
  }
  std::string error;
  if (!OpenPackedDataFile(data, &error)) {
    std::fprintf(stderr, "levelview: %s\n", error.c_str());
    return 1;
  }
  if (args[0] != "all") {
    const int n = BackgroundNumber(args[0]);
    Canvas canvas;
    if (n == 0 || !DrawLevel(n, canvas)) return 1;
    return SavePng(canvas.rgb, canvas.w, canvas.h, args[1]) ? 0 : 1;
  }
  constexpr int kCols = 6, kShrink = 4, kCellW = 820 / kShrink, kCellH = 620 / kShrink;
  // Room for 6 rows of 6 cells, each 205 by 155, so the background count must not exceed 36.
  std::vector<std::uint8_t> sheet(kCols * kCellW * 6 * kCellH * 3, 0);
  for (int n = 1; n <= kBackgroundCount; ++n) {
    Canvas canvas;
    // The result is ignored so that one incomplete background still gets its cell and the rest of
    // the sheet is made.
    DrawLevel(n, canvas);
    // Background 8 lands in column 1, row 1, at pixel (205, 155).
    const int cx = ((n - 1) % kCols) * kCellW, cy = ((n - 1) / kCols) * kCellH;
    for (int y = 0; y < kCellH; ++y)
      for (int x = 0; x < kCellW; ++x)
        for (int c = 0; c < 3; ++c) {
          int sum = 0;  // a box filter keeps the thin path lines visible
          for (int j = 0; j < kShrink; ++j)
            for (int i = 0; i < kShrink; ++i) sum += canvas.rgb[((y * kShrink + j) * 820 + x * kShrink + i) * 3 + c];
          sheet[((cy + y) * kCols * kCellW + cx + x) * 3 + c] = static_cast<std::uint8_t>(sum / (kShrink * kShrink));
        }
  }
  return SavePng(sheet, kCols * kCellW, 6 * kCellH, args[1]) ? 0 : 1;
}
