#pragma once

// Colours of one stage's backgrounds.
struct Rgb {
  float r, g, b;
};

struct StageTheme {
  const char* name;
  Rgb groundA, groundB, patch;  // ground mix and its larger patches
  Rgb floor, rim;               // the groove the balls roll in and its lip
  Rgb cover;                    // scenery over the stretches that pass underneath
  Rgb wellRim;
  Rgb deco1, deco2;             // scattered stones, flowers, crystals...
  float decoDensity;            // decorations per 10000 square pixels
};

// Stage 1..12.
const StageTheme& ThemeOfStage(int stage);
