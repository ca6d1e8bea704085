#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/application.h"
#include "particles/editor_particle_mode.h"
#include "particles/particle_manager.h"
#include "particles/particle_system.h"
#include "profile/profile_manager.h"
#include "platform/gl_render_device.h"
#include "platform/instance_channel.h"
#include "platform/key_codes.h"
#include "tests/support/harness.h"
#include "tests/support/test_env.h"

extern char** environ;

namespace {

// A red burst that fills the middle of the screen.
const char* kRedBurst =
    "<fx><Parameter texture=\"Particles\\glow.tga\" render=\"BLEND\"/><Emiters>"
    "<e type=\"FILLCIRCLE\" radius=\"120\" particlePerSecond=\"400\" duaration=\"10\">"
    "<PEP mask=\"1\"><size x=\"64\" y=\"64\"/><lifetime min=\"50\" max=\"50\"/>"
    "<begincolor><min r=\"1\" a=\"1\"/><max r=\"1\" a=\"1\"/></begincolor>"
    "<middlecolor><min r=\"1\" a=\"1\"/><max r=\"1\" a=\"1\"/></middlecolor>"
    "<endcolor><min r=\"1\" a=\"1\"/><max r=\"1\" a=\"1\"/></endcolor>"
    "</PEP></e></Emiters></fx>";

int RunProgram(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Pixels whose red clearly outweighs green and blue, in the centre of the screen.
int RedPixels(const std::vector<uint32_t>& argb)
{
    int n = 0;
    for (int y = 200; y < 400; ++y)
        for (int x = 300; x < 500; ++x) {
            const uint32_t p = argb[static_cast<size_t>(y) * 800 + x];
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            n += (r > 150 && r > 2 * g && r > 2 * b) ? 1 : 0;
        }
    return n;
}

int BrightPixels(const std::vector<uint32_t>& argb)
{
    int n = 0;
    for (uint32_t p : argb)
        n += (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) > 600 ? 1 : 0;
    return n;
}

// Screenshots for a look by eye: ORMEL_PARTICLE_SHOTS=<folder>.
void SaveShot(GameHarness& h, const char* name)
{
    if (const char* folder = std::getenv("ORMEL_PARTICLE_SHOTS"))
        h.Screenshot(std::string(folder) + "/" + name);
}

TEST(PreviewMode, ShowsEditPrsAndLoadsANameSentByAnotherProcess)
{
    const std::string sender = std::string(ORMEL_GAME_DIR) + "/prs-send";
    if (access(sender.c_str(), X_OK) != 0)
        GTEST_SKIP() << "prs-send is not built";

    // The game's single-instance channel; the harness's shell does not listen itself, so the test
    // passes what arrives on to the application as the shell would.
    CInstanceChannel channel;
    std::string error;
    const std::string path = CInstanceChannel::SocketPath(kGameChannelName, &error);
    ASSERT_FALSE(path.empty()) << error;
    ASSERT_EQ(channel.ClaimPath(path, &error), CInstanceChannel::Claim::First) << error;

    GameHarness h;
    ASSERT_TRUE(h.Start({"--windowed", "--mode", "3"})) << h.Error();
    ASSERT_TRUE(h.RunUntil([](GameHarness& g) { return g.ModeIndex() == 3; }, 120));
    h.RunFrames(40);
    auto* preview = dynamic_cast<CEditorParticleMode*>(h.App().CurrentMode());
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(preview->ShownSystem(), nullptr);
    EXPECT_EQ(preview->ShownSystem()->Name(), "edit.prs");
    EXPECT_GT(preview->ShownSystem()->Simulation().LiveCount(), 20);

    std::vector<uint32_t> pixels;
    ASSERT_TRUE(h.ReadPixels(pixels));
    EXPECT_GT(BrightPixels(pixels), 30);  // the stars of the fountain
    EXPECT_EQ(RedPixels(pixels), 0);
    SaveShot(h, "preview-edit.png");

    // A loose description in the working folder (the test's own scratch folder for the while),
    // sent by name from a second process, which waits for the game to confirm it.
    struct WorkingFolder {
        std::string previous = std::filesystem::current_path().string();
        explicit WorkingFolder(const std::string& folder) { std::filesystem::current_path(folder); }
        ~WorkingFolder() { std::filesystem::current_path(previous); }
    } workingFolder(ormel_test::MakeTempDir("preview"));
    const std::string file = "sent.prs";
    { std::ofstream(file) << kRedBurst; }
    const std::string name = "NativeFileSystem\\" + file;
    std::atomic<int> status{-1};
    std::thread senderRun([&] { status = RunProgram({sender, name}); });
    std::vector<InstanceMessage> received;
    for (int i = 0; i < 300 && (received.empty() || status < 0); ++i) {
        channel.Poll(received);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    senderRun.join();
    EXPECT_EQ(status, 0);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].kind, InstanceMessage::kCopyData);
    h.App().OnCopyData(received[0].payload);
    h.RunFrames(30);

    ASSERT_NE(preview->ShownSystem(), nullptr);
    EXPECT_EQ(preview->ShownSystem()->Name(), name);
    ASSERT_TRUE(h.ReadPixels(pixels));
    EXPECT_GT(RedPixels(pixels), 5000);
    SaveShot(h, "preview-sent.png");

    // Two names before one update: the last is loaded, once.
    const int parses = GetParticleManager()->ParseCount();
    h.App().OnCopyData("Particles\\Sparks.prs");
    h.App().OnCopyData("Particles\\Glow.prs");
    h.RunFrames(1);
    EXPECT_EQ(GetParticleManager()->ParseCount(), parses + 1);
    ASSERT_NE(preview->ShownSystem(), nullptr);
    EXPECT_EQ(preview->ShownSystem()->Name(), "Particles\\Glow.prs");
    h.App().OnCopyData(name);
    h.RunFrames(1);

    // Held SPACE reloads the current name from the start in every frame.
    h.KeyDown(kKeySpace);
    h.RunFrames(2);
    ASSERT_NE(preview->ShownSystem(), nullptr);
    EXPECT_EQ(preview->ShownSystem()->Simulation().LiveCount(), 0);  // made again in this frame
    EXPECT_EQ(preview->ShownSystem()->Name(), name);
    h.KeyUp(kKeySpace);
    h.RunFrames(3);
    ASSERT_NE(preview->ShownSystem(), nullptr);
    EXPECT_GT(preview->ShownSystem()->Simulation().LiveCount(), 0);
}

// The OpenGL device of the real game: after a loss and after each switch between windowed and
// full screen the same effect is on screen again, simulated on rather than loaded anew.
TEST(PreviewMode, TheEffectDrawsAgainAfterADeviceLossAndAFullScreenSwitch)
{
    GameHarness h;
    ASSERT_TRUE(h.Start({"--windowed", "--mode", "3"})) << h.Error();
    ASSERT_TRUE(h.RunUntil([](GameHarness& g) { return g.ModeIndex() == 3; }, 120));
    h.RunFrames(40);
    auto* preview = dynamic_cast<CEditorParticleMode*>(h.App().CurrentMode());
    auto* gl = dynamic_cast<GlRenderDevice*>(&h.Device());
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(gl, nullptr);
    CParticleSystem* shown = preview->ShownSystem();
    ASSERT_NE(shown, nullptr);
    std::vector<uint32_t> before;
    ASSERT_TRUE(h.ReadPixels(before));
    ASSERT_GT(BrightPixels(before), 30);
    // Drawn anew (a picture left from before would not have moved on) and still the effect.
    auto expectDrawnAgain = [&](const char* after) {
        std::vector<uint32_t> pixels;
        ASSERT_TRUE(h.ReadPixels(pixels));
        EXPECT_EQ(gl->TestCooperativeLevel(), DeviceStatus::Ok) << after;
        EXPECT_NE(pixels, before) << after;
        EXPECT_GT(BrightPixels(pixels), 30) << after;
        EXPECT_EQ(preview->ShownSystem(), shown) << after;
        before = pixels;
    };

    gl->SimulateLoss();
    h.RunFrames(3);
    EXPECT_EQ(h.App().DeviceLost(), 1);
    gl->SimulateRestore();
    h.RunFrames(2);
    EXPECT_EQ(h.App().DeviceLost(), 0);
    expectDrawnAgain("the loss");

    // The player's setting drives the display mode once it differs from the one at start-up.
    const int saved = GetPlayerInfo()->fullScreen;
    for (int fullScreen : {0, 1, 0}) {
        GetPlayerInfo()->fullScreen = fullScreen;
        h.RunFrames(2);
        EXPECT_EQ(h.App().DisplayMode(), fullScreen);
        expectDrawnAgain(fullScreen ? "the switch to full screen" : "the switch to a window");
    }
    GetPlayerInfo()->fullScreen = saved;
}

}  // namespace
