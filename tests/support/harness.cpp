/*
 * Drives the real application one frame at a time with input from a script. Start builds the
 * clock, application, window and shell in that order. The input methods only file events under a
 * frame number; RunFrames moves the due ones into the window wrapper's queue and then turns the
 * shell, and the wrapper hands them out when the window is polled. Nothing that was scripted has
 * an effect until a frame is run.
 */
#include "tests/support/harness.h"

#include <cstdlib>
#include <deque>

#include "app/application.h"
#include "app/command_line.h"
#include "app/shell.h"
#include "engine/drawed_object.h"
#include "platform/clock.h"
#include "platform/render_device.h"
#include "platform/screenshot.h"

// The real window, with scripted events delivered ahead of its own and the focus as the script
// says (an offscreen window never has the focus of its own).
class GameHarness::ScriptedWindow : public IWindow {
public:
    explicit ScriptedWindow(std::unique_ptr<IWindow> real) : m_real(std::move(real)) {}

    IRenderDevice& Device() override { return m_real->Device(); }
    bool PollEvent(WindowEvent& event) override
    {
        // Scripted events leave in the order they were delivered, one for each poll.
        if (!m_events.empty()) {
            event = std::move(m_events.front());
            m_events.pop_front();
            return true;
        }
        // Drain the real window's queue, but only scripted input reaches the game.
        WindowEvent ignored;
        while (m_real->PollEvent(ignored)) {
        }
        return false;
    }
    bool HasFocus() const override { return focus; }
    void SetTitle(const std::string& utf8) override { m_real->SetTitle(utf8); }
    void Raise() override { m_real->Raise(); }
    bool SetFullscreen(bool fullscreen) override { return m_real->SetFullscreen(fullscreen); }
    bool IsFullscreen() const override { return m_real->IsFullscreen(); }
    void SetPosition(int x, int y) override { m_real->SetPosition(x, y); }

    void Deliver(const WindowEvent& event) { m_events.push_back(event); }

    // Written directly by SetFocus, so a focus change does not pass through the event queue.
    bool focus = true;

private:
    std::unique_ptr<IWindow> m_real;
    std::deque<WindowEvent> m_events;
};

namespace {

WindowEvent MakeEvent(WindowEvent::Type type)
{
    WindowEvent event;
    event.type = type;
    return event;
}

WindowEvent ButtonEvent(int button, bool down)
{
    WindowEvent event = MakeEvent(WindowEvent::Type::MouseButton);
    event.button = button;
    event.down = down;
    return event;
}

WindowEvent KeyEvent(uint8_t keyCode, bool down)
{
    WindowEvent event = MakeEvent(WindowEvent::Type::Key);
    event.keyCode = keyCode;
    event.down = down;
    return event;
}

}  // namespace

GameHarness::GameHarness() = default;

GameHarness::~GameHarness()
{
    // The shell was built on references to the application and window, and the application was
    // initialised with the window, so users go before what they use. The clock, declared first in
    // the class, is destroyed after them.
    m_shell.reset();
    m_app.reset();
    m_window.reset();
}

bool GameHarness::Start(const std::vector<std::string>& arguments)
{
    // The final 0 keeps a driver already chosen in the environment; ORMEL_HEADLESS is overwritten
    // in any case.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ORMEL_HEADLESS", "1", 1);
    const GameOptions options = ParseCommandLine(arguments);
    if (!options.error.empty()) {
        m_error = options.error;
        return false;
    }
    // Made before the application, which receives it as a raw pointer.
    m_clock = std::make_unique<CFixedStepClock>(1.0 / 60.0);
    m_app = std::make_unique<CApplication>(m_clock.get());
    // The command line's choice is passed on before StartupDisplayMode is asked for the window
    // options below.
    m_app->SetFullscreenOverride(options.fullscreen);
    m_app->RequestStartMode(options.startMode);

    WindowOptions windowOptions;
    windowOptions.titleUtf8 = "Ormelund";
    windowOptions.fullscreen = m_app->StartupDisplayMode() != 0;
    windowOptions.vsync = false;
    std::unique_ptr<IWindow> real = CreateGameWindow(windowOptions, &m_error);
    if (!real)
        return false;
    // The application and the shell get the wrapper, not the real window, so their polls see the
    // script.
    m_window = std::make_unique<ScriptedWindow>(std::move(real));
    if (!m_app->Init(m_window.get())) {
        m_error = "the application did not start";
        return false;
    }
    m_shell = std::make_unique<CGameShell>(*m_app, *m_window, nullptr);
    return true;
}

