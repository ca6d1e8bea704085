#pragma once

// A scene on the recording device for the scene-file and decoration tests: pictures, particle
// descriptions and data files served from memory, a mode whose scene is the fixture's own.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/base_mode.h"
#include "app/frame_info.h"
#include "engine/object_manager.h"
#include "platform/recording_render_device.h"

namespace scene_test {

// A picture as an uncompressed 32-bit TGA (top row first).
std::vector<uint8_t> Tga(int width, int height, const std::vector<uint32_t>& argb);
std::vector<uint8_t> SolidTga(int width, int height, uint32_t argb);

// An endless particle description (one point emitter).
std::string EndlessEffect();

class SceneTest : public ::testing::Test {
protected:
    static RecordingRenderDevice& Device();

    void SetUp() override;
    void TearDown() override;

    // The data file of the test: slash paths ("Levels/a.ase") to contents.
    void UseData(const std::map<std::string, std::string>& files);
    void LoadLef(const std::string& xml);
    // One frame of dt game seconds: smooth values, then the scene.
    void Step(float dt);
    // Every filed object of a type, in layer order.
    std::vector<CGameObject*> ObjectsOfType(int type) const;
    // The draws of one frame of the whole scene.
    std::vector<RecordedDraw> DrawScene();

    std::map<std::string, std::vector<uint8_t>> pictures;  // by the texture manager's name
    std::map<std::string, std::string> effects;            // particle descriptions by name
    CObjectManager scene{std::string_view("")};
    CBaseMode mode{&scene, &Device()};
    FrameInfo frame;
    bool dataOpen = false;
};

}  // namespace scene_test
