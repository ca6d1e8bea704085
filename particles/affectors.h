#pragma once

#include <cstdint>
#include <memory>

#include "particles/particle.h"

// Affectors change living particles every update. Each acts only on particles whose mask shares
// a bit with its own; they keep no state between updates.
class CBaseAffector {
public:
    explicit CBaseAffector(int32_t mask) : m_mask(mask) {}
    virtual ~CBaseAffector() = default;

    // True when the affector acted (the masks share a bit).
    bool Apply(Particle& p, float dt) const
    {
        if ((m_mask & p.mask) == 0)
            return false;
        Act(p, dt);
        return true;
    }
    virtual std::unique_ptr<CBaseAffector> Clone() const = 0;
    int32_t Mask() const { return m_mask; }

protected:
    virtual void Act(Particle& p, float dt) const = 0;

private:
    int32_t m_mask;
};

// Pull along a direction, stronger for heavier particles.
class CGravitator : public CBaseAffector {
public:
    CGravitator(int32_t mask, float dirX, float dirY, float force) : CBaseAffector(mask), m_dirX(dirX), m_dirY(dirY), m_force(force) {}
    std::unique_ptr<CBaseAffector> Clone() const override { return std::make_unique<CGravitator>(*this); }

protected:
    void Act(Particle& p, float dt) const override;

private:
    float m_dirX, m_dirY, m_force;
};

// Push along a direction, whatever the weight.
class CWind : public CBaseAffector {
public:
    CWind(int32_t mask, float dirX, float dirY, float force) : CBaseAffector(mask), m_dirX(dirX), m_dirY(dirY), m_force(force) {}
    std::unique_ptr<CBaseAffector> Clone() const override { return std::make_unique<CWind>(*this); }

protected:
    void Act(Particle& p, float dt) const override;

private:
    float m_dirX, m_dirY, m_force;
};

// Alpha swinging between the birth alpha and the middle alpha.
class CFlasher : public CBaseAffector {
public:
    CFlasher(int32_t mask, float amplitude, float frequence) : CBaseAffector(mask), m_amplitude(amplitude), m_frequence(frequence) {}
    std::unique_ptr<CBaseAffector> Clone() const override { return std::make_unique<CFlasher>(*this); }

protected:
    void Act(Particle& p, float dt) const override;

private:
    float m_amplitude, m_frequence;
};

// Steps the phase (picture-cell row) through count rows.
class CChangerPhase : public CBaseAffector {
public:
    CChangerPhase(int32_t mask, float count, float changePerSecond) : CBaseAffector(mask), m_count(count), m_changePerSecond(changePerSecond) {}
    std::unique_ptr<CBaseAffector> Clone() const override { return std::make_unique<CChangerPhase>(*this); }

protected:
    void Act(Particle& p, float dt) const override;

private:
    float m_count, m_changePerSecond;
};

// Speeds a particle up (or brakes it) along its path.
class CAccelerator : public CBaseAffector {
public:
    CAccelerator(int32_t mask, float force) : CBaseAffector(mask), m_force(force) {}
    std::unique_ptr<CBaseAffector> Clone() const override { return std::make_unique<CAccelerator>(*this); }

protected:
    void Act(Particle& p, float dt) const override;

private:
    float m_force;
};

// Takes weight away, more the older the particle.
class CWeightLoser : public CBaseAffector {
public:
    CWeightLoser(int32_t mask, float percent) : CBaseAffector(mask), m_percent(percent) {}
    std::unique_ptr<CBaseAffector> Clone() const override { return std::make_unique<CWeightLoser>(*this); }

protected:
    void Act(Particle& p, float dt) const override;

private:
    float m_percent;
};

// Size running from min percent at birth to max percent at the end of the life.
class CScaler : public CBaseAffector {
public:
    CScaler(int32_t mask, float minimum, float maximum) : CBaseAffector(mask), m_minimum(minimum), m_maximum(maximum) {}
    std::unique_ptr<CBaseAffector> Clone() const override { return std::make_unique<CScaler>(*this); }

protected:
    void Act(Particle& p, float dt) const override;

private:
    float m_minimum, m_maximum;
};
