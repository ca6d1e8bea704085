#include "particles/affectors.h"

#include <cmath>

#include "particles/particle_math.h"

void CGravitator::Change(Particle& p, float dt) const
{
    p.vx += dt * p.weight * m_force * m_dirX;
    p.vy += dt * p.weight * m_force * m_dirY;
}

void CWind::Change(Particle& p, float dt) const
{
    p.vx += dt * m_force * m_dirX;
    p.vy += dt * m_force * m_dirY;
}

void CFlasher::Change(Particle& p, float /*dt*/) const
{
    // Without a period there is nothing to swing.
    if (m_frequence == 0.0f)
        return;
    constexpr float kPi = 3.14159265f;
    const float t = (FastSinCos(kPi * p.age / m_frequence).sin + 1.0f) * 0.5f * m_amplitude;
    p.color.a = Clamp01(Clamp01(p.firstFrom.a * (1.0f - t)) + Clamp01(p.firstTo.a * t));
}

void CChangerPhase::Change(Particle& p, float dt) const
{
    p.phase += m_changePerSecond * dt;
    if (p.phase > m_count)
        p.phase -= m_count;
}

void CAccelerator::Change(Particle& p, float dt) const
{
    const ParticleVec2 before = Normalized({p.vx, p.vy});
    p.vx += before.x * m_force * dt * p.weight;
    p.vy += before.y * m_force * dt * p.weight;
    const ParticleVec2 after = Normalized({p.vx, p.vy});
    if (after.x * before.x + after.y * before.y < 0.01f)
        p.directionFlag = p.directionFlag == 0 ? 1 : 0;
}

void CWeightLoser::Change(Particle& p, float /*dt*/) const
{
    p.weight -= p.initialWeight * m_percent * LifeFraction(p) / 100.0f;
}

void CScaler::Change(Particle& p, float /*dt*/) const
{
    const float f = LifeFraction(p);
    p.scale = ((1.0f - f) * m_minimum + f * m_maximum) / 100.0f;
}

template class CAffector<CGravitator>;
template class CAffector<CWind>;
template class CAffector<CFlasher>;
template class CAffector<CChangerPhase>;
template class CAffector<CAccelerator>;
template class CAffector<CWeightLoser>;
template class CAffector<CScaler>;
