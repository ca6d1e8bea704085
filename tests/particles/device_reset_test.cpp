// Effects through the application's own device handling: a lost device and a switch to full
// screen release the particle buffers before the reset and make them again after it, and the
// running effects draw on from where they were.
#include <gtest/gtest.h>

#include <memory>

#include "app/application.h"
#include "app/base_mode.h"
#include "engine/object_handle.h"
#include "engine/smooth_value.h"
#include "engine/texture_manager.h"
#include "particles/particle_data_file.h"
#include "particles/particle_manager.h"
#include "particles/particle_system.h"
#include "platform/clock.h"
#include "platform/recording_render_device.h"
#include "profile/profile_manager.h"
#include "tests/particles/particle_scene.h"

namespace {

// Endless: it never finishes while the test runs.
const char* kFountain =
    "<fx><Parameter texture=\"dot\" render=\"ADD\"/><Emiters>"
    "<e type=\"POINT\" spread=\"360\" particlePerSecond=\"60\" duaration=\"10\">"
    "<PEP mask=\"1\"><size x=\"8\" y=\"8\"/><velocity min=\"5\" max=\"10\"/><lifetime min=\"100\" max=\"100\"/>"
    "<begincolor><min r=\"1\" a=\"1\"/><max r=\"1\" a=\"1\"/></begincolor></PEP></e></Emiters></fx>";

// A mode that only runs the scene.
class SceneOnlyMode : public CBaseMode {
public:
    explicit SceneOnlyMode(CObjectManager* scene) : CBaseMode(scene, nullptr) {}
    void Update(int* next, FrameInfo* frame) override { UpdateWithScene(next, frame, 0); }
};

// Runs a real CApplication on a recording window and a fixed-step clock, with the picture and the
// effect served from memory. The player info, the texture reader, the particle reader and the
// particle templates are global, so TearDown has to undo what SetUp changes.
class EffectsAcrossDeviceReset : public ::testing::Test {
protected:
    void SetUp() override
    {
        CBaseSmoothValue::ResetClock();
        // Saved before anything can fail: gtest runs TearDown even after a failed ASSERT in SetUp,
        // and the old value is restored there.
        m_savedFullScreen = GetPlayerInfo()->fullScreen;
        GetPlayerInfo()->fullScreen = 0;
        GetTextureManager()->SetFileReader([](const std::string& name, std::vector<uint8_t>& bytes) {
            if (name.rfind("Graphics\\dot", 0) != 0)
                return false;
            bytes = DotPicture();
            return true;
        });
        SetParticleFileReader([](const std::string& name, std::string& bytes) {
            if (name != "Particles\\fountain.prs")
                return false;
            bytes = kFountain;
            return true;
        });
        // Templates outlive a test, so one loaded earlier could be used in place of the text
        // served above.
        GetParticleManager()->ClearTemplatesForTests();
        app = std::make_unique<CApplication>(&clock);
        app->SetFullscreenOverride(0);
        app->InstallMode(kModeSplash, std::make_unique<SceneOnlyMode>(app->GetObjectManager()));
        ASSERT_TRUE(app->Init(&window));
        window.recorder().SetCallLogging(false);
    }

    void TearDown() override
    {
        // The application goes first, while the window and clock it points to still exist. The
        // handles in effects remain and merely expire.
        app.reset();
        GetParticleManager()->ClearTemplatesForTests();
        SetParticleFileReader({});
        GetTextureManager()->SetFileReader({});
        GetPlayerInfo()->fullScreen = m_savedFullScreen;
    }

    // Frames of the game; the records hold the draws of the last one.
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            // Without this the draws would add up: four frames of two effects would count 8
            // instead of 2.
            window.recorder().ClearRecords();
            app->Frame();
        }
    }

    // A running effect makes one indexed draw per frame, so this is the number of effects drawn.
    int IndexedDraws()
    {
        int n = 0;
        for (const RecordedDraw& d : window.recorder().draws())
            n += d.source == RecordedDraw::Source::Indexed ? 1 : 0;
        return n;
    }

    // Two running effects, drawn.
    void StartEffects()
    {
        for (float x : {200.0f, 600.0f})
            effects.push_back(MakeHandle(GetParticleManager()->CreateParticleSystem("Particles\\fountain.prs", 12, x, 300.0f)));
        // At 60 particles per second a step of 0.02 yields 1.2 particles, so a few frames make
        // sure there is something to draw.
        Frames(4);
        ASSERT_EQ(IndexedDraws(), 2);
        ASSERT_EQ(window.recorder().liveVertexBufferCount(), 2);
    }

    int LiveParticles(size_t i) { return effects[i]->Simulation().LiveCount(); }

    CFixedStepClock clock{0.02};
    RecordingWindow window;
    std::unique_ptr<CApplication> app;
    std::vector<ObjectHandle<CParticleSystem>> effects;
    int m_savedFullScreen = 1;
};

TEST_F(EffectsAcrossDeviceReset, LostDeviceFramesDrawNothingTheResetBringsEveryEffectBack)
{
    StartEffects();
    // The particles live for 100, far longer than the test runs, so the count can only grow. A
    // system made again would start from nothing and fall below this number.
    const int before = LiveParticles(0);
    const int resets = window.recorder().resetCount();

    window.recorder().SimulateLoss();
    Frames(3);
    EXPECT_EQ(IndexedDraws(), 0);
    EXPECT_EQ(app->DeviceLost(), 1);

    window.recorder().SimulateRestore();
    Frames(1);
    EXPECT_EQ(app->DeviceLost(), 0);
    // Counted from before the loss, so a reset during the three lost frames would show up here
    // too.
    EXPECT_EQ(window.recorder().resetCount(), resets + 1);
    EXPECT_EQ(window.recorder().TestCooperativeLevel(), DeviceStatus::Ok);
    EXPECT_EQ(window.recorder().liveVertexBufferCount(), 2);
    EXPECT_EQ(window.recorder().liveIndexBufferCount(), 1);  // shared
    // The same systems, simulated on, not made again.
    ASSERT_FALSE(effects[0].Expired());
    ASSERT_FALSE(effects[1].Expired());
    // The frame that resets need not emit a particle, so an equal count is accepted; after one
    // more frame it must be higher.
    EXPECT_GE(LiveParticles(0), before);
    Frames(1);
    EXPECT_EQ(IndexedDraws(), 2);
    EXPECT_GT(LiveParticles(0), before);
}

TEST_F(EffectsAcrossDeviceReset, SwitchToFullScreenAndBackKeepsTheEffectsDrawing)
{
    StartEffects();
    const int resets = window.recorder().resetCount();
    for (int fullScreen : {1, 0}) {
        // Only the setting is changed; the application notices it during Frame and does the switch
        // itself.
        GetPlayerInfo()->fullScreen = fullScreen;
        Frames(2);
        EXPECT_EQ(app->DisplayMode(), fullScreen);
        EXPECT_EQ(window.IsFullscreen(), fullScreen == 1);
        EXPECT_EQ(IndexedDraws(), 2) << "full screen " << fullScreen;
        EXPECT_EQ(window.recorder().liveVertexBufferCount(), 2);
    }
    // One reset per switch: the second frame after each change must not reset again.
    EXPECT_EQ(window.recorder().resetCount(), resets + 2);
    // An effect started after the switches draws too.
    effects.push_back(MakeHandle(GetParticleManager()->CreateParticleSystem("Particles\\fountain.prs", 12, 400.0f, 300.0f)));
    Frames(3);
    EXPECT_EQ(IndexedDraws(), 3);
}

}  // namespace
