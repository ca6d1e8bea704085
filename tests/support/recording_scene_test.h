#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

    // Fails unless the picture loads at this size.
    static void ExpectPictureSize(const std::string& name, uint32_t width, uint32_t height);

    // Where StartEffects puts its effects and what it asks of them.
    struct EffectStart {
        int layer = 13;
        float x = 400, y = 300;
        bool needsPicture = false;  // its particles' picture must load too
        bool endless = false;       // restarted to run for ever
    };
    // Starts each named effect in the scene; fails unless each loads with its emitters. Call it
    // in ASSERT_NO_FATAL_FAILURE.
    static void StartEffects(const std::vector<std::string>& names, const EffectStart& start);

    // The scene's updates over this much game time, sixty frames a second.
    void RunScene(int seconds);

    RecordingRenderDevice device;
    CObjectManager scene{std::string_view{}};
};
