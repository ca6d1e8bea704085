#pragma once

#include <cstdint>

#include "engine/texture_record.h"

class IRenderDevice;

// One extra quad of a sprite's local y-up frame, as the ball and the launcher draw beside their
// own picture: x from left to right, y from bottom (corners 0, 1) to top (2, 3), over the
// picture's pixels u0..u1 and v from vTop to vBottom. The picture becomes texture 0.
struct PictureQuad {
  float left, right, bottom, top;
  float u0, u1, vTop, vBottom;
};
void DrawPictureQuad(IRenderDevice* device, const TextureRecord& picture, const PictureQuad& quad, uint32_t argb);

// Binds the picture as texture 0; a texture larger than its picture scales the coordinates on
// to its own size.
void BindPicture(IRenderDevice* device, const TextureRecord& picture);
