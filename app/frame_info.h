#pragma once

#include <cstdint>

#include "engine/object_handle.h"

class CTraveler;

// What every mode and object update gets each frame: time and input, and what the level mode
// publishes about its launcher.
struct FrameInfo {
    uint32_t frameCounter = 0;
    float gameTime = 0.0f;         // seconds; runs at 0.75 of real time
    int32_t mouseX = 0;            // 0..799
    int32_t mouseY = 0;            // 0..599
    int32_t leftButtonDown = 0;
    int32_t leftClick = 0;         // 1 in exactly one frame after a release
    int32_t rightButton = 0;       // 1 in a single frame after a press
    float launcherX = 0.0f;
    float launcherY = 0.0f;
    int32_t ballColour = 0;        // 0..6 or -1
    const uint8_t* keys = nullptr; // 256 bytes by key code, bit 7 = down
    // 256 Windows-1252 characters by key code: what each held key types under the layout and
    // modifiers of its press (0: nothing).
    const char* keyChars = nullptr;
    int32_t timeReset = 0;         // 1 in the first object update after a pause
    ObjectHandle<CTraveler> launcher;  // empty outside a level
    int32_t frozen = 0;
};
