#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes straight-alpha RGBA rows (top row first) as a one-frame GIF89a: a popularity palette of
// up to 255 colours plus one transparent key, which pixels with alpha below one half become.
// False on an I/O error. Shared by the picture generators.
bool WriteGif(const std::vector<uint8_t>& rgba, int width, int height, const std::string& path);
