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
    // Apply to the slots named in order: one call per system and update, not one per particle.
    virtual void ApplyToSlots(Particle* slots, const uint16_t* order, int count, float dt) const = 0;
    virtual std::unique_ptr<CBaseAffector> Clone() const = 0;
    int32_t Mask() const { return m_mask; }

protected:
    virtual void Act(Particle& p, float dt) const = 0;

private:
    int32_t m_mask;
};

// The shared part of every affector: the loop over the slots calls the affector's own Change
// directly, so the compiler inlines it.
template <typename Derived>
class CAffector : public CBaseAffector {
public:
    using CBaseAffector::CBaseAffector;

    void ApplyToSlots(Particle* slots, const uint16_t* order, int count, float dt) const final
    {
        static_cast<const Derived&>(*this).ChangeSlots(slots, order, count, dt);
    }
    // The loop over the slots; an affector may hide it with one that does several at a time.
    void ChangeSlots(Particle* slots, const uint16_t* order, int count, float dt) const
    {
        const auto& self = static_cast<const Derived&>(*this);
        const int32_t mask = Mask();
        for (int k = 0; k < count; ++k) {
            Particle& p = slots[order[k]];
            if ((mask & p.mask) != 0)
                self.Change(p, dt);
        }
    }
    std::unique_ptr<CBaseAffector> Clone() const final { return std::make_unique<Derived>(static_cast<const Derived&>(*this)); }

protected:
    void Act(Particle& p, float dt) const final { static_cast<const Derived&>(*this).Change(p, dt); }
};

// Pull along a direction, stronger for heavier particles.
class CGravitator final : public CAffector<CGravitator> {
public:
    CGravitator(int32_t mask, float dirX, float dirY, float force) : CAffector(mask), m_dirX(dirX), m_dirY(dirY), m_force(force) {}
    void Change(Particle& p, float dt) const;

private:
    float m_dirX, m_dirY, m_force;
};

// Push along a direction, whatever the weight.
class CWind final : public CAffector<CWind> {
public:
    CWind(int32_t mask, float dirX, float dirY, float force) : CAffector(mask), m_dirX(dirX), m_dirY(dirY), m_force(force) {}
    void Change(Particle& p, float dt) const;

private:
    float m_dirX, m_dirY, m_force;
};

// Alpha swinging between the birth alpha and the middle alpha.
class CFlasher final : public CAffector<CFlasher> {
public:
    CFlasher(int32_t mask, float amplitude, float frequence) : CAffector(mask), m_amplitude(amplitude), m_frequence(frequence) {}
    void Change(Particle& p, float dt) const;
    // Change for four particles at a time (their sines in one go).
    void ChangeSlots(Particle* slots, const uint16_t* order, int count, float dt) const;

private:
    float m_amplitude, m_frequence;
};

// Steps the phase (picture-cell row) through count rows.
class CChangerPhase final : public CAffector<CChangerPhase> {
public:
    CChangerPhase(int32_t mask, float count, float changePerSecond) : CAffector(mask), m_count(count), m_changePerSecond(changePerSecond) {}
    void Change(Particle& p, float dt) const;

private:
    float m_count, m_changePerSecond;
};

// Speeds a particle up (or brakes it) along its path.
class CAccelerator final : public CAffector<CAccelerator> {
public:
    CAccelerator(int32_t mask, float force) : CAffector(mask), m_force(force) {}
    void Change(Particle& p, float dt) const;

private:
    float m_force;
};

// Takes weight away, more the older the particle.
class CWeightLoser final : public CAffector<CWeightLoser> {
public:
    CWeightLoser(int32_t mask, float percent) : CAffector(mask), m_percent(percent) {}
    void Change(Particle& p, float dt) const;

private:
    float m_percent;
};

// Size running from min percent at birth to max percent at the end of the life.
class CScaler final : public CAffector<CScaler> {
public:
    CScaler(int32_t mask, float minimum, float maximum) : CAffector(mask), m_minimum(minimum), m_maximum(maximum) {}
    void Change(Particle& p, float dt) const;

private:
    float m_minimum, m_maximum;
};

// Made once, in affectors.cpp beside the Change functions, so the loops inline them.
extern template class CAffector<CGravitator>;
extern template class CAffector<CWind>;
extern template class CAffector<CFlasher>;
extern template class CAffector<CChangerPhase>;
extern template class CAffector<CAccelerator>;
extern template class CAffector<CWeightLoser>;
extern template class CAffector<CScaler>;
