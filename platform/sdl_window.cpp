#include "platform/sdl_window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cstring>

#include "platform/clock.h"
#include "platform/gl_context_record.h"
#include "platform/key_codes.h"

namespace {

struct ContextAttempt {
    int profile;
    int major;
    int minor;
    bool gles;
};

constexpr ContextAttempt kAttempts[] = {
    {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false},
    {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true},
};

// SDL numbers the buttons left 1, middle 2, right 3; the game left 1, right 2, middle 3.
int GameButton(uint8_t sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 3;
    default: return 0;
    }
}

// The sizes the window system itself has for the window, looked up in the libraries SDL has
// loaded already. SDL's own figures can be what it asked for rather than what it got: without a
// window manager an X server never applies a full-screen request, and an offscreen surface keeps
// the size it was made with.
bool X11WindowSize(SDL_Window* window, int& width, int& height)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    using GetGeometry = int (*)(Display*, ::Window, ::Window*, int*, int*, unsigned*, unsigned*, unsigned*, unsigned*);
    static void* library = SDL_LoadObject("libX11.so.6");
    static auto getGeometry = library ? reinterpret_cast<GetGeometry>(SDL_LoadFunction(library, "XGetGeometry")) : nullptr;
    ::Window root = 0;
    int x = 0, y = 0;
    unsigned w = 0, h = 0, border = 0, depth = 0;
    if (!getGeometry || !getGeometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &w, &h, &border, &depth) ||
        w == 0 || h == 0)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool EglSurfaceSize(int& width, int& height)
{
    using GetDisplay = void* (*)();
    using GetSurface = void* (*)(int);
    using Query = unsigned (*)(void*, void*, int, int*);
    constexpr int kDraw = 0x3059, kWidth = 0x3057, kHeight = 0x3056;
    static void* library = SDL_LoadObject("libEGL.so.1");
    static auto getDisplay = library ? reinterpret_cast<GetDisplay>(SDL_LoadFunction(library, "eglGetCurrentDisplay")) : nullptr;
    static auto getSurface = library ? reinterpret_cast<GetSurface>(SDL_LoadFunction(library, "eglGetCurrentSurface")) : nullptr;
    static auto query = library ? reinterpret_cast<Query>(SDL_LoadFunction(library, "eglQuerySurface")) : nullptr;
    if (!getDisplay || !getSurface || !query)
        return false;
    void* display = getDisplay();
    void* surface = display ? getSurface(kDraw) : nullptr;
    int w = 0, h = 0;
    if (!surface || !query(display, surface, kWidth, &w) || !query(display, surface, kHeight, &h) || w <= 0 || h <= 0)
        return false;
    width = w;
    height = h;
    return true;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Create(const WindowOptions& options, std::string* error)
{
    auto fail = [error](const std::string& reason) {
        if (error)
            *error = reason;
        return std::unique_ptr<SdlWindow>();
    };
    std::unique_ptr<SdlWindow> window(new SdlWindow);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(std::string("no display: ") + SDL_GetError());
    window->m_videoStarted = true;
    // The X server's own word on the window's size (see X11WindowSize), without a round trip
    // to it for every frame and every mouse event.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    // Without a display SDL falls back to a driver that shows nothing, and the game would run
    // unseen for ever: only a driver asked for by name may be one of those.
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const char* driver = SDL_GetCurrentVideoDriver();
    if ((!asked || !*asked) && driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
        return fail("no display (DISPLAY names no X server; SDL_VIDEODRIVER=offscreen runs without one)");

    std::string reason;
    for (const ContextAttempt& attempt : kAttempts) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, attempt.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, attempt.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, attempt.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
        if (options.fullscreen)
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window->m_window = SDL_CreateWindow(options.titleUtf8.c_str(), options.x, options.y, IRenderDevice::kWidth,
                                            IRenderDevice::kHeight, flags);
        if (!window->m_window) {
            reason = std::string("no window: ") + SDL_GetError();
            continue;
        }
        window->m_context = SDL_GL_CreateContext(window->m_window);
        if (window->m_context) {
            NoteGlContextOpened();
            SDL_GL_MakeCurrent(window->m_window, window->m_context);
            window->m_device = CreateGlRenderDevice(*window, attempt.gles, &reason);
            if (window->m_device)
                break;
            SDL_GL_DeleteContext(window->m_context);
            window->m_context = nullptr;
        } else {
            reason = std::string("no OpenGL context: ") + SDL_GetError();
        }
        SDL_DestroyWindow(window->m_window);
        window->m_window = nullptr;
    }
    if (!window->m_device)
        return fail(reason);

    window->m_fullscreen = options.fullscreen;
    window->m_x11Size = X11WindowSize(window->m_window, window->m_x11Width, window->m_x11Height);
    // An offscreen surface shows nothing, and its swap neither flushes nor waits, whatever swap
    // interval the driver accepts: the software rasteriser would go on binning frames (hundreds
    // of MB) and draw few of them. Finishing each frame does what a window's swap does. A loop
    // that asked for no vsync (the test harness on its fixed clock) runs flat out and reads back
    // the frames it looks at, which finishes them; drawing every one would cost it a lot.
    const bool offscreen = driver && std::strcmp(driver, "offscreen") == 0;
    if (offscreen && options.vsync)
        window->m_finishFrame = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    // Vsync keeps the loop at the display's rate; where the driver cannot (or says it can and
    // does not), we wait out each frame ourselves rather than run flat out.
    const bool vsync = SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) == 0 && !offscreen;
    if (options.vsync)
        window->m_pacer = std::make_unique<CFramePacer>(
            SystemClock(), window->RefreshRate(), vsync ? CFramePacer::Start::Watching : CFramePacer::Start::Pacing);
    // The game draws its own cursor.
    SDL_ShowCursor(SDL_DISABLE);
    window->Raise();
    return window;
}

