#include "particles/editor_particle_mode.h"

CEditorParticleMode::CEditorParticleMode(CObjectManager* objectManager, IRenderDevice* device)
    : CBaseMode(objectManager, device)
{
}

void CEditorParticleMode::Update(int* next, FrameInfo* frame)
{
    UpdateWithScene(next, frame, 0);
}

void CEditorParticleMode::SetFileName(const std::string& name)
{
    m_fileName = name;
    m_reloadRequest = 1;
}
