#pragma once

#include <memory>
#include <string>
#include <vector>

#include "particles/affectors.h"
#include "particles/base_emiter.h"

struct TextureRecord;

// The parsed content of one description, as the particle manager caches it. A template owns its
// emitters and affectors; handing one to CParticleSystem::InitFromTemplate moves them into the
// system. Only Clone copies deeply.
//
// The texture record lives in the texture manager's cache, which the cached template outlives
// (the manager lets go of every picture at once when the drawing device goes): the particle
// manager checks the record by textureName before it hands a cached template out.
struct ParticleTemplate {
    std::vector<std::unique_ptr<CBaseEmiter>> emitters;
    std::vector<std::unique_ptr<CBaseAffector>> affectors;
    TextureRecord* texture = nullptr;  // shared, never released
    std::string textureName;           // as asked of the texture manager
    std::string name;
    int blendMode = 2;

    // Clones of every emitter (fresh clocks) and affector, the same texture, name and blend mode.
    ParticleTemplate Clone() const;
};
