// Drawing a ball: shadow, the ball, the ice overlay and the upright bomb of a destroy ball.
#include <cmath>
#include <cstdlib>

#include "chain/ball/ball.h"
#include "chain/picture_quad.h"

// Draws one ball in layers, where drawing order decides what covers what: shadow, the ball through
// the base class, ice for a frozen kind, then the bomb for a destroy kind. Each quad gives left,
// right, top and bottom around the ball's centre, then the picture columns and rows to read.
void CBall::DrawQuad(const TextureRecord& picture, float a, float b, float c, float d, float p, float q, float r,
                     float t, uint32_t argb) {
  DrawPictureQuad(device, picture, PictureQuad{a, b, c, d, p, q, r, t}, argb);
}

bool CBall::Render() {
  // The shift goes into the stored position, so each call moves the ball itself, not just its
  // picture.
  posX += shakeAmount * shakeX;
  posY += shakeAmount * shakeY;
  if (shakeAmount > 0.1f) speed = shakeAmount * 1000.0f;

  float tx = tangentX, ty = tangentY;
  const float length = std::sqrt(tx * tx + ty * ty);
  // A zero tangent skips the division and leaves the shadow centred.
  if (length > 0.0f) {
    tx /= length;
    ty /= length;
  }
  DrawQuad(pictures[kPicShadow], 5 * tx - 19, 5 * tx + 19, 5 * ty - 19, 5 * ty + 19, 0, 38, 0, 38, color);

  BindPicture(device, textureRecord);
  CDrawedObject::Render();

  if (kind & kKindFrozen) {
    // The sign picks the side: 0.5 covers x -19 to 0 from row 76, -0.5 covers 0 to 19 from row
    // 152.
    const float s = iceCoverage <= 0.0f ? 1.0f : -1.0f;
    const float w = 38.0f * std::fabs(iceCoverage);
    const float row = 38.0f * (s + 3.0f);
    const uint32_t alpha = static_cast<uint32_t>(iceOpacity * 255.0f) & 0xFFu;
    const uint32_t argb = (alpha << 24) | (color & 0x00FFFFFFu);
    if (s > 0)
      DrawQuad(pictures[kPicIce], 19 - w, 19, -19, 19, 38 - w, 38, row, row + 38, argb);
    else
      DrawQuad(pictures[kPicIce], -19, -19 + w, -19, 19, 0, w, row, row + 38, argb);
  }
  if (kind & kKindDestroy) {
    // The plate spins under a bomb that stays upright.
    device->SetTransform(TransformKind::World, Matrix4::RotationZ(-rotation) * device->GetTransform(TransformKind::World));
    const float row = 37.0f * static_cast<float>(paintColour);
    DrawQuad(pictures[kPicBomb], -18.5f, 18.5f, -18.5f, 18.5f, 0, 37, row, row + 37, color);
  }
  return true;
}
