#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A particle description as the game reads it (".prs"), built in code and written as XML.
// Times are system seconds (3.75 a real second); a duration of 10 or more never ends.

struct FxColour {
    float r = 1, g = 1, b = 1, a = 1;
};
FxColour Hex(uint32_t rgb, float alpha = 1.0f);
FxColour Mix(const FxColour& x, const FxColour& y, float t);
FxColour WithAlpha(FxColour c, float alpha);

struct FxColourRange {
    FxColour lo, hi;
};
inline FxColourRange Solid(const FxColour& c) { return {c, c}; }
inline FxColourRange Between(const FxColour& lo, const FxColour& hi) { return {lo, hi}; }

struct FxRange {
    float lo = 0, hi = 0;
};

// The cells of "Particles\fx_sheet.tga", 64 x 64 each, left to right.
enum class FxCell { Dot, Star, Ring, Flare, Snowflake, Reticle, Chevron, Spark };

constexpr float kEndless = 10.0f;

struct FxEmitter {
    std::string type = "POINT";  // POINT, CIRCLE, FILLCIRCLE, LINE
    float spread = 360, radius = 0, angle = 0, length = 0;
    float rate = 100, start = 0, duration = 0.2f;
    int periodic = 0;
    bool hasDirection = false;
    float dirX = 0, dirY = 0;
    float coordX = 0, coordY = 0;
    int rotate = 1, mask = 1;
    FxCell cell = FxCell::Dot;
    FxColourRange begin, middle, end;
    FxRange velocity, weight{1, 1}, lifetime{1, 2}, degsec;
};

// How fast particles turn, in degrees per system second either way: stars at one speed, every
// other cell at another.
struct FxSpin {
    float star, other;
};

// An emitter whose particles are born in one colour and fade out in their body colour; sparks
// and chevrons keep their heading.
FxEmitter FadingEmitter(FxCell cell, float rate, float duration, const FxColour& birth, const FxColour& body,
                        FxRange velocity, FxRange lifetime, int mask, FxSpin spin);

struct FxAffector {
    std::string type;  // GRAVITATOR, WIND (force, direction), SCALER (min, max), ACCELERATOR (force),
                       // FLASHER (frequence, amplitude)
    float a = 0, b = 0;
    int mask = 1;
    float dirX = 0, dirY = 0;
};
FxAffector Gravity(float force, int mask, float dirX = 0, float dirY = 1);
FxAffector Wind(float force, int mask, float dirX, float dirY);
FxAffector Scaler(float from, float to, int mask);
FxAffector Flasher(float frequence, float amplitude, int mask);

struct FxEffect {
    std::string comment;
    std::string render = "ADD";
    std::vector<FxEmitter> emitters;
    std::vector<FxAffector> affectors;
};

std::string ToXml(const FxEffect& effect);
// Writes <folder>/<name>.prs; false on an I/O error.
bool WriteEffect(const std::string& folder, const std::string& name, const FxEffect& effect);

// The effect sets: the launcher's hit rows and the level's own effects.
bool WriteBonusHitEffects(const std::string& folder);
bool WriteLevelEffects(const std::string& folder);
// The chain's own: pick-up trails and catches, the lightning, recolour and gold swap.
bool WritePickupEffects(const std::string& folder);
// The boss's: the warning glow, shot trails (into the Gonfig folder), hits and the lava spray.
bool WriteBossEffects(const std::string& particles, const std::string& gonfig);