void GameHarness::RunFrames(int count)
{
    // Without a shell, as before a successful Start, no frame runs. The loop also stops early once
    // the game ends, so fewer than count frames may pass.
    for (int i = 0; i < count && m_shell && !m_app->LoopEnded(); ++i) {
        const uint32_t next = FrameNumber() + 1;
        // Overdue events go out too: with frame 9 done, next is 10, so events filed under 4 and 10
        // are delivered and one under 11 waits. Delivery comes before the turn so that this turn's
        // polling finds them.
        while (!m_script.empty() && m_script.begin()->first <= next) {
            m_window->Deliver(m_script.begin()->second);
            m_script.erase(m_script.begin());
        }
        m_shell->Turn();
    }
}

bool GameHarness::RunUntil(const std::function<bool(GameHarness&)>& condition, int maxFrames)
{
    for (int i = 0; i < maxFrames; ++i) {
        RunFrames(1);
        // Tested before LoopEnded, so a condition met in the game's last frame still counts as
        // success.
        if (condition(*this))
            return true;
        if (LoopEnded())
            return false;
    }
    return false;
}

void GameHarness::At(uint32_t frame, const WindowEvent& event)
{
    // A multimap keeps entries with equal keys in insertion order, so events for one frame arrive
    // in the order they were scripted.
    m_script.emplace(frame, event);
}

void GameHarness::MoveMouse(int x, int y)
{
    WindowEvent event = MakeEvent(WindowEvent::Type::MouseMove);
    event.x = x;
    event.y = y;
    At(FrameNumber() + 1, event);
}

void GameHarness::Press(int button)
{
    At(FrameNumber() + 1, ButtonEvent(button, true));
}

void GameHarness::Release(int button)
{
    At(FrameNumber() + 1, ButtonEvent(button, false));
}

void GameHarness::Click(int x, int y, int button)
{
    // All three are filed under the same frame number, and their order here is the order of
    // delivery.
    MoveMouse(x, y);
    Press(button);
    Release(button);
}

void GameHarness::KeyDown(uint8_t keyCode)
{
    At(FrameNumber() + 1, KeyEvent(keyCode, true));
}

void GameHarness::KeyUp(uint8_t keyCode)
{
    At(FrameNumber() + 1, KeyEvent(keyCode, false));
}

void GameHarness::TypeText(const std::string& utf8)
{
    WindowEvent event = MakeEvent(WindowEvent::Type::Text);
    event.text = utf8;
    At(FrameNumber() + 1, event);
}

void GameHarness::TypeText(uint8_t keyCode, const std::string& utf8)
{
    WindowEvent event = MakeEvent(WindowEvent::Type::Text);
    event.text = utf8;
    event.keyCode = keyCode;
    At(FrameNumber() + 1, event);
}

void GameHarness::CloseWindow()
{
    At(FrameNumber() + 1, MakeEvent(WindowEvent::Type::Close));
}

void GameHarness::SetFocus(bool focused)
{
    if (m_window)
        m_window->focus = focused;
}

const FrameInfo& GameHarness::Frame() const
{
    return m_app->GetFrameInfo();
}

uint32_t GameHarness::FrameNumber() const
{
    // Zero before Start, so the shorthands then file their events under frame 1.
    return m_app ? m_app->GetFrameInfo().frameCounter : 0;
}

int GameHarness::ModeIndex() const
{
    return m_app->CurrentModeIndex();
}

bool GameHarness::LoopEnded() const
{
    // Counts as ended when there is no application, which makes RunUntil give up after one pass.
    return !m_app || m_app->LoopEnded();
}

CApplication& GameHarness::App()
{
    return *m_app;
}

CFixedStepClock& GameHarness::Clock()
{
    return *m_clock;
}

IRenderDevice& GameHarness::Device()
{
    return m_window->Device();
}

bool GameHarness::ReadPixels(std::vector<uint32_t>& argb)
{
    return m_window && m_window->Device().ReadPixels(argb);
}

bool GameHarness::ReadPixelsWithout(CDrawedObject& object, std::vector<uint32_t>& below,
                                    std::vector<uint32_t>& shown)
{
    // A visibility change shows only in a picture drawn after it, hence one frame before each
    // read. The two pictures are a frame apart, so anything else that moves differs between them
    // as well.
    object.SetVisible(0);
    RunFrames(1);
    if (!ReadPixels(below))
        return false;
    object.SetVisible(1);
    RunFrames(1);
    return ReadPixels(shown);
}

bool GameHarness::Screenshot(const std::string& pngPath)
{
    std::vector<uint32_t> argb;
    if (!ReadPixels(argb))
        return false;
    // The window shows no alpha: an opaque picture looks in any viewer as it did to the player.
    for (uint32_t& pixel : argb)
        pixel |= 0xFF000000u;
    return SavePng(pngPath, argb);
}
