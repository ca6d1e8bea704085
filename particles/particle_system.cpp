/*
 * Runs one particle effect as a scene object: it fills a simulation with emitters and affectors,
 * steps it in every live update and draws its slots as textured quads. Loading only asks for
 * device buffers; Update makes them once particles are staged or live, then has the simulation
 * write quads into the locked vertex buffer. Draw and Render use that buffer and pass over a
 * system with no picture, buffers or used slots. The vertex buffer is the system's own, while the
 * index buffer is shared and counted through the particle manager.
 */
#include "particles/particle_system.h"

#include <utility>

#include "app/frame_info.h"
#include "engine/log.h"
#include "engine/texture_manager.h"
#include "engine/texture_record.h"
#include "particles/particle_data_file.h"
#include "particles/particle_description.h"
#include "particles/particle_manager.h"

namespace {

// Particle systems run five times as fast as the object's scaled clock.
constexpr float kSystemTimeFactor = 5.0f;

uint32_t Word(BlendFactor f) { return static_cast<uint32_t>(f); }
uint32_t Word(TextureOp op) { return static_cast<uint32_t>(op); }
uint32_t Word(TextureArg arg) { return static_cast<uint32_t>(arg); }

// A zero texture size gives a scale of 1 instead of a division by zero.
float Ratio(uint32_t a, uint32_t b) { return b != 0 ? static_cast<float>(a) / static_cast<float>(b) : 1.0f; }

} // namespace

CParticleSystem::CParticleSystem(CObjectManager* owner) : CDrawedObject(owner)
{
    GetParticleManager()->RegisterSystem(this);
}

CParticleSystem::~CParticleSystem()
{
    // The index buffer goes back through the particle manager, so the manager must still exist
    // when a system is destroyed.
    ReleaseDeviceObjects();
    GetParticleManager()->UnregisterSystem(this);
}

// On a fresh system the origin is set before there are emitters, so both callers sync the emitter
// positions after filling the lists.
void CParticleSystem::PrepareCarrier(float x, float y)
{
    SetPosition(0.0f, 0.0f);
    m_sim.SetOrigin(x, y);
    Create("", 1.0f, 1.0f, 0);
}

// An unreadable file leaves the description at its defaults; the load is still counted and 1
// returned.
int CParticleSystem::LoadFromFile(float x, float y, const std::string& name)
{
    PrepareCarrier(x, y);
    m_name = name;
    std::string bytes;
    ParticleDescription description;
    if (ReadParticleDataFile(name, bytes))
        ReadParticleDescriptionText(bytes, description);
    GetParticleManager()->CountParse();

    m_blendMode = description.blendMode;
    for (auto& emiter : description.emitters)
        m_sim.Emitters().push_back(std::move(emiter));
    for (auto& affector : description.affectors)
        m_sim.Affectors().push_back(std::move(affector));
    m_sim.SyncEmitterPositions();
    if (!description.textureName.empty()) {
        m_textureName = "Graphics\\" + description.textureName;
        m_texture = GetTextureManager()->GetTexture(m_textureName, 0, 1);
    }
    CreateDeviceObjects();
    return 1;
}

// The template's lists are moved from, so a caller that wants to keep its template passes a clone.
int CParticleSystem::InitFromTemplate(float x, float y, ParticleTemplate from)
{
    PrepareCarrier(x, y);
    m_texture = from.texture;
    m_textureName = from.textureName;
    for (auto& emiter : from.emitters)
        m_sim.Emitters().push_back(std::move(emiter));
    for (auto& affector : from.affectors)
        m_sim.Affectors().push_back(std::move(affector));
    m_blendMode = from.blendMode;
    m_name = from.name;
    m_sim.SyncEmitterPositions();
    CreateDeviceObjects();
    m_sim.noLiveParticle = 0;
    return 1;
}

