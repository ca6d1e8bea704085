#pragma once

#include "particles/particle.h"
#include "particles/particle_params.h"

// A parameter record whose ranges are single values, so that particles come out the same
// whatever the random draws.
inline ParticleParams FixedParams(float speed = 10.0f, float lifetime = 4.0f)
{
    ParticleParams p;
    p.Reset();
    p.velocityLow = p.velocityHigh = speed;
    p.weightLow = p.weightHigh = 1.0f;
    p.lifetimeLow = p.lifetimeHigh = lifetime;
    p.beginLow = p.beginHigh = {1.0f, 0.0f, 0.0f, 1.0f};
    p.middleLow = p.middleHigh = {0.0f, 1.0f, 0.0f, 0.5f};
    p.endLow = p.endHigh = {0.0f, 0.0f, 1.0f, 0.0f};
    p.sizeX = 16.0f;
    p.sizeY = 8.0f;
    p.mask = 1;
    return p;
}

// A living particle at rest, weight 1, lifetime 10.
inline Particle RestingParticle()
{
    Particle p;
    p.alive = 1;
    p.lifetime = 10.0f;
    p.weight = p.initialWeight = 1.0f;
    p.scale = 1.0f;
    p.mask = 1;
    p.rotate = 1;
    return p;
}
