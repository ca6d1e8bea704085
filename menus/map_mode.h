#pragma once

#include "app/base_mode.h"

// The world map.
class CMapMode : public CBaseMode {
public:
    static constexpr int kIndex = kModeMap;

    CMapMode(CObjectManager* objectManager, IRenderDevice* device);

    void Update(int* next, FrameInfo* frame) override;
};
