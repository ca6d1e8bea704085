#pragma once

#include "image.h"

// "Particles\fx_sheet.tga": the cells the generated effects draw from, 64 x 64 each, in the
// order of FxCell (dot, star, ring, flare, snowflake, reticle, chevron, spark). White with
// soft alpha; the particles tint them.
Image EffectSheet();
