#pragma once

#include "app/base_mode.h"

// The main menu.
class CMenuMode : public CBaseMode {
public:
    static constexpr int kIndex = kModeMenu;

    CMenuMode(CObjectManager* objectManager, IRenderDevice* device);

    void Update(int* next, FrameInfo* frame) override;
};
