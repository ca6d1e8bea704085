/*
 * Starts effects by name, parsing a description on the first request and cloning its template on
 * later ones, and passes device resets on to the listed systems. SetOwner must come before the
 * first effect. The list holds plain pointers, so a system must be unregistered before it is
 * destroyed.
 */
#include "particles/particle_manager.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/object_factory.h"
#include "engine/object_manager.h"
#include "engine/texture_manager.h"
#include "particles/particle_system.h"

namespace {

CParticleManager* g_particleManager = nullptr;

// A cached record the texture manager no longer holds (it let go of every picture) is taken
// again by name, so that no system is handed a record that is gone.
void KeepTextureCurrent(ParticleTemplate& cached)
{
    CTextureManager* textures = GetTextureManager();
    // Only the pointers are compared; the old record, perhaps gone, is not read. A template
    // without a texture stays without one.
    if (cached.texture == nullptr || textures->Find(cached.textureName) == cached.texture)
        return;
    cached.texture = textures->GetTexture(cached.textureName, 0, 1);
}

} // namespace

CParticleManager::CParticleManager() = default;

CParticleManager* CParticleManager::Create()
{
    if (g_particleManager == nullptr)
        g_particleManager = new CParticleManager();
    return g_particleManager;
}

CParticleManager* GetParticleManager()
{
    return CParticleManager::Create();
}

CParticleSystem* CParticleManager::CreateParticleSystem(const std::string& name, int layer, float x, float y)
{
    if (m_owner == nullptr) {
        Log("CreateParticleSystem %s: no scene", name.c_str());
        return nullptr;
    }
    auto* system = dynamic_cast<CParticleSystem*>(m_owner->CreateObject(layer, kTypeParticleSystem, 0, nullptr));
    if (system == nullptr)
        return nullptr;
    auto cached = m_templates.find(name);
    if (cached == m_templates.end()) {
        // The first system reads the file itself and the template is made from it. The entry is
        // stored whatever LoadFromFile found, so later requests go to the cache.
        system->LoadFromFile(x, y, name);
        m_templates.emplace(name, system->MakeTemplate());
    } else {
        // Done before Clone, so that the copy carries the renewed pointer.
        KeepTextureCurrent(cached->second);
        system->InitFromTemplate(x, y, cached->second.Clone());
    }
    return system;
}

void CParticleManager::RegisterSystem(CParticleSystem* system)
{
    m_systems.push_back(system);
    Log("Particle systems: %zu", m_systems.size());
}

void CParticleManager::UnregisterSystem(CParticleSystem* system)
{
    // A system that is not listed is ignored.
    auto it = std::find(m_systems.begin(), m_systems.end(), system);
    if (it != m_systems.end())
        m_systems.erase(it);
}

void CParticleManager::ReleaseDeviceObjects()
{
    for (CParticleSystem* system : m_systems)
        system->ReleaseDeviceObjects();
}

// A system that has never had a particle makes its objects once it has one.
void CParticleManager::RestoreDeviceObjects()
{
    for (CParticleSystem* system : m_systems)
        system->CreateDeviceObjects();
}

const ParticleTemplate* CParticleManager::FindTemplate(const std::string& name) const
{
    // Map entries do not move, so the pointer holds until the cache is cleared.
    auto it = m_templates.find(name);
    return it != m_templates.end() ? &it->second : nullptr;
}
