#pragma once

#include <cstdint>

struct RenderTexture;

// A shared texture as the texture manager hands it out; sprites keep a copy and give the copy
// back to CTextureManager::ReleaseTexture.
struct TextureRecord {
    uint32_t imageWidth = 0;     // the picture's size in the file
    uint32_t imageHeight = 0;
    uint32_t textureWidth = 0;   // what texture coordinates are divided by
    uint32_t textureHeight = 0;
    RenderTexture* texture = nullptr;
    int32_t mipmaps = 0;   // non-zero: 3 mip levels
    int32_t filtered = 0;  // kept for callers that ask; pictures are never rescaled here
    int32_t refCount = 0;
};
