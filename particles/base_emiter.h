#pragma once

#include <memory>

#include "particles/particle.h"
#include "particles/particle_params.h"

// The emission clock and cycle settings every emitter shares.
struct EmiterTiming {
    float particlesPerSecond = 0.0f;
    float startTime = 0.0f;   // system seconds from a cycle's start to its first particle
    float duration = 0.0f;    // system seconds of emission a cycle; 10 or more: endless
    int periodic = 0;         // cycles after the first one
    float offsetX = 0.0f, offsetY = 0.0f;  // from the system origin
};

// Decides when particles are born, where, and with which start values ("Emiter", one t, is the
// name the description files use).
class CBaseEmiter {
public:
    static constexpr float kEndlessDuration = 10.0f;

    CBaseEmiter(const ParticleParams& params, const EmiterTiming& timing);
    virtual ~CBaseEmiter() = default;
    CBaseEmiter(const CBaseEmiter&) = delete;
    CBaseEmiter& operator=(const CBaseEmiter&) = delete;

    // Writes the particles due in this step into slots[0..capacity-1]; returns how many it wrote,
    // or -1 once all its cycles are over.
    virtual int Emit(float dt, float gameTime, Particle* slots, int capacity);
    // Same parameters and shape, position (0, 0), a fresh clock.
    virtual std::unique_ptr<CBaseEmiter> Clone() const = 0;
    // Start values common to every emitter, born at (x, y) plus the offset. Shapes override it
    // to add their position and direction; false when no particle can be made.
    virtual bool InitParticle(Particle& p, float gameTime, float x, float y);

    // The emission clock: particles due in this step, or -1 when finished.
    int ParticlesDue(float dt);

    // Back to the first cycle (the fractional carry stays).
    void RestartCycles()
    {
        m_cycleCounter = 0;
        m_elapsed = 0.0f;
    }
    void SetPosition(float x, float y)
    {
        m_positionX = x;
        m_positionY = y;
    }

    float PositionX() const { return m_positionX; }
    float PositionY() const { return m_positionY; }
    const ParticleParams& Params() const { return m_params; }
    const EmiterTiming& Timing() const { return m_timing; }
    int CycleCounter() const { return m_cycleCounter; }
    float Elapsed() const { return m_elapsed; }
    float Carry() const { return m_carry; }

protected:
    // Fills a particle for the shared Emit body; shapes with their own birth rule override it.
    virtual bool MakeParticle(Particle& p, float gameTime) { return InitParticle(p, gameTime, m_positionX, m_positionY); }

    ParticleParams m_params;
    EmiterTiming m_timing;
    float m_positionX = 0.0f, m_positionY = 0.0f;
    float m_carry = 0.0f;
    int m_cycleCounter = 0;
    float m_elapsed = 0.0f;
};
