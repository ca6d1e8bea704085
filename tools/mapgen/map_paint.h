#pragma once

#include <cstdint>
#include <string>

#include "scene_art.h"

// Small painting helpers of the map's pictures.
namespace map_paint {

float Clamp01(float v);
float Smooth(float e0, float e1, float v);
Rgb Mix(Rgb a, Rgb b, float t);
Rgb Scale(Rgb c, float f);
Rgb Hex(std::uint32_t rgb);

// Value noise in 0..1, repeating every period cells in x and y (period 0: no repeat).
float Noise(float x, float y, int periodX, int periodY, std::uint32_t seed);
// Four octaves of it.
float Fbm(float x, float y, int periodX, int periodY, std::uint32_t seed);
// 0..1 from an integer.
float Hash01(std::uint32_t n);

void Disc(Picture& p, float cx, float cy, float r, Rgb c, float a = 1.0f);
void Box(Picture& p, float x0, float y0, float x1, float y1, Rgb c, float a = 1.0f);
// A filled triangle.
void Triangle(Picture& p, float ax, float ay, float bx, float by, float cx, float cy, Rgb c, float a = 1.0f);
// Lays src over dst with its top-left at (x, y).
void Paste(Picture& dst, const Picture& src, int x, int y);
// A dark rim round everything opaque, for pictures that sit on the busy map.
Picture Outlined(const Picture& p, Rgb rim, float width);

// The colour as a JPEG; with alphaPath, also its alpha as a grey JPEG ("_alpha" companion).
bool SaveJpg(const Picture& p, const std::string& path, const std::string& alphaPath = {});

}  // namespace map_paint
