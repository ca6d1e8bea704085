#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_info.h"
#include "platform/window.h"

class CApplication;
class CDrawedObject;
class CFixedStepClock;
class CGameShell;
class IRenderDevice;

// The whole game headless, for end-to-end tests: the real application and frame loop in an
// offscreen OpenGL window (llvmpipe), the dummy audio driver, a fixed 1/60 s clock, and mouse
// and keyboard events scripted by frame number.
//
//   GameHarness h;
//   ASSERT_TRUE(h.Start({"--windowed"})) << h.Error();
//   h.RunFrames(10);
//   h.Click(400, 300);
//   h.RunFrames(1);
//   h.Screenshot("x.png");
//
// Only one harness may run at a time in a process (one game window).
class GameHarness {
public:
    GameHarness();
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // Opens the window and starts the game as these command-line arguments say (--windowed,
    // --mode N, ...). False, with the reason in Error(), when it cannot.
    bool Start(const std::vector<std::string>& arguments = {"--windowed"});
    const std::string& Error() const { return m_error; }

    // Turns of the game loop: one frame each.
    void RunFrames(int count);
    // Runs until the condition holds after a frame; false when maxFrames ran without it.
    bool RunUntil(const std::function<bool(GameHarness&)>& condition, int maxFrames = 600);

    // The script: the event reaches the game in the turn that runs frame number `frame`
    // (FrameNumber() after that turn). Earlier frame numbers than the next are the next.
    void At(uint32_t frame, const WindowEvent& event);
    // Shorthands for the next frame.
    void MoveMouse(int x, int y);
    void Press(int button = 1);
    void Release(int button = 1);
    // Move, press and release, all in the next frame: that frame's mode update sees one click.
    void Click(int x, int y, int button = 1);
    void KeyDown(uint8_t keyCode);
    void KeyUp(uint8_t keyCode);
    void TypeText(const std::string& utf8);
    // Text as the press of that key types it (give the key-down first, in the same frame).
    void TypeText(uint8_t keyCode, const std::string& utf8);
    void CloseWindow();
    // The window's focus as the game sees it from the next frame on (it starts focused).
    void SetFocus(bool focused);

    const FrameInfo& Frame() const;
    uint32_t FrameNumber() const;
    int ModeIndex() const;
    bool LoopEnded() const;
    CApplication& App();
    CFixedStepClock& Clock();
    IRenderDevice& Device();

    // The picture of the last frame: drawn, not yet presented. 800 x 600 ARGB, top row first.
    bool ReadPixels(std::vector<uint32_t>& argb);
    // That picture as an opaque PNG (alpha 255 throughout).
    bool Screenshot(const std::string& pngPath);
    // The picture of one frame with the object hidden, then of the next with it shown.
    bool ReadPixelsWithout(CDrawedObject& object, std::vector<uint32_t>& below, std::vector<uint32_t>& shown);

private:
    class ScriptedWindow;

    std::unique_ptr<CFixedStepClock> m_clock;
    std::unique_ptr<ScriptedWindow> m_window;
    std::unique_ptr<CApplication> m_app;
    std::unique_ptr<CGameShell> m_shell;
    std::multimap<uint32_t, WindowEvent> m_script;
    std::string m_error;
};
