/*
 * Lets a test drive the application turn by turn without a real window. The test queues events on
 * the fake window, calls Turns to run the shell, and reads from the probe mode what its updates
 * were given. The probe's lists grow by one element per update, so equal indexes in them belong to
 * the same update. The probe is handed over to the application, and the fixture keeps only a plain
 * pointer to it, good for as long as the application holds the mode.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/application.h"
#include "app/base_mode.h"
#include "app/shell.h"
#include "engine/smooth_value.h"
#include "platform/clock.h"
#include "platform/recording_render_device.h"
#include "platform/window.h"

// The recording window with shorthands for the events a test queues.
class FakeWindow : public RecordingWindow {
public:
    static WindowEvent Event(WindowEvent::Type type)
    {
        WindowEvent e;
        e.type = type;
        return e;
    }
    void Push(WindowEvent::Type type) { PushEvent(Event(type)); }
    void Move(int x, int y)
    {
        WindowEvent e = Event(WindowEvent::Type::MouseMove);
        e.x = x;
        e.y = y;
        PushEvent(e);
    }
    void Button(int button, bool down)
    {
        WindowEvent e = Event(WindowEvent::Type::MouseButton);
        e.button = button;
        e.down = down;
        PushEvent(e);
    }
    void Key(uint8_t code, bool down)
    {
        WindowEvent e = Event(WindowEvent::Type::Key);
        e.keyCode = code;
        e.down = down;
        PushEvent(e);
    }
    void Text(uint8_t code, const std::string& utf8)
    {
        WindowEvent e = Event(WindowEvent::Type::Text);
        e.keyCode = code;
        e.text = utf8;
        PushEvent(e);
    }
};

// A mode that remembers what it saw and asks for what the test wants.
class ProbeMode : public CBaseMode {
public:
    explicit ProbeMode(CObjectManager* scene) : CBaseMode(scene, nullptr) {}

    void Update(int* next, FrameInfo* frame) override
    {
        UpdateWithScene(next, frame, 0);
        ++updates;
        clicks.push_back(frame->leftClick);
        rightButtons.push_back(frame->rightButton);
        // Only the high bit is kept, so a key that is down is recorded as 0x80, not 1. A frame
        // without a key table counts as 0.
        keysDown.push_back(frame->keys ? frame->keys[watchedKey] & 0x80 : 0);
        keyChars.push_back(frame->keyChars ? frame->keyChars[watchedKey] : 0);
        mouse.push_back({frame->mouseX, frame->mouseY});
        *next = request;
        // Cleared after use, so a request set by the test is passed on by one update only.
        request = -1;
    }
    bool Enter() override
    {
        // Counted before the base class runs, so an attempt that it refuses is counted too.
        ++enters;
        return CBaseMode::Enter();
    }
    bool Leave() override
    {
        ++leaves;
        return CBaseMode::Leave();
    }

    int updates = 0;
    int enters = 0;
    int leaves = 0;
    int request = -1;
    // Read during the update, so it must be set before the turns whose key states matter.
    uint8_t watchedKey = 0;
    std::vector<int> clicks;
    std::vector<int> rightButtons;
    std::vector<int> keysDown;
    std::vector<char> keyChars;
    std::vector<std::pair<int, int>> mouse;
};

// The application over a fake window and a fixed 20 ms clock, with a probe as the first mode.
class AppFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This state belongs to the class, not to the fixture, so it is reset before each test
        // builds its application.
        CBaseSmoothValue::ResetClock();
        app = std::make_unique<CApplication>(&clock);
        app->SetFullscreenOverride(0);
        auto mode = std::make_unique<ProbeMode>(app->GetObjectManager());
        // Taken before the move below, which leaves mode empty.
        probe = mode.get();
        app->InstallMode(kModeSplash, std::move(mode));
        // A failure ends SetUp here with shell still null; the test body is then not run.
        ASSERT_TRUE(app->Init(&window));
        shell = std::make_unique<CGameShell>(*app, window, nullptr);
    }

    void Turns(int n)
    {
        for (int i = 0; i < n; ++i)
            shell->Turn();
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // shell goes before the application and window it was given, and the application before its
    // clock.
    CFixedStepClock clock{0.02};
    FakeWindow window;
    std::unique_ptr<CApplication> app;
    std::unique_ptr<CGameShell> shell;
    ProbeMode* probe = nullptr;
};
