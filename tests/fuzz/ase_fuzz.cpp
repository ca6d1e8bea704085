// Shape files on arbitrary text: the geometry reader, the shape-path reader and the paths built
// from them, with lookups at the ends, outside and at NaN.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "chain/ase_shape_paths.h"
#include "data/text_file.h"
#include "level/gameplay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CGamePlay g;
  CLevelParams& record = g.GetLevelParams(CLevelKey{1, 1, 0});
  CTextFile file = CTextFile::FromText(std::string(reinterpret_cast<const char*>(data), size));
  g.LoadLevelGeometry(record, file);
  std::vector<std::vector<CPathSegment>> paths;
  for (const CTextNode& shape : record.shapes) ReadAseShapePaths(shape, paths);
  for (const auto& segments : paths) {
    if (segments.size() > 64) continue;  // 20 KB of tables a segment: keep runs small
    CBezierPath path;
    path.Build(segments);
    const float L = path.length;
    for (float d : {0.0f, L * 0.5f, L, -1.0f, L + 1.0f, std::numeric_limits<float>::quiet_NaN()}) {
      (void)path.PointAt(d);
      (void)path.TangentAt(d);
      (void)path.ParameterAt(d);
      (void)path.SegmentValueAt(d);
      (void)path.PointAtParameter(d);
    }
  }
  return 0;
}
