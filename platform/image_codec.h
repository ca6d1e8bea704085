#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// A decoded picture: width x height ARGB words (0xAARRGGBB), top row first.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;
};

// Decodes a picture file held in memory: JPEG, GIF, PNG, BMP by their signatures, TGA (which
// has none) when nothing else matches or when the type hint is "tga". Pictures without alpha
// come out opaque; the transparent colour of a GIF comes out with alpha 0.
bool DecodeImage(const uint8_t* bytes, size_t size, DecodedImage& out, std::string_view typeHint = {});
