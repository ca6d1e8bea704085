#pragma once

#include <cstdint>

// One particle slot. Staging and live slots share the layout; a live slot whose particle has
// died keeps its values until a new particle takes it over.

struct ParticleColor {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
};

struct Particle {
    float x = 0.0f, y = 0.0f;    // screen pixels, y downward
    float vx = 0.0f, vy = 0.0f;  // pixels per system second
    ParticleColor firstFrom;     // at birth
    ParticleColor firstTo;       // at half the lifetime
    ParticleColor secondFrom;    // at half the lifetime
    ParticleColor secondTo;      // at the end
    ParticleColor color;         // current
    float cellWidth = 0.0f, cellHeight = 0.0f;  // picture cell in texture pixels
    float scale = 0.0f;
    float rotation = 0.0f;       // radians, clockwise on screen
    float degreesPerSecond = 0.0f;
    int32_t textureOffset = 0;   // left edge of the cell in texture pixels
    float age = 0.0f;
    float weight = 0.0f;
    float lifetime = 0.0f;
    float phase = 0.0f;          // its whole part is the picture-cell row
    int32_t alive = 0;
    int32_t mask = 0;
    float initialWeight = 0.0f;
    int32_t rotate = 0;          // 1: spin by degreesPerSecond; 0: face along the velocity
    int32_t directionFlag = 0;   // 1: the bottom of the picture faces along the velocity
};

// Fraction of the lifetime lived. A particle without a lifetime counts as at its end, so that no
// file value can make this divide by zero.
inline float LifeFraction(const Particle& p)
{
    return p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
}
