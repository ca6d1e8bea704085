/*
 * Gives new particles their birth place, start rotation and velocity for each emitter shape. The
 * base Emit calls MakeParticle for each particle due; point, line and polyline hook in one step
 * later, at InitParticle, while circle and disc replace MakeParticle because they choose the place
 * themselves. The base InitParticle wipes the whole particle, so a shape must call it before
 * setting rotation or velocity. Shapes with a fan share SendIntoFan, which expects a unit
 * direction.
 */
#include "particles/emiters.h"

#include <cmath>

#include "particles/shape_knots.h"

namespace {

float DrawSpeed(const ParticleParams& params) { return Lerp(params.velocityLow, params.velocityHigh, UniformDraw()); }

} // namespace

void SendIntoFan(Particle& p, const ParticleParams& params, ParticleVec2 dir, float spread)
{
    // The -180 turns dir round, which undoes the negation of the stored direction: a described
    // direction (1, 0) is stored as (-1, 0), and a draw of 0 sends the particle along (1, 0). The
    // fan opens to one side of that line, not around it: spread 90 gives angles from -180 to -90.
    const float angle = DegreesToRadians(UniformDraw() * spread - 180.0f);
    const ParticleVec2 turned = Turned(dir, angle);
    const float speed = DrawSpeed(params);
    p.vx = speed * turned.x;
    p.vy = speed * turned.y;
}

CPointEmiter::CPointEmiter(const ParticleParams& params, const EmiterTiming& timing, ParticleVec2 direction,
                           float spread)
    : CBaseEmiter(params, timing), m_direction(direction), m_spread(spread)
{
}

std::unique_ptr<CBaseEmiter> CPointEmiter::Clone() const
{
    return std::make_unique<CPointEmiter>(m_params, m_timing, m_direction, m_spread);
}

bool CPointEmiter::InitParticle(Particle& p, float gameTime, float x, float y)
{
    CBaseEmiter::InitParticle(p, gameTime, x, y);
    const ParticleVec2 dir = Normalized(m_direction);
    // With x passed first, the angle is measured from the +y axis: (0, 1) gives 0 and (1, 0) gives
    // pi / 2. It uses the direction before the fan turns it, so all particles of this emitter
    // start with the same rotation.
    p.rotation = std::atan2(dir.x, dir.y);
    SendIntoFan(p, m_params, dir, m_spread);
    return true;
}

CCircleEmiter::CCircleEmiter(const ParticleParams& params, const EmiterTiming& timing, float radius,
                             ParticleVec2 direction)
    : CBaseEmiter(params, timing), m_radius(radius), m_direction(direction)
{
}

std::unique_ptr<CBaseEmiter> CCircleEmiter::Clone() const
{
    return std::make_unique<CCircleEmiter>(m_params, m_timing, m_radius, m_direction);
}

bool CCircleEmiter::MakeParticle(Particle& p, float gameTime)
{
    PointOnCircle(p, gameTime);
    return true;
}

void CCircleEmiter::PointOnCircle(Particle& p, float gameTime)
{
    BornAround(p, gameTime, UniformDraw() * kTwoPi, m_radius);
}

void CCircleEmiter::BornAround(Particle& p, float gameTime, float bearing, float distance)
{
    // Kept relative to the centre, so that the direction below does not depend on the emitter's
    // position or offset.
    const ParticleVec2 at{std::cos(bearing) * distance, std::sin(bearing) * distance};
    CBaseEmiter::InitParticle(p, gameTime, m_positionX + at.x, m_positionY + at.y);
    const ParticleVec2 dir = Normalized(m_direction);
    const ParticleVec2 inward = Normalized(at);
    // inward holds the unit vector from the centre out to the particle; subtracting it is what
    // points the particle at the centre. The sum is not normalized, so it also scales the speed:
    // born at bearing 0 with dir (0, -1), d is (-1, -1) and speed 10 gives velocity (-10, -10).
    // Where dir equals the outward vector, d is zero and the particle stands still.
    const ParticleVec2 d{dir.x - inward.x, dir.y - inward.y};
    p.rotation = std::atan2(d.x, d.y);
    const float speed = DrawSpeed(m_params);
    p.vx = speed * d.x;
    p.vy = speed * d.y;
}

