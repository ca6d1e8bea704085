/*
 * Applies one update step to a particle's velocity, alpha, phase, weight or scale. The header's
 * template loops pick particles by mask and call Change here; the flasher replaces that loop with
 * its own. Velocity, phase and weight build up from step to step, while alpha and scale are set
 * afresh. Gravity and acceleration read the weight that the weight loser lowers, so their order
 * within an update matters.
 */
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

namespace {

constexpr float kPi = 3.14159265f;

} // namespace

void CFlasher::Change(Particle& p, float /*dt*/) const
{
    // Without a period there is nothing to swing.
    if (m_frequence == 0.0f)
        return;
    // A full swing takes 2 * m_frequence of age and starts halfway: with amplitude 1, birth alpha
    // 0.2 and middle alpha 0.8, alpha is about 0.5 at age 0 and 0.8 at age m_frequence / 2.
    const float t = (FastSinCos(kPi * p.age / m_frequence).sin + 1.0f) * 0.5f * m_amplitude;
    p.color.a = Clamp01(Clamp01(p.firstFrom.a * (1.0f - t)) + Clamp01(p.firstTo.a * t));
}

void CFlasher::ChangeSlots(Particle* slots, const uint16_t* order, int count, float dt) const
{
    if (m_frequence == 0.0f)
        return;
    const int32_t mask = Mask();
    int k = 0;
    for (; k + 4 <= count; k += 4) {
        Particle* p[4] = {&slots[order[k]], &slots[order[k + 1]], &slots[order[k + 2]], &slots[order[k + 3]]};
        const Float4 age = {p[0]->age, p[1]->age, p[2]->age, p[3]->age};
        const Float4 from = {p[0]->firstFrom.a, p[1]->firstFrom.a, p[2]->firstFrom.a, p[3]->firstFrom.a};
        const Float4 to = {p[0]->firstTo.a, p[1]->firstTo.a, p[2]->firstTo.a, p[3]->firstTo.a};
        const Float4 t = (FastSinCos4(kPi * age / m_frequence).sin + 1.0f) * 0.5f * m_amplitude;
        const Float4 alpha = Clamp01(Clamp01(from * (1.0f - t)) + Clamp01(to * t));
        // All four lanes are computed, but only those sharing a mask bit are written. The formula
        // must stay equal to Change, which handles the last 0 to 3 particles.
        for (int lane = 0; lane < 4; ++lane)
            if ((mask & p[lane]->mask) != 0)
                p[lane]->color.a = alpha[lane];
    }
    for (; k < count; ++k) {
        Particle& p = slots[order[k]];
        if ((mask & p.mask) != 0)
            Change(p, dt);
    }
}

void CChangerPhase::Change(Particle& p, float dt) const
{
    // Wraps by subtraction to keep the overshoot: with count 4, a step of 0.2 takes 3.9 to 4.1,
    // then 0.1.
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
    // The push lies along the path, so a negative dot product means braking went past standstill:
    // speed 5 with a change of -10 ends at -5 and flips the flag.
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
    // With minimum 50 and maximum 150, a quarter of the life gives (37.5 + 37.5) / 100 = 0.75.
    p.scale = ((1.0f - f) * m_minimum + f * m_maximum) / 100.0f;
}

template class CAffector<CGravitator>;
template class CAffector<CWind>;
template class CAffector<CFlasher>;
template class CAffector<CChangerPhase>;
template class CAffector<CAccelerator>;
template class CAffector<CWeightLoser>;
template class CAffector<CScaler>;
