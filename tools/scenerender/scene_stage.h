#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/base_mode.h"
#include "app/frame_info.h"
#include "engine/object_manager.h"

class IRenderDevice;

// A scene built as the game builds it, on a drawing device, with its own clock: for the scene
// renderer, the reference pictures and the scene benchmark. The data file must be open.
class SceneStage {
public:
    // seed: the game's random generator, so that swarms start the same every time.
    SceneStage(IRenderDevice* device, uint32_t seed);
    ~SceneStage();
    SceneStage(const SceneStage&) = delete;
    SceneStage& operator=(const SceneStage&) = delete;

    // "Fon_07" (a level background: picture, masked copy, shadow and "Levels\<name>.lef"),
    // "mainmenu" or "map" (the modes' scene files alone). False for an unknown name.
    bool Build(const std::string& name);
    // Game seconds in steps of 1/60.
    void Run(float seconds);
    void Step(float dt);
    // The map scrolls: the view offset of its scrolling layers.
    void SetView(float x, float y);
    // Draws one frame and reads it back (800 x 600 ARGB); false when the device cannot.
    bool Capture(std::vector<uint32_t>& argb);
    void Draw();

    CObjectManager& Scene() { return m_scene; }

private:
    IRenderDevice* m_device;
    CObjectManager m_scene;
    CBaseMode m_mode;
    FrameInfo m_frame;
};

// A level background's name from a number 1..36 or the name itself; "" when neither.
std::string SceneName(const std::string& nameOrNumber);
