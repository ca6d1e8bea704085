/*
 * Shows one particle effect in front of a backdrop and replaces it on demand. SetFileName only
 * records a readable name and raises a request; Update does the swap, so the scene changes at one
 * point of the frame. The object manager creates the system, and the mode keeps just a checked
 * handle, because the effect can vanish by itself.
 */
#include "particles/editor_particle_mode.h"

#include "app/application.h"
#include "engine/drawed_object.h"
#include "engine/log.h"
#include "engine/object_factory.h"
#include "engine/object_manager.h"
#include "particles/particle_data_file.h"
#include "particles/particle_manager.h"
#include "particles/particle_system.h"
#include "platform/key_codes.h"

CEditorParticleMode::CEditorParticleMode(CObjectManager* objectManager, IRenderDevice* device)
    : CBaseMode(objectManager, device)
{
}

CEditorParticleMode::~CEditorParticleMode() = default;

bool CEditorParticleMode::Enter()
{
    CBaseMode::Enter();
    // Set before ShowSystem, which loads whatever m_fileName holds. Clearing the request drops a
    // reload still pending from an earlier stay in this mode.
    m_fileName = kDefaultFile;
    m_reloadRequest = 0;
    ShowSystem(false);
    if (auto* backdrop = dynamic_cast<CDrawedObject*>(m_objectManager->CreateObject(kBackdropLayer, kTypeDrawedObject))) {
        backdrop->Create(kBackdrop, 800.0f, 600.0f, 0);
        backdrop->SetPosition(400.0f, 300.0f);
    }
    return true;
}

void CEditorParticleMode::Update(int* next, FrameInfo* frame)
{
    // Reset first, so that *next reports only what is requested during this update, including by
    // the scene objects updated below.
    m_nextModeRequest = -1;
    CBaseMode::Update(next, frame);
    const bool space = frame->keys != nullptr && (frame->keys[kKeySpace] & 0x80) != 0;
    // The key is tested as held, not as newly pressed, so the effect starts over on every update
    // until SPACE is released.
    if (space || m_reloadRequest != 0) {
        if (CParticleSystem* shown = m_shown.Get())
            shown->Kill(0);
        m_shown.Reset();
        m_reloadRequest = 0;
        // Deletes the old system now.
        UpdateSceneObjects(frame, 0);
        ShowSystem(true);
    }
    UpdateSceneObjects(frame, 0);
    if (m_shown.GetLiving() == nullptr)
        m_shown.Reset();
    *next = m_nextModeRequest;
}

bool CEditorParticleMode::RequestExit()
{
    GetApplication()->EndLoop();
    return true;
}

void CEditorParticleMode::SetFileName(const std::string& name)
{
    // A name sent by hand may be mistyped: the effect on show stays until one can be read.
    std::string bytes;
    // The bytes are read only as a test and then dropped; ShowSystem reads the file again. A
    // failed read leaves m_fileName alone, so SPACE still reloads the last good name.
    if (!ReadParticleDataFile(name, bytes)) {
        Log("Particle preview: cannot read \"%s\"; the shown effect stays", name.c_str());
        return;
    }
    m_fileName = name;
    m_reloadRequest = 1;
}

CParticleSystem* CEditorParticleMode::ShownSystem() const
{
    return m_shown.GetLiving();
}

void CEditorParticleMode::ShowSystem(bool restart)
{
    GetParticleManager();  // makes type 19 known to the factory
    auto* system = dynamic_cast<CParticleSystem*>(m_objectManager->CreateObject(kSystemLayer, kTypeParticleSystem));
    if (system == nullptr)
        return;
    // Read directly, not through the cache, so that every load shows the file as it is now.
    system->LoadFromFile(400.0f, 300.0f, m_fileName);
    if (restart)
        system->Restart(1);
    m_shown = MakeHandle(system);
}
