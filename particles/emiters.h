#pragma once

#include <string>
#include <vector>

#include "particles/base_emiter.h"
#include "particles/particle_math.h"

// The five emitter shapes. Direction fields hold what the description reader gives them (the
// negated description direction for point, line, circle and disc).

// From a point, into a fan of spread degrees.
class CPointEmiter : public CBaseEmiter {
public:
    CPointEmiter(const ParticleParams& params, const EmiterTiming& timing, ParticleVec2 direction, float spread);
    std::unique_ptr<CBaseEmiter> Clone() const override;
    bool InitParticle(Particle& p, float gameTime, float x, float y) override;
    ParticleVec2 Direction() const { return m_direction; }
    float Spread() const { return m_spread; }

private:
    ParticleVec2 m_direction;
    float m_spread;
};

// From the rim of a circle, towards its centre (plus the direction).
class CCircleEmiter : public CBaseEmiter {
public:
    CCircleEmiter(const ParticleParams& params, const EmiterTiming& timing, float radius, ParticleVec2 direction);
    std::unique_ptr<CBaseEmiter> Clone() const override;
    float Radius() const { return m_radius; }
    ParticleVec2 Direction() const { return m_direction; }
    // A particle born on the rim.
    void PointOnCircle(Particle& p, float gameTime);

protected:
    bool MakeParticle(Particle& p, float gameTime) override;
    // Born at distance from the centre on the bearing (radians); sent towards the centre.
    void BornAround(Particle& p, float gameTime, float bearing, float distance);

    float m_radius;
    ParticleVec2 m_direction;
};

// From inside a disc (uniform in distance from the centre).
class CFillCircleEmiter : public CCircleEmiter {
public:
    CFillCircleEmiter(const ParticleParams& params, const EmiterTiming& timing, float radius, ParticleVec2 direction);
    std::unique_ptr<CBaseEmiter> Clone() const override;
    // A particle born inside the disc.
    void PointInCircle(Particle& p, float gameTime);

protected:
    bool MakeParticle(Particle& p, float gameTime) override;
};

// From a straight segment of length pixels at angle degrees (clockwise on screen from the right).
class CLineEmiter : public CBaseEmiter {
public:
    CLineEmiter(const ParticleParams& params, const EmiterTiming& timing, float angle, float length, float spread,
                ParticleVec2 direction);
    std::unique_ptr<CBaseEmiter> Clone() const override;
    bool InitParticle(Particle& p, float gameTime, float x, float y) override;
    float Angle() const { return m_angle; }
    float Length() const { return m_length; }
    float Spread() const { return m_spread; }
    ParticleVec2 Direction() const { return m_direction; }

private:
    float m_angle;
    float m_length;
    float m_spread;
    ParticleVec2 m_direction;
};

// From the knots of the polylines of a shape file ("Levels\" + file name), every way.
class CPolyLineEmiter : public CBaseEmiter {
public:
    // Reads the shape file at once.
    CPolyLineEmiter(const ParticleParams& params, const EmiterTiming& timing, const std::string& fileName);
    // With knots given directly.
    CPolyLineEmiter(const ParticleParams& params, const EmiterTiming& timing, const std::string& fileName,
                    std::vector<ParticleVec2> points);
    // Reads the shape file again.
    std::unique_ptr<CBaseEmiter> Clone() const override;
    bool InitParticle(Particle& p, float gameTime, float x, float y) override;

    const std::vector<ParticleVec2>& Points() const { return m_points; }
    const std::string& FileName() const { return m_fileName; }

private:
    std::string m_fileName;
    std::vector<ParticleVec2> m_points;
};

// Sends a new particle along dir turned by a random angle of the fan (0..spread degrees).
void SendIntoFan(Particle& p, const ParticleParams& params, ParticleVec2 dir, float spread);
