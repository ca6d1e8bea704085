/*
 * Gives scene tests shared checks for picture sizes, a way to start particle effects by name, and
 * a fixed-step run of the scene without the real game loop.
 */
#include "tests/support/recording_scene_test.h"

#include "app/frame_info.h"
#include "particles/particle_system.h"

void RecordingSceneTest::ExpectPictureSize(const std::string& name, uint32_t width, uint32_t height)
{
    SCOPED_TRACE(name);
    const TextureRecord* record = GetTextureManager()->GetTexture(name);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->imageWidth, width);
    EXPECT_EQ(record->imageHeight, height);
}

void RecordingSceneTest::StartEffects(const std::vector<std::string>& names, const EffectStart& start)
{
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        CParticleSystem* system = GetParticleManager()->CreateParticleSystem(name, start.layer, start.x, start.y);
        // A fatal failure returns from StartEffects at once, so the names after it are not
        // started.
        ASSERT_NE(system, nullptr);
        ASSERT_FALSE(system->Simulation().Emitters().empty());
        if (start.needsPicture) {
            ASSERT_NE(system->ParticleTexture(), nullptr);
        }
        if (start.endless)
            system->Restart(1);
    }
}

void RecordingSceneTest::RunScene(int seconds)
{
    FrameInfo frame;
    // Sixty steps to the second: 2 seconds make 120 updates. Each call starts with a new
    // FrameInfo, so gameTime does not carry over from an earlier call.
    for (int i = 0; i < seconds * 60; ++i) {
        frame.gameTime += 1.0f / 60.0f;
        scene.Update(&frame, 0);
    }
}
