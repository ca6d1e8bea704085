/*
 * Deep-copies a particle template: emitters and affectors are cloned one by one in order, so each
 * template owns its own, while the texture pointer is shared.
 */
#include "particles/particle_template.h"

ParticleTemplate ParticleTemplate::Clone() const
{
    ParticleTemplate copy;
    copy.emitters.reserve(emitters.size());
    for (const auto& emiter : emitters)
        copy.emitters.push_back(emiter->Clone());
    copy.affectors.reserve(affectors.size());
    for (const auto& affector : affectors)
        copy.affectors.push_back(affector->Clone());
    copy.texture = texture;
    copy.textureName = textureName;
    copy.name = name;
    copy.blendMode = blendMode;
    return copy;
}
