#pragma once

#include "app/base_mode.h"

// Level play.
class CLevelMode : public CBaseMode {
public:
    static constexpr int kIndex = kModeLevel;

    CLevelMode(CObjectManager* objectManager, IRenderDevice* device);

    void Update(int* next, FrameInfo* frame) override;

    // While set, losing the window's focus does not pause the level.
    int ModalFlag() const { return m_modalFlag; }
    void SetModalFlag(int flag) { m_modalFlag = flag; }

private:
    int m_modalFlag = 0;
};
