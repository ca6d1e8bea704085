#pragma once

#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "art.h"
#include "canvas.h"

// Drawing shared by the screens between levels (shop, statistics wall, story): the navy glass
// panel in its gold frame that the other menus wear, recessed grooves, plain ink text.

struct Rect {
    float x0, y0, x1, y1;
};

// A gold-framed navy glass panel filling the rectangle.
void PaintFramedPanel(Canvas& c, const Rect& r, float radius);
// A dark recess with a light lower lip.
void PaintGroove(Canvas& c, const Rect& r, float radius, const Rgba& floor);
// A thin gold frame around a rectangle (outside it).
void PaintGoldFrame(Canvas& c, const Rect& inner, float width, float radius);
// A gold rule across, fading out at its ends.
void PaintRule(Canvas& c, float x0, float x1, float y);

// Words of the text in lines no wider than width.
std::vector<std::string> WrapText(TTF_Font* font, const std::string& text, int width);
// One line in a flat ink colour (no outline); x is the left edge, or the centre when centred.
void PaintInk(Canvas& c, TTF_Font* font, const std::string& text, float x, int baselineY, bool centred,
              const Rgba& ink, float opacity = 1.0f);

TTF_Font* OpenFont(const ArtContext& ctx, const char* file, int size);
// Writes Graphics/<name> (a .jpg as JPEG, else TGA) and a preview when asked for.
bool SaveGraphic(const ArtContext& ctx, const Canvas& c, const std::string& name);
