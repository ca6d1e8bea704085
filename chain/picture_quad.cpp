/*
 * Draws one textured rectangle as two triangles from vertices built on the stack. DrawPictureQuad
 * binds the picture, then divides the pixel coordinates by the picture's size so that 1 means its
 * far edge; the texture transform set by BindPicture carries that on to the texture's own size.
 */
#include "chain/picture_quad.h"

#include "engine/drawed_object.h"
#include "platform/render_device.h"

void BindPicture(IRenderDevice* d, const TextureRecord& picture) {
  d->SetTexture(0, picture.texture);
  const bool rescale = picture.texture && picture.textureWidth && picture.textureHeight &&
                       (picture.textureWidth != picture.imageWidth || picture.textureHeight != picture.imageHeight);
  if (rescale) {
    // A picture 96 px wide in a 128 px texture scales u by 0.75, so u = 1 lands on the picture's
    // edge and not in the padding.
    d->SetTextureTransform(0, Matrix4::Scaling(static_cast<float>(picture.imageWidth) / picture.textureWidth,
                                               static_cast<float>(picture.imageHeight) / picture.textureHeight, 1.0f));
  }
  // Set on both paths, because the state stays on the device: a picture that fills its texture
  // would otherwise inherit the scaling of the one drawn before.
  d->SetTextureStageState(0, StageState::TextureTransform, rescale ? 1 : 0);
}

void DrawPictureQuad(IRenderDevice* device, const TextureRecord& picture, const PictureQuad& q, uint32_t argb) {
  BindPicture(device, picture);
  const float w = picture.imageWidth ? static_cast<float>(picture.imageWidth) : 1.0f;
  const float h = picture.imageHeight ? static_cast<float>(picture.imageHeight) : 1.0f;
  const float z = CDrawedObject::kDepth;
  const RenderVertex corners[4] = {
      {q.left, q.bottom, z, argb, q.u0 / w, q.vBottom / h},
      {q.right, q.bottom, z, argb, q.u1 / w, q.vBottom / h},
      {q.right, q.top, z, argb, q.u1 / w, q.vTop / h},
      {q.left, q.top, z, argb, q.u0 / w, q.vTop / h},
  };
  static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
  RenderVertex vertices[6];
  for (int i = 0; i < 6; ++i) vertices[i] = corners[kOrder[i]];
  device->DrawPrimitiveUP(PrimitiveType::TriangleList, 2, vertices);
}