CFillCircleEmiter::CFillCircleEmiter(const ParticleParams& params, const EmiterTiming& timing, float radius,
                                     ParticleVec2 direction)
    : CCircleEmiter(params, timing, radius, direction)
{
}

// Needs its own override: the inherited one would build a plain circle, with births on the rim
// only.
std::unique_ptr<CBaseEmiter> CFillCircleEmiter::Clone() const
{
    return std::make_unique<CFillCircleEmiter>(m_params, m_timing, m_radius, m_direction);
}

bool CFillCircleEmiter::MakeParticle(Particle& p, float gameTime)
{
    PointInCircle(p, gameTime);
    return true;
}

void CFillCircleEmiter::PointInCircle(Particle& p, float gameTime)
{
    // Drawn in its own statement because C++ leaves the evaluation order of arguments open, and
    // two draws in one call could swap. A uniform distance crowds the centre: half the particles
    // fall within half the radius, a quarter of the area.
    const float bearing = UniformDraw() * kTwoPi;
    BornAround(p, gameTime, bearing, UniformDraw() * m_radius);
}

CLineEmiter::CLineEmiter(const ParticleParams& params, const EmiterTiming& timing, float angle, float length,
                         float spread, ParticleVec2 direction)
    : CBaseEmiter(params, timing), m_angle(angle), m_length(length), m_spread(spread), m_direction(direction)
{
}

std::unique_ptr<CBaseEmiter> CLineEmiter::Clone() const
{
    return std::make_unique<CLineEmiter>(m_params, m_timing, m_angle, m_length, m_spread, m_direction);
}

bool CLineEmiter::InitParticle(Particle& p, float gameTime, float x, float y)
{
    // The segment starts at (x, y) and is not centred on it: length 100, angle 90 and a draw of
    // 0.25 give a birth about 25 pixels below.
    const float along = UniformDraw() * m_length;
    const float t = DegreesToRadians(m_angle);
    CBaseEmiter::InitParticle(p, gameTime, x + std::cos(t) * along, y + std::sin(t) * along);
    SendIntoFan(p, m_params, Normalized(m_direction), m_spread);
    return true;
}

CPolyLineEmiter::CPolyLineEmiter(const ParticleParams& params, const EmiterTiming& timing, const std::string& fileName)
    : CPolyLineEmiter(params, timing, fileName, LoadShapeKnots(fileName))
{
}

CPolyLineEmiter::CPolyLineEmiter(const ParticleParams& params, const EmiterTiming& timing, const std::string& fileName,
                                 std::vector<ParticleVec2> points)
    : CBaseEmiter(params, timing), m_fileName(fileName), m_points(std::move(points))
{
}

std::unique_ptr<CBaseEmiter> CPolyLineEmiter::Clone() const
{
    return std::make_unique<CPolyLineEmiter>(m_params, m_timing, m_fileName);
}

bool CPolyLineEmiter::InitParticle(Particle& p, float gameTime, float x, float y)
{
    // Also keeps the modulo below from dividing by zero. Emit does not count the particle, so a
    // shape without knots emits nothing.
    if (m_points.empty())
        return false;
    const ParticleVec2 knot = m_points[static_cast<size_t>(GameRand()) % m_points.size()];
    CBaseEmiter::InitParticle(p, gameTime, knot.x + x, knot.y + y);
    const ParticleVec2 dir{1.0f, 0.0f};
    p.rotation = std::atan2(dir.x, dir.y);
    // A spread of 360 covers the full circle, so dir decides only the start rotation, pi / 2 for
    // every particle.
    SendIntoFan(p, m_params, dir, 360.0f);
    return true;
}
