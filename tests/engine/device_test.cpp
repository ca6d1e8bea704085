/*
 * These tests drive CDevice against a recording window and render device and read back what it
 * did: scenes opened, presents, clears, resets and render states. Input enters through the On...
 * event methods and comes out through key state, key characters, the mouse signal or the next
 * clear colour. Init already leaves a scene open, so most frames here run EndFrame first and
 * BeginFrame after it. Reset tests follow the device status through Ok, Lost and NotReset, because
 * EndFrame is where a pending reset is retried.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/device.h"
#include "platform/key_codes.h"
#include "platform/recording_render_device.h"

namespace {

class DeviceTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes the framework skip the test body, so the tests can take an
    // initialised device for granted.
    void SetUp() override { ASSERT_TRUE(device.Init(&window, 0)); }

    RecordingRenderDevice& recorder() { return window.recorder(); }

    RecordingWindow window;
    CDevice device;
};

TEST_F(DeviceTest, InitLeavesAnOpenSceneThatTheFirstEndFrameCloses)
{
    // Init has presented once by itself, which is why the single EndFrame below brings the count
    // to 2 and not 1.
    EXPECT_EQ(recorder().presentCount(), 1);
    EXPECT_EQ(recorder().lastClearColour(), 0x00000000u);
    EXPECT_TRUE(recorder().inScene());
    EXPECT_EQ(recorder().GetRenderState(RenderState::Lighting), 0u);
    device.EndFrame();
    EXPECT_FALSE(recorder().inScene());
    EXPECT_EQ(recorder().presentCount(), 2);
}

TEST_F(DeviceTest, ClearColourFollowsTheArrowKeys)
{
    struct Case {
        bool left, right;
        uint32_t colour;
    };
    // Left fills the lowest byte and right the next one, independently of each other, so both keys
    // together give 0x0000FFFF.
    const Case cases[] = {
        {false, false, 0x00000000}, {true, false, 0x000000FF}, {false, true, 0x0000FF00}, {true, true, 0x0000FFFF}};
    for (const Case& c : cases) {
        device.OnKey(kKeyLeft, c.left);
        device.OnKey(kKeyRight, c.right);
        // The clear happens in BeginFrame, so the open scene has to be ended first. The colour
        // checked is then the one made after this case's key events.
        device.EndFrame();
        ASSERT_TRUE(device.BeginFrame());
        EXPECT_EQ(recorder().lastClearColour(), c.colour) << c.left << c.right;
    }
    // Without the keyboard (focus lost) the clear is black.
    device.OnKey(kKeyLeft, true);
    // Left was pressed just above, so a device that still used the keys would clear to 0x000000FF.
    device.Activate(0);
    window.SetFocus(false);
    device.EndFrame();
    device.BeginFrame();
    EXPECT_EQ(recorder().lastClearColour(), 0x00000000u);
}

TEST_F(DeviceTest, KeyStateFollowsKeyEvents)
{
    device.OnKey(kKeySpace, true);
    device.OnKey(kKeyA, true);
    device.OnKey(kKeyA, false);
    EXPECT_TRUE(device.ReadKeyboard());
    EXPECT_EQ(device.GetKeyState()[kKeySpace], 0x80);
    EXPECT_EQ(device.GetKeyState()[kKeyA], 0);
    EXPECT_EQ(device.GetKeyState()[kKeyEscape], 0);
    // No release event is sent for the space bar. Deactivation alone has to clear it, or the key
    // would stay down when its release goes to another window.
    device.Activate(0);
    EXPECT_EQ(device.GetKeyState()[kKeySpace], 0) << "keys are let go with the focus";
}

TEST_F(DeviceTest, AHeldKeyKeepsTheWindows1252CharacterOfItsText)
{
    struct Case {
        const char* text;
        char expected;
    };
    // The texts are UTF-8. C3 A4 is U+00E4, which is byte E4 in Windows-1252, and E2 82 AC is the
    // euro sign, byte 80. E6 97 A5 has no place in that code page and gives 0, not a question
    // mark, so a typed "?" stays distinct. Of "xy" only the first character is kept.
    const Case cases[] = {{"a", 'a'}, {"A", 'A'}, {"\xC3\xA4", '\xE4'}, {"\xE2\x82\xAC", '\x80'},
                          {"?", '?'}, {"\xE6\x97\xA5", 0}, {"xy", 'x'}};
    for (const Case& c : cases) {
        // The press has to come before the text, since text for a key that is not held is ignored.
        // The release at the end of the loop clears the character, so no case sees the previous
        // one's.
        device.OnKey(kKeyA, true);
        device.OnKeyText(kKeyA, c.text);
        EXPECT_EQ(device.GetKeyChars()[kKeyA], c.expected) << c.text;
        device.OnKey(kKeyA, false);
        EXPECT_EQ(device.GetKeyChars()[kKeyA], 0);
    }
    device.OnKeyText(kKeyB, "b");
    EXPECT_EQ(device.GetKeyChars()[kKeyB], 0) << "a key that is not held types nothing";
    device.OnKey(kKeyB, true);
    device.OnKeyText(kKeyB, "b");
    device.ReleaseAllKeys();
    EXPECT_EQ(device.GetKeyChars()[kKeyB], 0);
}

// Frames run in order; in each, the listed right-button events arrive before GetMouseState.
TEST_F(DeviceTest, RightButtonBatchesGiveOnePressSignal)
{
    struct Case {
        const char* name;
        std::vector<std::vector<bool>> eventsPerFrame;
        std::vector<int> expected;
    };
    // The signal comes one GetMouseState call after the batch holding the press. For {true}, {},
    // {}, {} the first call returns 0, the second 1, and the rest 0 although the button is still
    // down. In the shared batch {false, true, false} of the third frame, the new press shows up in
    // the fourth.
    const Case cases[] = {
        {"one press", {{true}, {}, {}, {}}, {0, 1, 0, 0}},
        {"press and release in a batch", {{true, false}, {}, {}, {}}, {0, 1, 0, 0}},
        {"held button", {{true}, {}, {}, {}, {}, {}}, {0, 1, 0, 0, 0, 0}},
        {"second click shares a batch with the first release",
         {{true}, {}, {false, true, false}, {}, {}}, {0, 1, 0, 1, 0}},
        {"two clicks in quick succession", {{true, false}, {}, {true, false}, {}}, {0, 1, 0, 1}},
        {"release alone", {{false}, {}, {}}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Each case gets its own device, so presses buffered by one case cannot give a signal in
        // the next.
        CDevice fresh;
        RecordingWindow w;
        ASSERT_TRUE(fresh.Init(&w, 0));
        std::vector<int> got;
        for (const auto& events : c.eventsPerFrame) {
            for (bool down : events)
                fresh.OnMouseButton(2, down);
            // The state is read once in every frame, also in those without events, because the
            // delayed signal can fall into an empty frame.
            got.push_back(fresh.GetMouseState());
        }
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST_F(DeviceTest, OnlyTheRightButtonIsBuffered)
{
    device.OnMouseButton(1, true);
    device.OnMouseButton(3, true);
    // A buffered press would appear only on the second read, so a single zero would prove nothing.
    EXPECT_EQ(device.GetMouseState(), 0);
    EXPECT_EQ(device.GetMouseState(), 0);
}

TEST_F(DeviceTest, SetModeSwitchesTheWindowAndResets)
{
    // The count is taken as a baseline, so the check does not depend on how many resets came
    // before.
    const int resets = recorder().resetCount();
    ASSERT_TRUE(device.SetMode(1));
    EXPECT_TRUE(window.IsFullscreen());
    EXPECT_EQ(device.IsFullScreen(), 1);
    EXPECT_EQ(recorder().TestCooperativeLevel(), DeviceStatus::Ok);
    EXPECT_EQ(recorder().resetCount(), resets + 1);
    // Lighting has to be off after the reset just as it is after Init.
    EXPECT_EQ(recorder().GetRenderState(RenderState::Lighting), 0u);

    ASSERT_TRUE(device.SetMode(0));
    EXPECT_FALSE(window.IsFullscreen());
    EXPECT_EQ(window.x(), 100);
    EXPECT_EQ(window.y(), 100);
}

TEST_F(DeviceTest, ResetBlockedByBuffersIsRetriedAtEndFrame)
{
    // While this buffer exists the reset cannot succeed. The status therefore stays NotReset
    // through SetMode and the first EndFrame, and only the EndFrame after the release brings it
    // back to Ok.
    RenderVertexBuffer* buffer = recorder().CreateVertexBuffer(4);
    EXPECT_TRUE(device.SetMode(1)) << "a reset failing for another reason than loss reports true";
    EXPECT_EQ(recorder().TestCooperativeLevel(), DeviceStatus::NotReset);
    device.EndFrame();
    EXPECT_EQ(recorder().TestCooperativeLevel(), DeviceStatus::NotReset);
    recorder().ReleaseVertexBuffer(buffer);
    device.EndFrame();
    EXPECT_EQ(recorder().TestCooperativeLevel(), DeviceStatus::Ok);
}

TEST_F(DeviceTest, LostDeviceSkipsTheSceneAndResetsWhenBack)
{
    device.EndFrame();
    recorder().SimulateLoss();
    EXPECT_TRUE(device.SetMode(0)) << "lost: try again later";
    EXPECT_EQ(recorder().TestCooperativeLevel(), DeviceStatus::Lost);
    const int scenes = recorder().beginSceneCount();
    // BeginFrame returns true on a lost device without opening a scene, so true does not mean that
    // a scene is open.
    EXPECT_TRUE(device.BeginFrame());
    EXPECT_EQ(recorder().beginSceneCount(), scenes);

    recorder().SimulateRestore();
    device.EndFrame();  // sees NotReset and resets
    EXPECT_EQ(recorder().TestCooperativeLevel(), DeviceStatus::Ok);
    EXPECT_TRUE(device.BeginFrame());
    EXPECT_EQ(recorder().beginSceneCount(), scenes + 1);
}

TEST_F(DeviceTest, ActivateInFullScreenLeavesTheWindowAlone)
{
    ASSERT_TRUE(device.SetMode(1));
    const int raises = window.raiseCount();
    device.Activate(1);
    EXPECT_EQ(window.raiseCount(), raises);
}

TEST(DeviceWindowless, RunsOverARecordingDeviceAlone)
{
    RecordingRenderDevice recorder;
    CDevice device;
    ASSERT_TRUE(device.InitWindowless(&recorder));
    device.EndFrame();
    device.OnKey(kKeyRight, true);
    ASSERT_TRUE(device.BeginFrame());
    EXPECT_EQ(recorder.lastClearColour(), 0x0000FF00u);
    // With no window to switch, SetMode still succeeds and the device remembers the requested
    // mode.
    EXPECT_TRUE(device.SetMode(1));
    EXPECT_EQ(device.IsFullScreen(), 1);
}

TEST(DeviceUninitialised, BeginFrameFailsWithoutADevice)
{
    // Init is left out on purpose: these calls must report failure or zero and not reach for a
    // render device.
    CDevice device;
    EXPECT_FALSE(device.BeginFrame());
    EXPECT_FALSE(device.ReadKeyboard());
    EXPECT_EQ(device.GetMouseState(), 0);
}

}  // namespace
