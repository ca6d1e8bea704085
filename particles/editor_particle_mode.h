#pragma once

#include <string>

#include "app/base_mode.h"

// The particle preview: shows one particle description and reloads it on request.
class CEditorParticleMode : public CBaseMode {
public:
    static constexpr int kIndex = kModeParticlePreview;

    CEditorParticleMode(CObjectManager* objectManager, IRenderDevice* device);

    void Update(int* next, FrameInfo* frame) override;

    // A description file name sent by another program; loaded by the next update.
    void SetFileName(const std::string& name);
    const std::string& FileName() const { return m_fileName; }

private:
    std::string m_fileName;
    int m_reloadRequest = 0;
};
