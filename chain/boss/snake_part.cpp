/*
 * Draws one piece of the snake at a point and direction handed to it from outside. Create picks
 * the picture from the kind and the player's current world; Lay stores the point and Place works
 * out the drawn position and rotation from it. Update calls Place again, always from the stored
 * point, so the head's lead does not add up from frame to frame.
 */
#include "chain/boss/snake_part.h"

#include <cmath>
#include <cstdio>

#include "engine/vector2.h"
#include "profile/player_info.h"
#include "profile/profile_manager.h"

namespace {

struct PartPicture {
  const char* prefix;
  float width, height;
  int32_t sizeFromTexture;
};
// The rows are in the order of the Kind values, which index them directly.
constexpr PartPicture kPictures[] = {
    {"Graphics\\Boss_hvost_", 44.0f, 44.0f, 0},
    {"Graphics\\Boss_golova_", 77.0f, 53.0f, 1},
    {"Graphics\\Boss_wing_", 53.0f, 106.0f, 1},
};

// A kind outside 0..2 falls back to the tail's row.
const PartPicture& PictureOf(int32_t kind) { return kPictures[kind >= 0 && kind <= 2 ? kind : 0]; }

}  // namespace

std::string CSnakePart::PictureName(int32_t k, int32_t stage) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%.2i", static_cast<int>(stage));
  return std::string(PictureOf(k).prefix) + digits;
}

bool CSnakePart::Create(int32_t k) {
  const PartPicture& picture = PictureOf(k);
  const bool made = CDrawedObject::Create(PictureName(k, GetPlayerInfo()->levelKey.world), picture.width,
                                          picture.height, picture.sizeFromTexture);
  sourceX = sourceY = 0.0f;
  state = 0;
  kind = k;
  return made;
}

void CSnakePart::Lay(float x, float y, float dx, float dy) {
  laidX = x;
  laidY = y;
  directionX = dx;
  directionY = dy;
  Place();
}

void CSnakePart::Place() {
  float x = laidX, y = laidY;
  // Screen y grows downward, so it is negated for the angle: a path heading straight down, (0, 1),
  // gives -pi / 2.
  rotation = std::atan2(-directionY, directionX);
  if (kind == kHead) {
    // Normalizing makes the lead 27 px whatever the length of the direction: (3, 4) moves the head
    // by (16.2, 21.6).
    const CVector2 lead = CVector2(directionX, directionY).Normalized() * kHeadLead;
    x += lead.x;
    y += lead.y;
  }
  SetPosition(x, y);
}

MessageRecord* CSnakePart::Update(FrameInfo* frame) {
  MessageRecord* record = CDrawedObject::Update(frame);
  Place();
  return record;
}
