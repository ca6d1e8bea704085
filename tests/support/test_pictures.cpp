/*
 * Builds TGA files in memory, an 18-byte header and then four bytes a pixel; SolidTga fills a
 * pixel list and hands it to Tga.
 */
#include "tests/support/test_pictures.h"

#include <cstddef>

namespace ormel_test {

std::vector<uint8_t> SolidTga(int width, int height, uint32_t argb)
{
    return Tga(width, height, std::vector<uint32_t>(static_cast<size_t>(width) * static_cast<size_t>(height), argb));
}

std::vector<uint8_t> Tga(int width, int height, const std::vector<uint32_t>& pixels)
{
    std::vector<uint8_t> tga(18, 0);
    tga[2] = 2;  // uncompressed true colour
    // Sizes are stored low byte first: width 300 becomes 0x2C, 0x01.
    tga[12] = static_cast<uint8_t>(width & 0xFF);
    tga[13] = static_cast<uint8_t>(width >> 8);
    tga[14] = static_cast<uint8_t>(height & 0xFF);
    tga[15] = static_cast<uint8_t>(height >> 8);
    tga[16] = 32;
    tga[17] = 0x28;  // top row first, 8 alpha bits
    tga.reserve(tga.size() + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Lowest byte first gives blue, green, red, alpha: 0xFF102030 is written as 30 20 10 FF. The
    // caller must pass width times height pixels to match the header.
    for (uint32_t argb : pixels)
        tga.insert(tga.end(), {static_cast<uint8_t>(argb), static_cast<uint8_t>(argb >> 8),
                               static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 24)});
    return tga;
}

}  // namespace ormel_test
