#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "engine/object_manager.h"
#include "engine/texture_manager.h"
#include "particles/particle_manager.h"
#include "platform/recording_render_device.h"

// A fixture whose scene draws on the recording device: textures load through it and particle
// systems are made in the scene. Everything is given back after each test.
class RecordingSceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        device.SetCallLogging(false);
        GetTextureManager()->SetDevice(&device);
        GetParticleManager()->SetOwner(&scene);
    }
    void TearDown() override
    {
        scene.DeleteAllObjects();
        GetParticleManager()->SetOwner(nullptr);
        GetTextureManager()->ReleaseAll();
    }

    RecordingRenderDevice device;
    CObjectManager scene{std::string_view{}};
};