int SdlWindow::PacedFramesPerSecond() const
{
    return m_pacer && m_pacer->Pacing() ? m_pacer->FramesPerSecond() : 0;
}

SdlWindow::~SdlWindow()
{
    m_device.reset();
    if (m_context)
        SDL_GL_DeleteContext(m_context);
    if (m_window)
        SDL_DestroyWindow(m_window);
    if (m_videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::SetTitle(const std::string& utf8)
{
    SDL_SetWindowTitle(m_window, utf8.c_str());
}

void SdlWindow::Raise()
{
    SDL_ShowWindow(m_window);
    SDL_RaiseWindow(m_window);
}

bool SdlWindow::SetFullscreen(bool fullscreen)
{
    if (fullscreen == m_fullscreen)
        return true;
    if (SDL_SetWindowFullscreen(m_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        return false;
    if (!fullscreen)
        SDL_SetWindowSize(m_window, IRenderDevice::kWidth, IRenderDevice::kHeight);
    m_fullscreen = fullscreen;
    m_device->NotifyModeChange();
    return true;
}

void SdlWindow::SetPosition(int x, int y)
{
    if (!m_fullscreen)
        SDL_SetWindowPosition(m_window, x, y);
}

void SdlWindow::SwapBuffers()
{
    SDL_GL_SwapWindow(m_window);
    if (m_finishFrame)
        m_finishFrame();
    if (m_pacer)
        m_pacer->Wait();
}

int SdlWindow::RefreshRate() const
{
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(m_window);
    if (display >= 0 && SDL_GetDesktopDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

void SdlWindow::DrawableSize(int& width, int& height) const
{
    if (m_x11Size) {
        width = m_x11Width;
        height = m_x11Height;
        return;
    }
    if (EglSurfaceSize(width, height))
        return;
    SDL_GL_GetDrawableSize(m_window, &width, &height);
}

void SdlWindow::WindowSize(int& width, int& height) const
{
    if (m_x11Size) {
        width = m_x11Width;
        height = m_x11Height;
        return;
    }
    SDL_GetWindowSize(m_window, &width, &height);
}

void SdlWindow::NoteSystemEvent(const SDL_SysWMmsg& message)
{
    // SDL's own resize events can carry the size it asked for, and it drops the server's report
    // of a size it already believes it has: the server's notices are the whole story.
    if (!m_x11Size || message.subsystem != SDL_SYSWM_X11)
        return;
    const XEvent& event = message.msg.x11.event;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (event.type != ConfigureNotify || !SDL_GetWindowWMInfo(m_window, &info) ||
        event.xconfigure.window != info.info.x11.window || event.xconfigure.width <= 0 || event.xconfigure.height <= 0)
        return;
    m_x11Width = event.xconfigure.width;
    m_x11Height = event.xconfigure.height;
}

void SdlWindow::MapToDrawingArea(int windowX, int windowY, int& x, int& y) const
{
    int width = IRenderDevice::kWidth, height = IRenderDevice::kHeight;
    WindowSize(width, height);
    const LetterboxRect box = ComputeLetterbox(width, height);
    const int64_t px = static_cast<int64_t>(windowX - box.x) * IRenderDevice::kWidth / std::max(1, box.width);
    const int64_t py = static_cast<int64_t>(windowY - box.y) * IRenderDevice::kHeight / std::max(1, box.height);
    x = static_cast<int>(std::clamp<int64_t>(px, 0, IRenderDevice::kWidth - 1));
    y = static_cast<int>(std::clamp<int64_t>(py, 0, IRenderDevice::kHeight - 1));
}

bool SdlWindow::PollEvent(WindowEvent& event)
{
    SDL_Event in;
    while (SDL_PollEvent(&in)) {
        event = WindowEvent{};
        if (Translate(in, event))
            return true;
    }
    return false;
}

bool SdlWindow::Translate(const SDL_Event& in, WindowEvent& out)
{
    using Type = WindowEvent::Type;
    switch (in.type) {
    case SDL_QUIT:
        out.type = Type::Close;
        return true;
    case SDL_SYSWMEVENT:
        if (in.syswm.msg)
            NoteSystemEvent(*in.syswm.msg);
        return false;
    case SDL_WINDOWEVENT:
        switch (in.window.event) {
        case SDL_WINDOWEVENT_LEAVE: out.type = Type::MouseLeave; return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            m_focus = true;
            out.type = Type::FocusGained;
            return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            m_focus = false;
            out.type = Type::FocusLost;
            return true;
        default: return false;
        }
    case SDL_MOUSEMOTION:
        out.type = Type::MouseMove;
        MapToDrawingArea(in.motion.x, in.motion.y, out.x, out.y);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        out.type = Type::MouseButton;
        out.button = GameButton(in.button.button);
        out.down = in.type == SDL_MOUSEBUTTONDOWN;
        MapToDrawingArea(in.button.x, in.button.y, out.x, out.y);
        return out.button != 0;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // The key state knows held and not held; auto-repeat adds nothing.
        if (in.key.repeat)
            return false;
        out.type = Type::Key;
        out.keyCode = KeyCodeFromScancode(in.key.keysym.scancode);
        out.down = in.type == SDL_KEYDOWN;
        // The text of a press follows its key-down: it is what that key types under the
        // layout and the modifiers held.
        if (out.down)
            m_typingKey = out.keyCode;
        else if (m_typingKey == out.keyCode)
            m_typingKey = 0;
        return out.keyCode != 0;
    case SDL_TEXTINPUT:
        out.type = Type::Text;
        out.text = in.text.text;
        out.keyCode = m_typingKey;
        m_typingKey = 0;
        return !out.text.empty();
    default: return false;
    }
}

std::unique_ptr<IWindow> CreateGameWindow(const WindowOptions& options, std::string* error)
{
    return SdlWindow::Create(options, error);
}
