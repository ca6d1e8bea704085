#include "particles/base_emiter.h"

#include <cmath>

#include "particles/particle_math.h"

namespace {

// More particles than any step could use; keeps the count an int whatever the file says.
constexpr float kMaxDue = 1.0e6f;

} // namespace

CBaseEmiter::CBaseEmiter(const ParticleParams& params, const EmiterTiming& timing)
    : m_params(params), m_timing(timing)
{
    m_params.ClampColors();
}

int CBaseEmiter::ParticlesDue(float dt)
{
    m_elapsed += dt;
    if (m_cycleCounter > m_timing.periodic)
        return -1;
    if (m_timing.startTime > m_elapsed)
        return 0;
    if (m_timing.duration < kEndlessDuration && m_timing.startTime + m_timing.duration < m_elapsed) {
        ++m_cycleCounter;
        m_elapsed = 0.0f;
        return 0;
    }
    const float rate = m_timing.particlesPerSecond;
    // A zero, negative or broken rate makes nothing and leaves the carry alone (the carry
    // formula would divide by it).
    if (!(rate > 0.0f) || !std::isfinite(rate))
        return 0;
    float due = (m_carry + dt) * rate;
    if (!(due > 0.0f))
        due = 0.0f;
    if (due > kMaxDue)
        due = kMaxDue;
    const int n = static_cast<int>(due);
    m_carry = m_carry + dt - static_cast<float>(n) / rate;
    return n;
}

int CBaseEmiter::Emit(float dt, float gameTime, Particle* slots, int capacity)
{
    const int due = ParticlesDue(dt);
    if (due < 0)
        return -1;
    const int wanted = due < capacity ? due : capacity;
    int made = 0;
    // Made in place: a particle that could not be made leaves a slot past the count.
    for (int i = 0; i < wanted; ++i) {
        if (MakeParticle(slots[made], gameTime))
            ++made;
    }
    return made;
}

bool CBaseEmiter::InitParticle(Particle& p, float /*gameTime*/, float x, float y)
{
    p = Particle{};
    const float middleDraw = UniformDraw();
    const ParticleColor middle = LerpColorClamped(m_params.middleLow, m_params.middleHigh, middleDraw);
    const float beginDraw = UniformDraw();
    const ParticleColor begin = LerpColorClamped(m_params.beginLow, m_params.beginHigh, beginDraw);
    const float endDraw = UniformDraw();
    const ParticleColor end = LerpColorClamped(m_params.endLow, m_params.endHigh, endDraw);
    p.firstFrom = begin;
    p.firstTo = middle;
    p.secondFrom = middle;
    p.secondTo = end;

    p.x = x + m_timing.offsetX;
    p.y = y + m_timing.offsetY;
    p.mask = m_params.mask;
    p.lifetime = Lerp(m_params.lifetimeLow, m_params.lifetimeHigh, UniformDraw());
    p.weight = Lerp(m_params.weightLow, m_params.weightHigh, UniformDraw());
    p.initialWeight = p.weight;
    p.alive = 1;
    p.phase = m_params.phase;
    p.cellWidth = m_params.sizeX;
    p.cellHeight = m_params.sizeY;
    p.textureOffset = m_params.textureOffset;
    p.scale = 1.0f;
    p.degreesPerSecond = Lerp(m_params.degsecLow, m_params.degsecHigh, UniformDraw());
    p.rotate = m_params.rotate;
    p.directionFlag = 0;
    p.rotation = 0.0f;
    return true;
}
