#pragma once

#include "app/base_mode.h"

// The world map. Until its scene and signs exist it reads the level geometry and goes on to
// the level.
class CMapMode : public CBaseMode {
public:
    static constexpr int kIndex = kModeMap;

    CMapMode(CObjectManager* objectManager, IRenderDevice* device);

    void Update(int* next, FrameInfo* frame) override;
    bool Enter() override;
};
