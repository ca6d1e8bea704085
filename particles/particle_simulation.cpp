#include "particles/particle_simulation.h"

#include <cmath>

#include "particles/particle_math.h"

bool CParticleSimulation::Emit(float dt, float gameTime)
{
    m_staged = 0;
    if (emitting != 1)
        return false;
    if (m_slots == nullptr && finish != 1 && !m_emitters.empty())
        m_slots = std::make_unique<Slots>();
    bool allFinished = true;
    for (auto& emiter : m_emitters) {
        const int result = finish == 1 ? -1
                                       : emiter->Emit(dt, gameTime, &m_slots->staging[static_cast<size_t>(m_staged)],
                                                      kStagingSlots - m_staged);
        allFinished = allFinished && result < 0;
        if (result >= 0)
            m_staged += result;
    }
    return allFinished && noLiveParticle != 0 && dieWhenDone == 1;
}

[[gnu::always_inline]] inline void CParticleSimulation::Move(Particle& p, float dt)
{
    p.x += p.vx * dt;
    p.y += p.vy * dt;
    if (p.rotate == 1)
        p.rotation += p.degreesPerSecond * kTwoPi * dt / 360.0f;
    else if (p.directionFlag == 0)
        p.rotation = std::atan2(p.vx, -p.vy);
    else
        p.rotation = std::atan2(-p.vx, p.vy);

    // One blend, of the half the particle is in.
    const float f = LifeFraction(p);
    const bool firstHalf = f <= 0.5f;
    p.color = LerpColorClamped(firstHalf ? p.firstFrom : p.secondFrom, firstHalf ? p.firstTo : p.secondTo,
                               firstHalf ? 2.0f * f : 2.0f * f - 1.0f);
}

void CParticleSimulation::Advance(float dt, RenderVertex* vertices, float imageWidth, float imageHeight)
{
    // Each particle goes through its own steps in the same order as ever (move and colour,
    // then every affector, then its quad). The slots go by in runs small enough to stay in the
    // cache while each step runs over the whole run before the next step.
    constexpr int kRun = 64;
    if (m_slots == nullptr) {
        // Never asked to emit: nothing staged, no slot to age.
        noLiveParticle = 1;
        return;
    }
    Particle* const live = m_slots->live.data();
    const Particle* const staging = m_slots->staging.data();
    uint16_t* const movingSlots = m_slots->moving.data();
    int nextStaged = 0;
    int moving = 0;
    for (int first = 0; first < m_liveCount; first += kRun) {
        const int end = first + kRun < m_liveCount ? first + kRun : m_liveCount;
        const int runStart = moving;
        for (int i = first; i < end; ++i) {
            Particle& p = live[i];
            p.age += dt;
            // A NaN lifetime counts as over, so that no file value keeps a particle for ever.
            if (!(p.age <= p.lifetime)) {
                if (nextStaged < m_staged)
                    p = staging[nextStaged++];
                else
                    p.alive = 0;
                if (vertices != nullptr)
                    WriteParkedQuad(vertices + 4 * i);
                continue;
            }
            Move(p, dt);
            movingSlots[moving++] = static_cast<uint16_t>(i);
        }
        const uint16_t* run = movingSlots + runStart;
        for (const auto& affector : m_affectors)
            affector->ApplyToSlots(live, run, moving - runStart, dt);
        if (vertices != nullptr)
            WriteParticleQuads(vertices, live, run, moving - runStart, imageWidth, imageHeight);
    }
    noLiveParticle = moving == 0 ? 1 : 0;
    const int room = kMaxParticles - m_liveCount;
    const int left = m_staged - nextStaged;
    const int appended = left < room ? left : room;
    for (int k = 0; k < appended; ++k) {
        const int slot = m_liveCount + k;
        live[slot] = staging[nextStaged + k];
        if (vertices != nullptr)
            WriteParkedQuad(vertices + 4 * slot);
    }
    m_liveCount += appended;
    // Placed or dropped: the staging slots are free for the next update.
    m_staged = 0;
}

void CParticleSimulation::SetOrigin(float x, float y)
{
    m_originX = x;
    m_originY = y;
    SyncEmitterPositions();
}

void CParticleSimulation::SyncEmitterPositions()
{
    for (auto& emiter : m_emitters)
        emiter->SetPosition(m_originX, m_originY);
}

void CParticleSimulation::Restart(int dieWhenDoneFlag)
{
    dieWhenDone = dieWhenDoneFlag;
    for (auto& emiter : m_emitters)
        emiter->RestartCycles();
    emitting = 1;
}

uint32_t ColorByte(float c)
{
    // Clamped first (NaN to 0) so the rounding needs no branch: 1 gives 255, 0 gives 0.
    c = c > 0.0f ? c : 0.0f;
    c = c < 1.0f ? c : 1.0f;
    return static_cast<uint32_t>(c * 255.0f + 0.5f);
}

