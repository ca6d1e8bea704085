// Drawing a ball: shadow, the ball, the ice overlay and the upright bomb of a destroy ball.
#include <cmath>
#include <cstdlib>

#include "chain/ball/ball.h"

namespace {

// Texture coordinates are divided by the picture size; a texture larger than its picture
// scales them on to its own size.
void BindPicture(IRenderDevice* d, const TextureRecord& picture) {
  d->SetTexture(0, picture.texture);
  const bool rescale = picture.texture && picture.textureWidth && picture.textureHeight &&
                       (picture.textureWidth != picture.imageWidth || picture.textureHeight != picture.imageHeight);
  if (rescale) {
    d->SetTextureTransform(0, Matrix4::Scaling(static_cast<float>(picture.imageWidth) / picture.textureWidth,
                                               static_cast<float>(picture.imageHeight) / picture.textureHeight, 1.0f));
  }
  d->SetTextureStageState(0, StageState::TextureTransform, rescale ? 1 : 0);
}

}  // namespace

void CBall::DrawQuad(const TextureRecord& picture, float a, float b, float c, float d, float p, float q, float r,
                     float t, uint32_t argb) {
  BindPicture(device, picture);
  const float w = picture.imageWidth ? static_cast<float>(picture.imageWidth) : 1.0f;
  const float h = picture.imageHeight ? static_cast<float>(picture.imageHeight) : 1.0f;
  const RenderVertex corners[4] = {
      {a, c, kDepth, argb, p / w, t / h},
      {b, c, kDepth, argb, q / w, t / h},
      {b, d, kDepth, argb, q / w, r / h},
      {a, d, kDepth, argb, p / w, r / h},
  };
  static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
  RenderVertex vertices[6];
  for (int i = 0; i < 6; ++i) vertices[i] = corners[kOrder[i]];
  device->DrawPrimitiveUP(PrimitiveType::TriangleList, 2, vertices);
}

bool CBall::Render() {
  posX += shakeAmount * shakeX;
  posY += shakeAmount * shakeY;
  if (shakeAmount > 0.1f) speed = shakeAmount * 1000.0f;

  float tx = tangentX, ty = tangentY;
  const float length = std::sqrt(tx * tx + ty * ty);
  if (length > 0.0f) {
    tx /= length;
    ty /= length;
  }
  DrawQuad(pictures[kPicShadow], 5 * tx - 19, 5 * tx + 19, 5 * ty - 19, 5 * ty + 19, 0, 38, 0, 38, color);

  BindPicture(device, textureRecord);
  CDrawedObject::Render();

  if (kind & kKindFrozen) {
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
