#pragma once

#include <SDL_ttf.h>

#include <cstdint>
#include <string>

#include "canvas.h"

// Coverage of a rendered text or glyph. originX/originY: where the pen's start on the baseline
// lies inside the mask.
struct TextMask {
    Mask mask;
    int originX = 0;
    int baselineY = 0;
};

TextMask RenderGlyphMask(TTF_Font* font, uint32_t codepoint);
TextMask RenderTextMask(TTF_Font* font, const std::string& utf8);
// Trims empty border rows and columns, keeping the origin right.
TextMask Trimmed(const TextMask& t);

std::string Utf8(uint32_t codepoint);
// Windows-1252 byte to Unicode; 0 for the five bytes the code page leaves undefined.
uint32_t Cp1252ToUnicode(uint8_t byte);
