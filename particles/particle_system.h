#pragma once

#include <string>

#include "engine/drawed_object.h"
#include "particles/particle_simulation.h"
#include "particles/particle_template.h"

class IXmlReader;
struct TextureRecord;

// A particle effect in the scene (factory type 19): emitters and affectors from a ".prs"
// description, up to 500 particles, drawn with one indexed draw from one dynamic vertex buffer
// and the quad index buffer all systems share. The buffers are made at the first update that has
// particles: many systems are stopped at once and never emit.
// The drawable part is only a carrier (position (0, 0), size 1 by 1, no texture): the particle
// positions are screen coordinates; moving the drawable offsets the whole effect.
//
// Keep a system across frames through an ObjectHandle: a finished system removes itself.
class CParticleSystem : public CDrawedObject {
public:
    explicit CParticleSystem(CObjectManager* owner);
    ~CParticleSystem() override;

    MessageRecord* Update(FrameInfo* frame) override;
    // A system with nothing to show (hidden, no picture or buffers, no slot used yet) leaves the
    // device alone: no pipeline state, no transforms, no draw.
    bool Draw() override;
    void Kill(int32_t argument = 0) override;
    bool Render() override;

    // Fills a fresh system from a description file (read directly, not through the cache).
    int LoadFromFile(float x, float y, const std::string& name);
    // Fills a fresh system from a template; its emitters and affectors move into the system.
    int InitFromTemplate(float x, float y, ParticleTemplate from);
    // A deep copy of what the system was filled with.
    ParticleTemplate MakeTemplate() const;

    // No new particles; live ones play out; the system no longer removes itself.
    void StopEmitting() { m_sim.emitting = 0; }
    // The emitters count as finished: the system removes itself once its particles are gone.
    void Finish() { m_sim.finish = 1; }
    void Restart(int dieWhenDone) { m_sim.Restart(dieWhenDone); }
    void SetOrigin(float x, float y) { m_sim.SetOrigin(x, y); }
    void SyncEmitterPositions() { m_sim.SyncEmitterPositions(); }

    // The buffers: made at once when the system has particles, else at the first update that
    // stages some. A failed lock or make is not retried until this is called again.
    void CreateDeviceObjects();
    void ReleaseDeviceObjects();

    // The sections of a description, for the reader standing on the opening Emiters or
    // Affectors element; they append to the system's lists.
    void ReadEmitters(IXmlReader& reader);
    void ReadAffectors(IXmlReader& reader);
    // The four vertices of a slot, with the system's picture size.
    void WriteParticleQuad(RenderVertex* quad, const Particle& p) const;

    const CParticleSimulation& Simulation() const { return m_sim; }
    CParticleSimulation& Simulation() { return m_sim; }
    const std::string& Name() const { return m_name; }
    int BlendMode() const { return m_blendMode; }
    const TextureRecord* ParticleTexture() const { return m_texture; }
    bool HasDeviceObjects() const { return m_vertexBuffer != nullptr && m_indexBuffer != nullptr; }
    int Killed() const { return m_killed; }

private:
    void PrepareCarrier(float x, float y);
    float ImageWidth() const;
    float ImageHeight() const;
    void ApplyParticleState();
    bool HasSomethingToDraw() const;
    void MakeDeviceObjects();

    CParticleSimulation m_sim;
    int m_killed = 0;
    std::string m_name;
    TextureRecord* m_texture = nullptr;
    std::string m_textureName;  // as asked of the texture manager
    RenderIndexBuffer* m_indexBuffer = nullptr;
    RenderVertexBuffer* m_vertexBuffer = nullptr;
    IRenderDevice* m_bufferDevice = nullptr;  // the device the buffers belong to
    bool m_deviceObjectsWanted = false;       // to be made at the first particle
    int m_blendMode = 2;
};
