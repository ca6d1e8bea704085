#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/render_device.h"

// The game window: one 800 x 600 drawing area, windowed or desktop full screen (the picture is
// scaled and letterboxed; the desktop's video mode is never changed). Owns the OpenGL device.

struct WindowEvent {
    enum class Type {
        None,
        Close,        // the close button or the window manager asks us to quit
        MouseMove,    // x, y in 800 x 600 drawing-area pixels
        MouseLeave,
        MouseButton,  // button 1 left, 2 right, 3 middle; down
        Key,          // keyCode (key-code table of platform/key_codes.h), down
        Text,         // text: UTF-8 of a typed character; keyCode: the key whose press typed
                      // it (0 for repeats and text of no one key)
        FocusGained,
        FocusLost,
    };
    Type type = Type::None;
    int x = 0;
    int y = 0;
    int button = 0;
    bool down = false;
    uint8_t keyCode = 0;
    std::string text;
};

class IWindow {
public:
    virtual ~IWindow() = default;

    virtual IRenderDevice& Device() = 0;
    // Takes one pending event; false when none is waiting.
    virtual bool PollEvent(WindowEvent& event) = 0;
    virtual bool HasFocus() const = 0;
    virtual void SetTitle(const std::string& utf8) = 0;
    virtual void Raise() = 0;
    // Switching reports the device NotReset until Reset succeeds.
    virtual bool SetFullscreen(bool fullscreen) = 0;
    virtual bool IsFullscreen() const = 0;
    // Windowed placement of the window's top-left corner on the desktop.
    virtual void SetPosition(int x, int y) = 0;
};

struct WindowOptions {
    std::string titleUtf8;
    int x = 10;
    int y = 10;
    bool fullscreen = false;
    bool vsync = true;
};

// Null with a reason in error when no display or no OpenGL context can be had.
std::unique_ptr<IWindow> CreateGameWindow(const WindowOptions& options, std::string* error);
