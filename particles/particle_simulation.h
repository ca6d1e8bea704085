#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "particles/affectors.h"
#include "particles/base_emiter.h"
#include "particles/particle.h"
#include "platform/render_device.h"

// The simulation of one particle system, apart from the scene object and the device: emitters,
// affectors, 50 staging and 500 live slots. The live count is a high-water mark: slots below it
// hold living or dead particles, a dead slot is reused, slots are never compacted. The slots
// (about 87 KB) are made the first time the emitters are asked for particles: many systems are
// stopped at once and never emit.
class CParticleSimulation {
public:
    static constexpr int kMaxParticles = 500;
    static constexpr int kStagingSlots = 50;
    static constexpr int kVertexCount = kMaxParticles * 4;
    static constexpr int kIndexCount = kMaxParticles * 6;
    // Where a slot without a particle puts its quad.
    static constexpr float kParkedCoordinate = -1000.0f;
    static constexpr float kQuadDepth = -100.0f;

    // Asks the emitters (while emitting) for the particles due this update and stages them.
    // True when the system should now remove itself: every emitter finished, no particle alive
    // during the previous update, and die-when-done set. Call before Advance.
    bool Emit(float dt, float gameTime);
    // Ages every live slot; a slot whose particle outlived its lifetime takes the next staged
    // particle (shown from the next update) or is left dead. The others move, turn, take their
    // colour, go through the affectors and get their quad. Staged particles left over go into
    // new slots up to 500, the rest are dropped. vertices is the whole buffer of kVertexCount,
    // or null when there is nothing to write into.
    void Advance(float dt, RenderVertex* vertices, float imageWidth, float imageHeight);

    void SetOrigin(float x, float y);
    void SyncEmitterPositions();
    // Every emitter back to its first cycle; emitting on.
    void Restart(int dieWhenDone);

    std::vector<std::unique_ptr<CBaseEmiter>>& Emitters() { return m_emitters; }
    std::vector<std::unique_ptr<CBaseAffector>>& Affectors() { return m_affectors; }
    const std::vector<std::unique_ptr<CBaseEmiter>>& Emitters() const { return m_emitters; }
    const std::vector<std::unique_ptr<CBaseAffector>>& Affectors() const { return m_affectors; }

    int LiveCount() const { return m_liveCount; }
    // Slots below LiveCount only.
    const Particle& Live(int i) const { return m_slots->live[static_cast<size_t>(i)]; }
    Particle& Live(int i) { return m_slots->live[static_cast<size_t>(i)]; }
    bool HasSlots() const { return m_slots != nullptr; }
    int StagedCount() const { return m_staged; }
    float OriginX() const { return m_originX; }
    float OriginY() const { return m_originY; }

    int emitting = 1;
    int finish = 0;
    int noLiveParticle = 0;
    int dieWhenDone = 1;

private:
    struct Slots {
        std::array<Particle, kStagingSlots> staging{};
        std::array<Particle, kMaxParticles> live{};
        std::array<uint16_t, kMaxParticles> moving{};  // this update's living slots, in order
    };

    // Position, rotation and colour of a particle that lives on.
    static void Move(Particle& p, float dt);

    std::vector<std::unique_ptr<CBaseEmiter>> m_emitters;
    std::vector<std::unique_ptr<CBaseAffector>> m_affectors;
    std::unique_ptr<Slots> m_slots;  // null until the emitters are first asked
    int m_staged = 0;
    int m_liveCount = 0;
    float m_originX = 0.0f, m_originY = 0.0f;
};

// The quad of a living particle: its cell centred on it, turned clockwise by its rotation, in
// vertex space (y upward): 0 bottom left, 1 bottom right, 2 top right, 3 top left. A dead
// particle's quad is parked.
void WriteParticleQuad(RenderVertex* quad, const Particle& p, float imageWidth, float imageHeight);
// WriteParticleQuad for the slots named in order, each into its own four vertices.
void WriteParticleQuads(RenderVertex* vertices, const Particle* slots, const uint16_t* order, int count,
                        float imageWidth, float imageHeight);
// Four vertices off-screen; colour and texture coordinates are left as they are.
void WriteParkedQuad(RenderVertex* quad);
// A colour channel as a byte, rounded to nearest; NaN gives 0.
uint32_t ColorByte(float c);
uint32_t PackColor(const ParticleColor& c);
// The six indices of each of the 500 quads.
void FillQuadIndices(uint16_t* indices);
