#pragma once

#include <map>
#include <string>
#include <vector>

#include "particles/particle_template.h"
#include "particles/quad_index_buffer.h"

class CObjectManager;
class CParticleSystem;

// Starts effects by description name: each description is parsed once per run and cached as a
// template; later systems are built from deep copies of it. Also lists every particle system
// that exists, because their buffers (and the index buffer they share) are the only device
// objects a device reset destroys.
class CParticleManager {
public:
    CParticleManager();
    CParticleManager(const CParticleManager&) = delete;
    CParticleManager& operator=(const CParticleManager&) = delete;

    // Creates the singleton when there is none.
    static CParticleManager* Create();

    // A new system of the named effect at (x, y) in the layer, owned by the scene; it removes
    // itself when its effect is over. Keep it across frames only through an ObjectHandle.
    // Null only while no scene has been given (SetOwner).
    CParticleSystem* CreateParticleSystem(const std::string& name, int layer, float x, float y);

    void RegisterSystem(CParticleSystem* system);
    void UnregisterSystem(CParticleSystem* system);
    // Around a device reset or a switch between windowed and full screen.
    void ReleaseDeviceObjects();
    void RestoreDeviceObjects();

    // The scene new systems are made in (the application's object manager).
    void SetOwner(CObjectManager* owner) { m_owner = owner; }
    CObjectManager* Owner() const { return m_owner; }

    const std::vector<CParticleSystem*>& Systems() const { return m_systems; }
    // The index buffer every system draws its quads with.
    CQuadIndexBuffers& QuadIndices() { return m_quadIndices; }
    const ParticleTemplate* FindTemplate(const std::string& name) const;
    size_t TemplateCount() const { return m_templates.size(); }
    // Number of description files read so far (by the cache and by direct loads).
    int ParseCount() const { return m_parses; }
    void CountParse() { ++m_parses; }
    // Forgets the cache (tests only; the game keeps every entry for the run).
    void ClearTemplatesForTests() { m_templates.clear(); }

private:
    std::map<std::string, ParticleTemplate> m_templates;
    std::vector<CParticleSystem*> m_systems;  // not owned
    CQuadIndexBuffers m_quadIndices;
    CObjectManager* m_owner = nullptr;
    int m_parses = 0;
};

// The singleton, made on first use.
CParticleManager* GetParticleManager();