// Live particles, origin and emitting flags are not carried over, and the texture pointer is
// shared, not copied.
ParticleTemplate CParticleSystem::MakeTemplate() const
{
    ParticleTemplate t;
    for (const auto& emiter : m_sim.Emitters())
        t.emitters.push_back(emiter->Clone());
    for (const auto& affector : m_sim.Affectors())
        t.affectors.push_back(affector->Clone());
    t.texture = m_texture;
    t.textureName = m_textureName;
    t.blendMode = m_blendMode;
    t.name = m_name;
    return t;
}

float CParticleSystem::ImageWidth() const
{
    return m_texture != nullptr ? static_cast<float>(m_texture->imageWidth) : 0.0f;
}

float CParticleSystem::ImageHeight() const
{
    return m_texture != nullptr ? static_cast<float>(m_texture->imageHeight) : 0.0f;
}

// The leading :: selects the free function; without it the name would find this member. The sync
// afterwards covers the emitters just appended.
void CParticleSystem::ReadEmitters(IXmlReader& reader)
{
    ::ReadEmitters(reader, m_sim.Emitters());
    m_sim.SyncEmitterPositions();
}

void CParticleSystem::ReadAffectors(IXmlReader& reader)
{
    ::ReadAffectors(reader, m_sim.Affectors());
}

void CParticleSystem::WriteParticleQuad(RenderVertex* quad, const Particle& p) const
{
    ::WriteParticleQuad(quad, p, ImageWidth(), ImageHeight());
}

// Update carries on after calling this, so the particles still get that update's step.
void CParticleSystem::Kill(int32_t /*argument*/)
{
    state = -1;
    m_killed = 1;
}

MessageRecord* CParticleSystem::Update(FrameInfo* frame)
{
    CDrawedObject::Update(frame);
    if (IsDead())
        return &message;
    // A delta of 0.02 becomes a step of 0.1, and delta itself keeps the scaled value.
    const float dt = delta * kSystemTimeFactor;
    delta = dt;

    if (m_sim.Emit(dt, frame != nullptr ? frame->gameTime : 0.0f))
        Kill(0);
    // Must stand between Emit and Advance: the staged count shows that buffers are needed, and
    // Advance can then write quads in this same update.
    if (m_deviceObjectsWanted && (m_sim.StagedCount() > 0 || m_sim.LiveCount() > 0))
        MakeDeviceObjects();

    RenderVertex* vertices = nullptr;
    if (m_vertexBuffer != nullptr) {
        vertices = m_bufferDevice->LockVertexBuffer(m_vertexBuffer);
        if (vertices == nullptr) {
            // Draw nothing until the device objects are made again.
            m_bufferDevice->ReleaseVertexBuffer(m_vertexBuffer);
            m_vertexBuffer = nullptr;
        }
    }
    // Runs with null vertices too, so particles keep ageing and moving while there is no buffer to
    // write into.
    m_sim.Advance(dt, vertices, ImageWidth(), ImageHeight());
    if (vertices != nullptr)
        m_bufferDevice->UnlockVertexBuffer(m_vertexBuffer);

    if (m_killed == 1 && m_sim.LiveCount() == 0)
        state = -1;
    return &message;
}

// Reads the texture and the buffer device unchecked, so HasSomethingToDraw must have held first.
void CParticleSystem::ApplyParticleState()
{
    IRenderDevice* d = m_bufferDevice;
    d->SetRenderState(RenderState::AlphaBlendEnable, 1);
    d->SetRenderState(RenderState::SrcBlend, Word(BlendFactor::SrcAlpha));
    // The additive mode: light added in proportion to the particle's alpha.
    d->SetRenderState(RenderState::DestBlend,
                      Word(m_blendMode == ParticleDescription::kBlendAlpha ? BlendFactor::InvSrcAlpha : BlendFactor::One));
    // A picture 96 wide in a texture 128 wide gives 0.75, so coordinate 1 falls on the picture's
    // edge and not in the padding.
    d->SetTextureTransform(0, Matrix4::Scaling(Ratio(m_texture->imageWidth, m_texture->textureWidth),
                                               Ratio(m_texture->imageHeight, m_texture->textureHeight), 1.0f));
    d->SetTextureStageState(0, StageState::TextureTransform, 1);
    d->SetTexture(0, m_texture->texture);
    d->SetTexture(1, nullptr);
    d->SetTextureStageState(0, StageState::ColorOp, Word(TextureOp::Modulate));
    d->SetTextureStageState(0, StageState::ColorArg1, Word(TextureArg::Texture));
    d->SetTextureStageState(0, StageState::ColorArg2, Word(TextureArg::Diffuse));
    d->SetTextureStageState(0, StageState::AlphaOp, Word(TextureOp::Modulate));
    d->SetTextureStageState(0, StageState::AlphaArg1, Word(TextureArg::Texture));
    d->SetTextureStageState(0, StageState::AlphaArg2, Word(TextureArg::Diffuse));
}

