#pragma once

#include "app/base_mode.h"

// The logo screens shown at start-up; it goes on to the main menu.
class CSplashMode : public CBaseMode {
public:
    static constexpr int kIndex = kModeSplash;

    CSplashMode(CObjectManager* objectManager, IRenderDevice* device);

    void Update(int* next, FrameInfo* frame) override;
};
