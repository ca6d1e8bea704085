#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A picture being drawn: straight (not premultiplied) RGBA floats 0..1, top row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<float> rgba;

    Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0.0f) {}
    float* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Uncompressed 32-bit TGA with its alpha channel, top row first.
bool WriteTga(const Image& image, const std::string& path);
// JPEG (no alpha) through SDL2_image.
bool WriteJpg(const Image& image, const std::string& path, int quality);
