/*
 * Turns finished float pictures into files on disk. Both writers pass every channel through the
 * same clamp and rounding, so callers may hand in values outside 0..1. The TGA is assembled whole
 * in memory and written in one go, while the JPEG is copied into a temporary SDL surface first;
 * either one reports failure through its return value.
 */
#include "image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

namespace {

// Rounds to nearest: 0.5 gives 0.5 * 255 + 0.5 = 128.
uint8_t ToByte(float v)
{
    if (v <= 0.0f)
        return 0;
    if (v >= 1.0f)
        return 255;
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

} // namespace

bool WriteTga(const Image& image, const std::string& path)
{
    std::vector<uint8_t> bytes(18, 0);
    bytes[2] = 2;  // uncompressed true colour
    // Sizes are little-endian 16-bit values: a width of 800 (0x320) is stored as 0x20, 0x03.
    bytes[12] = static_cast<uint8_t>(image.width & 0xFF);
    bytes[13] = static_cast<uint8_t>(image.width >> 8);
    bytes[14] = static_cast<uint8_t>(image.height & 0xFF);
    bytes[15] = static_cast<uint8_t>(image.height >> 8);
    bytes[16] = 32;
    bytes[17] = 0x28;  // 8 alpha bits, top row first
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        const float* p = &image.rgba[i];
        // TGA stores blue first, so red and blue change places here.
        bytes.insert(bytes.end(), {ToByte(p[2]), ToByte(p[1]), ToByte(p[0]), ToByte(p[3])});
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the expression so that the file is closed even after a short write.
    return std::fclose(f) == 0 && ok;
}

bool WriteJpg(const Image& image, const std::string& path, int quality)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 24, SDL_PIXELFORMAT_RGB24);
    if (surface == nullptr)
        return false;
    for (int y = 0; y < image.height; ++y) {
        // Rows are found through pitch, since SDL may pad each one beyond 3 * width bytes.
        auto* row = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        for (int x = 0; x < image.width; ++x) {
            const float* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
            row[3 * x + 0] = ToByte(p[0]);
            row[3 * x + 1] = ToByte(p[1]);
            row[3 * x + 2] = ToByte(p[2]);
        }
    }
    const bool ok = IMG_SaveJPG(surface, path.c_str(), quality) == 0;
    SDL_FreeSurface(surface);
    return ok;
}
