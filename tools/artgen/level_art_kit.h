#pragma once

#include <SDL_ttf.h>

#include <functional>
#include <string>
#include <vector>

#include "canvas.h"

// Drawing helpers shared by the launcher, panel and level-screen pictures.

// Antialiased coverage of a shape given as an inside test (4 x 4 samples a pixel).
Mask ShapeMask(int w, int h, const std::function<bool(float x, float y)>& inside);
Mask RoundedRectMask(int w, int h, float x0, float y0, float x1, float y1, float radius);
Mask DiscMask(int w, int h, float cx, float cy, float r);
Mask MaskMinus(const Mask& a, const Mask& b);

// A bevelled surface inside a mask: its blurred height lit from the upper left, dark to light.
void PaintBevel(Canvas& c, const Mask& m, const Rgba& dark, const Rgba& light, int radius,
                float opacity = 1.0f);
// A recessed socket: dark inside, shaded from the top, with a light lower lip.
void PaintSocket(Canvas& c, const Mask& m, const Rgba& floor);
// A thin metal rim around a mask (outside ring of the given width).
void PaintRim(Canvas& c, const Mask& m, float width, const Rgba& dark, const Rgba& light);

// One line of text with a dark outline, a soft drop shadow and a top-to-bottom gradient.
// x is the left edge, or the centre when centred; baselineY is the baseline.
void DrawLabel(Canvas& c, TTF_Font* font, const std::string& text, float x, int baselineY,
               bool centred, const Rgba& top, const Rgba& bottom, const Rgba& outline);
int LabelWidth(TTF_Font* font, const std::string& text);

// The colour picture as JPEG and its "_alpha" companion (alpha in every channel): base is the
// path without extension. Colour is spread under transparent pixels so edges filter cleanly.
bool SaveJpgWithAlpha(const Canvas& c, const std::string& base, int quality);

// A dark glass panel in a gold frame filling the canvas.
void DrawFramedPanel(Canvas& c, float radius);
