#pragma once

#include <memory>
#include <string>
#include <vector>

#include "particles/affectors.h"
#include "particles/base_emiter.h"

class IXmlReader;

// What a ".prs" description holds, as read: texture name, blend mode, emitters and affectors in
// file order.
struct ParticleDescription {
    static constexpr int kBlendAlpha = 1;     // render="BLEND"
    static constexpr int kBlendAdditive = 2;  // anything else

    std::string textureName;
    int blendMode = kBlendAdditive;
    std::vector<std::unique_ptr<CBaseEmiter>> emitters;
    std::vector<std::unique_ptr<CBaseAffector>> affectors;
};

// Reads every node of the text. What the reader does not recognise it passes over; malformed
// text ends the reading where the parser stops, keeping what was read.
void ReadParticleDescription(IXmlReader& reader, ParticleDescription& description);
// The same over the bytes of a file.
void ReadParticleDescriptionText(const std::string& bytes, ParticleDescription& description);

// The sections, for the reader standing on the opening Emiters or Affectors element: read up
// to the section's end tag.
void ReadEmitters(IXmlReader& reader, std::vector<std::unique_ptr<CBaseEmiter>>& emitters);
void ReadAffectors(IXmlReader& reader, std::vector<std::unique_ptr<CBaseAffector>>& affectors);
