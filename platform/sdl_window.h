#pragma once

#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/gl_render_device.h"
#include "platform/window.h"

struct SDL_Window;
struct SDL_SysWMmsg;

// The game window over SDL2 with an OpenGL context (3.3 core, else OpenGL ES 3). CreateGameWindow
// makes one of these.
class SdlWindow final : public IWindow, public IGlSurface {
public:
    static std::unique_ptr<SdlWindow> Create(const WindowOptions& options, std::string* error);
    ~SdlWindow() override;

    GlRenderDevice& GlDevice() { return *m_device; }
    SDL_Window* Handle() const { return m_window; }

    // IWindow
    IRenderDevice& Device() override { return *m_device; }
    bool PollEvent(WindowEvent& event) override;
    bool HasFocus() const override { return m_focus; }
    void SetTitle(const std::string& utf8) override;
    void Raise() override;
    bool SetFullscreen(bool fullscreen) override;
    bool IsFullscreen() const override { return m_fullscreen; }
    void SetPosition(int x, int y) override;

    // IGlSurface
    void SwapBuffers() override;
    // As the window system has it (the X window, the EGL surface), not as SDL asked for it.
    void DrawableSize(int& width, int& height) const override;
    // The window in the units of mouse positions, as the window system has it.
    void WindowSize(int& width, int& height) const;

    // The frame rate the window holds the loop to itself; 0 while vsync does (or none was asked).
    int PacedFramesPerSecond() const;

    // A point of the window (window coordinates) in drawing-area pixels, clamped to 800 x 600.
    void MapToDrawingArea(int windowX, int windowY, int& x, int& y) const;

private:
    SdlWindow() = default;
    bool Translate(const union SDL_Event& in, WindowEvent& out);
    // Keeps the X window's size as the server reports it.
    void NoteSystemEvent(const SDL_SysWMmsg& message);
    // The desktop's refresh rate on the window's display; 60 when it is not known.
    int RefreshRate() const;

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    std::unique_ptr<GlRenderDevice> m_device;
    std::unique_ptr<CFramePacer> m_pacer;
    // glFinish, where a swap does not wait for the frame by itself.
    void (*m_finishFrame)() = nullptr;
    // The X window's size, from the server (false: no X window, ask SDL or EGL).
    bool m_x11Size = false;
    int m_x11Width = 0;
    int m_x11Height = 0;
    bool m_videoStarted = false;
    bool m_focus = true;
    bool m_fullscreen = false;
    // The key pressed last, until its text has come or it is released.
    uint8_t m_typingKey = 0;
};