uint32_t PackColor(const ParticleColor& c)
{
    // ColorByte on the four channels at once.
    using Int4 = int32_t __attribute__((vector_size(16)));
    const Float4 zero = {0.0f, 0.0f, 0.0f, 0.0f};
    const Float4 one = {1.0f, 1.0f, 1.0f, 1.0f};
    // NaN gives 0.
    const Float4 v = Min4(Max4(Load4(c), zero), one);
    const Int4 bytes = __builtin_convertvector(v * 255.0f + 0.5f, Int4);
    const auto byte = [&](int lane) { return static_cast<uint32_t>(bytes[lane]); };
    return (byte(3) << 24) | (byte(0) << 16) | (byte(1) << 8) | byte(2);
}

void WriteParkedQuad(RenderVertex* quad)
{
    for (int k = 0; k < 4; ++k) {
        quad[k].x = CParticleSimulation::kParkedCoordinate;
        quad[k].y = CParticleSimulation::kParkedCoordinate;
        quad[k].z = CParticleSimulation::kQuadDepth;
    }
}

namespace {

// WriteParticleQuad with the sine and cosine of the rotation already made.
[[gnu::always_inline]] inline void WriteTurnedQuad(RenderVertex* quad, const Particle& p, float imageWidth,
                                                   float imageHeight, float sn, float cs)
{
    if (p.alive == 0) {
        WriteParkedQuad(quad);
        return;
    }
    const uint32_t color = PackColor(p.color);
    const float hw = p.cellWidth * p.scale / 2.0f;
    const float hh = p.cellHeight * p.scale / 2.0f;
    const float px = p.x, py = -p.y;
    const float ax = hw * cs + hh * sn, ay = hh * cs - hw * sn;
    const float bx = hw * cs - hh * sn, by = -hh * cs - hw * sn;

    // No picture size (no texture): coordinates stay finite; nothing is drawn then anyway.
    const float w = imageWidth > 0.0f ? imageWidth : 1.0f;
    const float h = imageHeight > 0.0f ? imageHeight : 1.0f;
    const float left = static_cast<float>(p.textureOffset);
    const float top = p.cellHeight * static_cast<float>(SafeTruncate(p.phase));
    // Left, right, bottom and top edge of the cell, divided in one go.
    const Float4 uv = Float4{left, left + p.cellWidth, top + p.cellHeight, top} / Float4{w, w, h, h};
    constexpr float z = CParticleSimulation::kQuadDepth;
    quad[0] = RenderVertex{px - ax, py - ay, z, color, uv[0], uv[2]};
    quad[1] = RenderVertex{px + bx, py + by, z, color, uv[1], uv[2]};
    quad[2] = RenderVertex{px + ax, py + ay, z, color, uv[1], uv[3]};
    quad[3] = RenderVertex{px - bx, py - by, z, color, uv[0], uv[3]};
}

} // namespace

void WriteParticleQuad(RenderVertex* quad, const Particle& p, float imageWidth, float imageHeight)
{
    const SinCos turn = FastSinCos(p.rotation);
    WriteTurnedQuad(quad, p, imageWidth, imageHeight, turn.sin, turn.cos);
}

void WriteParticleQuads(RenderVertex* vertices, const Particle* slots, const uint16_t* order, int count,
                        float imageWidth, float imageHeight)
{
    int k = 0;
    // The turns of four particles at a time.
    for (; k + 4 <= count; k += 4) {
        const Particle* p[4] = {&slots[order[k]], &slots[order[k + 1]], &slots[order[k + 2]], &slots[order[k + 3]]};
        const SinCos4 turn = FastSinCos4(Float4{p[0]->rotation, p[1]->rotation, p[2]->rotation, p[3]->rotation});
        for (int lane = 0; lane < 4; ++lane)
            WriteTurnedQuad(vertices + 4 * order[k + lane], *p[lane], imageWidth, imageHeight,
                            turn.sin[lane], turn.cos[lane]);
    }
    for (; k < count; ++k) {
        const SinCos turn = FastSinCos(slots[order[k]].rotation);
        WriteTurnedQuad(vertices + 4 * order[k], slots[order[k]], imageWidth, imageHeight, turn.sin, turn.cos);
    }
}

void FillQuadIndices(uint16_t* indices)
{
    for (int i = 0; i < CParticleSimulation::kMaxParticles; ++i) {
        const auto base = static_cast<uint16_t>(4 * i);
        uint16_t* q = indices + 6 * i;
        q[0] = static_cast<uint16_t>(base + 2);
        q[1] = static_cast<uint16_t>(base + 1);
        q[2] = static_cast<uint16_t>(base + 3);
        q[3] = base;
        q[4] = static_cast<uint16_t>(base + 3);
        q[5] = static_cast<uint16_t>(base + 1);
    }
}
