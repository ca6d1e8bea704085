// A level's geometry file, "Levels\" + background name + ".ase": its path shapes and wells.
#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "engine/log.h"
#include "level/background_names.h"
#include "level/gameplay.h"
#include "level/text_values.h"

namespace {

// The shape name is the first value of the shape's first node (its NODE_NAME).
bool IsMaskShape(const CTextNode& shape) {
  const CTextNode* first = BlockValue(shape, 0);
  std::string name;
  return first && StringValue(*first, 0, &name) && name.find("Mask") != std::string::npos;
}

void ReadWell(const CTextNode& node, std::vector<KolodecPos>& wells) {
  std::int32_t x = 0, y = 0;
  if (!IntValue(node, 0, &x) || !IntValue(node, 1, &y)) {
    Log("%s needs x and y: skipped", node.name.c_str());
    return;
  }
  // The well's number ends its name; one beyond 32 bits is no number of ours.
  errno = 0;
  const long number = std::strtol(node.name.c_str() + node.name.rfind('_') + 1, nullptr, 10);
  if (errno == ERANGE || number < INT32_MIN || number > INT32_MAX) {
    Log("%s: the well number lies outside 32 bits: skipped", node.name.c_str());
    return;
  }
  wells.push_back({static_cast<float>(x), static_cast<float>(y), static_cast<std::int32_t>(number)});
}

}  // namespace

void CGamePlay::LoadLevelGeometry(CLevelKey key) {
  CLevelParams& record = GetLevelParams(key);
  record.shapes.clear();
  const std::string path = LevelGeometryPath(record.backgroundNumber);
  if (path.empty()) {
    Log("Level %d-%d has no background: no geometry", key.world, key.level);
    return;
  }
  CTextFile file(path);
  if (!file.IsOpened()) {
    Log("Level geometry \"%s\" not found", path.c_str());
    return;
  }
  LoadLevelGeometry(record, file);
}

void CGamePlay::LoadLevelGeometry(CLevelParams& record, CTextFile& file) {
  record.shapes.clear();
  for (;;) {
    CTextNode node = file.ReadNode();
    const bool end = node.endOfFile;
    if (node.name == "SHAPEOBJECT") {
      if (!IsMaskShape(node)) record.shapes.push_back(std::move(node));
    } else if (node.name.find("KOLODEC_POS_") != std::string::npos) {
      ReadWell(node, record.wells);
    }
    if (end) break;
  }
}
