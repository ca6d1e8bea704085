#pragma once

#include <cstdint>
#include <vector>

namespace ormel_test {

// An uncompressed 32-bit TGA of one colour (ARGB), for pictures served from memory.
std::vector<uint8_t> SolidTga(int width, int height, uint32_t argb = 0xFF808080u);
// The same with one ARGB word per pixel, top row first.
std::vector<uint8_t> Tga(int width, int height, const std::vector<uint32_t>& argb);

}  // namespace ormel_test
