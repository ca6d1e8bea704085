/*
 * Supplies the fixture that particle tests run on: a scene whose drawing goes to a recording
 * device and whose descriptions and pictures come from memory. SetUp points the global texture and
 * particle managers at these sources, a test then fills the files map, creates systems and steps
 * them with Frame(), and afterwards reads the recorded draws.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/frame_info.h"
#include "engine/object_manager.h"
#include "engine/texture_manager.h"
#include "particles/particle_data_file.h"
#include "particles/particle_manager.h"
#include "particles/particle_system.h"
#include "platform/recording_render_device.h"
#include "tests/support/scene_helpers.h"

// A 32 x 32 white dot as an uncompressed 32-bit TGA.
inline std::vector<uint8_t> DotPicture()
{
    std::vector<uint8_t> tga(18, 0);
    tga[2] = 2;
    tga[12] = 32;
    tga[14] = 32;
    tga[16] = 32;
    // In a TGA header this byte holds 8 alpha bits and the flag for rows stored from the top.
    tga[17] = 0x28;
    for (int i = 0; i < 32 * 32; ++i)
        tga.insert(tga.end(), {255, 255, 255, 200});
    return tga;
}

// A scene on the recording device, descriptions served from memory, pictures "Graphics\dot*".
class ParticleScene : public ::testing::Test {
protected:
    static RecordingRenderDevice& Device()
    {
        // One device serves all tests of the process, so SetUp clears its records.
        static RecordingRenderDevice device;
        return device;
    }

    void SetUp() override
    {
        Device().SetCallLogging(false);
        GetTextureManager()->SetDevice(&Device());
        GetTextureManager()->SetFileReader([](const std::string& name, std::vector<uint8_t>& bytes) {
            if (name.rfind("Graphics\\dot", 0) != 0)
                return false;
            bytes = DotPicture();
            return true;
        });
        SetParticleFileReader([this](const std::string& name, std::string& bytes) {
            auto it = files.find(name);
            if (it == files.end())
                return false;
            bytes = it->second;
            return true;
        });
        GetParticleManager()->SetOwner(&scene);
        // Templates are cached by name; one left by an earlier test would hide this test's text
        // under the same name.
        GetParticleManager()->ClearTemplatesForTests();
        Device().ClearRecords();
    }

    void TearDown() override
    {
        // The pictures belong to this device: later tests in the process read the data file.
        ReleaseTestScene(scene, frame);
    }

    // One frame: scene update (1/32 game seconds, 0.15625 system seconds) and draw.
    void Frame()
    {
        frame.gameTime += 0.03125f;
        ++frame.frameCounter;
        scene.Update(&frame, 0);
        // Clearing between update and draw leaves just this frame's drawing in the records.
        Device().ClearRecords();
        scene.Draw();
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Frame();
    }

    // The pointers lead into the device's records, which the next Frame() clears, so fetch them
    // again after each step.
    std::vector<const RecordedDraw*> IndexedDraws() const
    {
        std::vector<const RecordedDraw*> out;
        for (const RecordedDraw& d : Device().draws())
            if (d.source == RecordedDraw::Source::Indexed)
                out.push_back(&d);
        return out;
    }

    std::map<std::string, std::string> files;
    CObjectManager scene{std::string_view{}};
    FrameInfo frame;
};