bool CParticleSystem::HasSomethingToDraw() const
{
    return m_texture != nullptr && m_texture->texture != nullptr && HasDeviceObjects() && m_sim.LiveCount() > 0;
}

bool CParticleSystem::Draw()
{
    if (!visible || !HasSomethingToDraw())
        return true;
    return CDrawedObject::Draw();
}

bool CParticleSystem::Render()
{
    if (!HasSomethingToDraw())
        return true;
    const int n = m_sim.LiveCount();
    ApplyParticleState();
    // Three slots give 12 vertices and 6 triangles. Dead slots below the live count are drawn as
    // well, which is why their quads are parked off-screen.
    if (!m_bufferDevice->DrawIndexed(m_vertexBuffer, m_indexBuffer, 0, 4 * n, 0, 2 * n))
        Log("Particle system %s: draw failed, skipped", m_name.c_str());
    return true;
}

void CParticleSystem::CreateDeviceObjects()
{
    m_deviceObjectsWanted = true;
    if (m_sim.LiveCount() > 0)
        MakeDeviceObjects();
}

void CParticleSystem::MakeDeviceObjects()
{
    // Cleared before the attempt, so a failed make is not repeated at each update.
    m_deviceObjectsWanted = false;
    if (device == nullptr || HasDeviceObjects())
        return;
    // Remembered so that locking and releasing go to the device that made the buffers.
    m_bufferDevice = device;
    if (m_vertexBuffer == nullptr)
        m_vertexBuffer = device->CreateVertexBuffer(CParticleSimulation::kVertexCount);
    // After a failed lock in Update only the vertex buffer is gone. Acquiring again while the
    // index buffer is held would count a second user that the single Release never takes off.
    if (m_indexBuffer == nullptr)
        m_indexBuffer = GetParticleManager()->QuadIndices().Acquire(device);
    // Parks every quad at once, so slots not yet written show nothing.
    if (m_vertexBuffer != nullptr) {
        if (RenderVertex* vertices = device->LockVertexBuffer(m_vertexBuffer)) {
            for (int i = 0; i < CParticleSimulation::kVertexCount; ++i)
                vertices[i] = RenderVertex{CParticleSimulation::kParkedCoordinate, CParticleSimulation::kParkedCoordinate,
                                           0.0f, 0u, 0.0f, 0.0f};
            device->UnlockVertexBuffer(m_vertexBuffer);
        }
    }
}

// Also withdraws a pending request, so Update makes no buffers until CreateDeviceObjects is called
// again. The cleared pointers let a second call, such as the destructor's, release nothing twice.
void CParticleSystem::ReleaseDeviceObjects()
{
    m_deviceObjectsWanted = false;
    if (m_bufferDevice == nullptr)
        return;
    if (m_vertexBuffer != nullptr)
        m_bufferDevice->ReleaseVertexBuffer(m_vertexBuffer);
    if (m_indexBuffer != nullptr)
        GetParticleManager()->QuadIndices().Release(m_bufferDevice);
    m_vertexBuffer = nullptr;
    m_indexBuffer = nullptr;
}
