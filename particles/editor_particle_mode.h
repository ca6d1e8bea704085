#pragma once

#include <string>

#include "app/base_mode.h"
#include "engine/object_handle.h"

class CParticleSystem;

// The particle preview (mode 3): one description over a full-screen backdrop, loaded again while
// SPACE is held or when another program sends a file name (through the single-instance
// channel), so that a description can be watched while it is being edited. Names are read by
// the data file's rules, so "NativeFileSystem\..." shows a loose file being edited on disk.
class CEditorParticleMode : public CBaseMode {
public:
    static constexpr int kIndex = kModeParticlePreview;
    static constexpr int kSystemLayer = 12;
    static constexpr int kBackdropLayer = 3;
    static constexpr const char* kDefaultFile = "edit.prs";
    static constexpr const char* kBackdrop = "temp.jpg";

    CEditorParticleMode(CObjectManager* objectManager, IRenderDevice* device);
    ~CEditorParticleMode() override;

    // Shows "edit.prs", whatever name was received before.
    bool Enter() override;
    void Update(int* next, FrameInfo* frame) override;
    // A tool with nothing to keep: closing its window ends it at once.
    bool RequestExit() override;

    // A description file name sent by another program; loaded by the next update.
    void SetFileName(const std::string& name);
    const std::string& FileName() const { return m_fileName; }
    // The system on screen; null once it has removed itself.
    CParticleSystem* ShownSystem() const;

private:
    void ShowSystem(bool restart);

    std::string m_fileName;
    // Checked: the system removes itself when its effect is over.
    ObjectHandle<CParticleSystem> m_shown;
    int m_reloadRequest = 0;
};
