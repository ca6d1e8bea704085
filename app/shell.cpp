/*
 * Starts the game and drives its frame loop. RunGame parses the command line, opens the data file
 * and gives way to a copy already running; otherwise it builds the application and the window and
 * lets a CGameShell turn until the loop ends. Window events pass through one queue in arrival
 * order. Handling stops at the first event that has to wait for a frame, and that event stays at
 * the front for the next turn.
 */
#include "app/shell.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/command_line.h"
#include "data/caption.h"
#include "data/packed_file.h"
#include "engine/device.h"
#include "engine/log.h"
#include "level/gameplay.h"
#include "platform/fatal.h"
#include "platform/instance_channel.h"
#include "platform/quit_signals.h"
#include "sound/sound_manager.h"

namespace {

constexpr const char* kFallbackCaption = "Ormelund";

}  // namespace

// The shell keeps references and a bare pointer, so the application, the window and the channel
// must outlive it.
CGameShell::CGameShell(CApplication& app, IWindow& window, CInstanceChannel* channel)
    : m_app(app), m_window(window), m_channel(channel)
{
}

void CGameShell::Run(long maxFrames)
{
    // A limit of 0 skips even the first frame.
    if (maxFrames == 0)
        return;
    RunFrame();
    // With maxFrames 3 the frame above makes the count 1 and two turns follow. A negative limit
    // leaves only LoopEnded to stop the loop.
    while (!m_app.LoopEnded() && (maxFrames < 0 || m_framesRun < maxFrames))
        Turn();
}

void CGameShell::Turn()
{
    // A signal cuts the turn short, so no frame runs before the loop looks at LoopEnded again.
    if (QuitSignalReceived()) {
        m_app.QuitOnSignal();
        return;
    }
    // Focus is settled first because mouse moves are dropped by m_focusState, and the frame comes
    // last so that it sees this turn's events.
    CheckFocus();
    PumpEvents();
    PollSecondCopies();
    RunFrame();
}

void CGameShell::RunFrame()
{
    m_app.Frame();
    ++m_framesRun;
}

void CGameShell::CheckFocus()
{
    const bool active = m_window.HasFocus();
    // Only a change is passed on. The state starts as true, so a window that has the focus on the
    // first turn reports nothing.
    if (active == m_focusState)
        return;
    m_focusState = active;
    m_app.SetInactive(active ? 0 : 1);
    if (active)
        GetSoundManager()->OnFocusGained();
    else
        GetSoundManager()->OnFocusLost();
    m_app.GetDevice()->Activate(active ? 1 : 0);
}

void CGameShell::PumpEvents()
{
    WindowEvent event;
    // The window is drained even while an older event is held back; new events join behind it,
    // which keeps the order.
    while (m_window.PollEvent(event))
        m_waiting.push_back(std::move(event));
    // These marks last one turn. Clearing them before the queue is tried lets an event they held
    // back go through now.
    m_leftChangedThisTurn = false;
    m_keysChangedThisTurn.reset();
    while (!m_waiting.empty() && Handle(m_waiting.front()))
        m_waiting.pop_front();
}

bool CGameShell::Handle(const WindowEvent& event)
{
    switch (event.type) {
    case WindowEvent::Type::MouseMove:
        // A click is seen where the button went up: later moves wait for the next frame.
        if (m_leftChangedThisTurn)
            return false;
        // Without the focus a move is used up but changes neither the position nor m_mouseInside.
        if (m_focusState) {
            m_app.SetMousePos(event.x, event.y);
            m_mouseInside = true;
        }
        return true;
    case WindowEvent::Type::MouseLeave:
        m_mouseInside = false;
        return true;
    case WindowEvent::Type::MouseButton:
        return HandleMouseButton(event);
    case WindowEvent::Type::Key:
        return HandleKey(event);
    case WindowEvent::Type::Text:
        m_app.AddTypedText(event.text);
        m_app.GetDevice()->OnKeyText(event.keyCode, event.text);
        return true;
    case WindowEvent::Type::Close:
        m_app.RequestQuit();
        return true;
    default:
        // Focus changes are picked up by the focus check of each turn.
        return true;
    }
}

bool CGameShell::HandleMouseButton(const WindowEvent& event)
{
    // Only button 1 can be held back; the others go straight to the device.
    if (event.button != 1) {
        m_app.GetDevice()->OnMouseButton(event.button, event.down);
        return true;
    }
    // Any left-button change would clear a click that no frame has seen yet.
    if (m_app.GetFrameInfo().leftClick)
        return false;
    // A press outside the window is swallowed, but a release out there still passes, so a button
    // dragged out does not stay down.
    if (event.down && !m_mouseInside)
        return true;
    m_app.SetLeftButton(event.down ? 1 : 0);
    m_leftChangedThisTurn = true;
    return true;
}

bool CGameShell::HandleKey(const WindowEvent& event)
{
    // The key code must be below 256, since the bitset throws on anything larger. A second event
    // for a key that already changed this turn waits.
    if (m_keysChangedThisTurn.test(event.keyCode))
        return false;
    CDevice* device = m_app.GetDevice();
    // Compared before OnKey, against the state from before this event. A repeated "down" for a
    // held key is no change and leaves no mark, so its release can still pass in the same turn.
    if (device->IsKeyDown(event.keyCode) != event.down)
        m_keysChangedThisTurn.set(event.keyCode);
    device->OnKey(event.keyCode, event.down);
    return true;
}

void CGameShell::PollSecondCopies()
{
    if (!m_channel)
        return;
    std::vector<InstanceMessage> messages;
    m_channel->Poll(messages);
    for (const InstanceMessage& message : messages) {
        if (message.kind == InstanceMessage::kRaise)
            m_window.Raise();
        else if (message.kind == InstanceMessage::kCopyData)
            m_app.OnCopyData(message.payload);
    }
}

namespace {

std::string GameCaption()
{
    std::string caption = ReadWindowTitle();
    return caption.empty() ? kFallbackCaption : caption;
}

std::string InstancePath()
{
    std::string error;
    // An empty path is not fatal: the game then starts without the check, while sending text fails
    // with status 1.
    const std::string path = CInstanceChannel::SocketPath(kGameChannelName, &error);
    if (path.empty())
        std::fprintf(stderr, "ormelund: no single-instance check: %s\n", error.c_str());
    return path;
}

// 0 when the running copy took the text.
int SendToRunningCopy(const std::string& text)
{
    const std::string path = InstancePath();
    std::string error;
    // With an empty path Send is not called and error stays empty; InstancePath has already
    // printed the reason.
    if (path.empty() || !CInstanceChannel::Send(path, InstanceMessage{InstanceMessage::kCopyData, text}, &error)) {
        std::fprintf(stderr, "ormelund: no running copy took the text: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

// True when another copy runs and was asked to come to the front.
bool HandOverToRunningCopy(CInstanceChannel& channel)
{
    const std::string path = InstancePath();
    if (path.empty())
        return false;
    std::string error;
    switch (channel.ClaimPath(path, &error)) {
    case CInstanceChannel::Claim::First:
        return false;
    case CInstanceChannel::Claim::AlreadyRunning:
        // A failed raise request is only logged. The answer is still true, so this copy ends
        // rather than run beside the first.
        if (!CInstanceChannel::Send(path, InstanceMessage{InstanceMessage::kRaise, {}}, &error))
            Log("The running copy did not take the raise request: %s", error.c_str());
        return true;
    case CInstanceChannel::Claim::Failed:
        std::fprintf(stderr, "ormelund: no single-instance check: %s\n", error.c_str());
        return false;
    }
    return false;
}

}  // namespace

int RunGame(int argc, char** argv)
{
    const GameOptions options = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.error.empty()) {
        std::fprintf(stderr, "ormelund: %s\n%s", options.error.c_str(), CommandLineUsage());
        return 2;
    }
    if (options.help) {
        std::fputs(CommandLineUsage(), stdout);
        return 0;
    }
    // Handled before the data file and the window, so sending text needs neither.
    if (!options.sendText.empty())
        return SendToRunningCopy(options.sendText);

    std::string dataError;
    if (!IsPackedDataFileOpen() && !OpenPackedDataFile(kPackedDataFileName, &dataError))
        FatalError(kFallbackCaption, dataError);
    // A compound file that is not the game's would start a game with nothing to show.
    if (const std::string missing = MissingGameStorages(); !missing.empty())
        FatalError(kFallbackCaption, "The data file \"" + std::string(kPackedDataFileName) +
                                         "\" lacks the game's folders: " + missing);
    const std::string caption = GameCaption();
    CInstanceChannel channel;
    if (HandOverToRunningCopy(channel))
        return 0;

    // Before SDL starts, so that its own handlers stay off.
    InstallQuitSignals();
    CApplication* app = GetApplication();
    app->SetFullscreenOverride(options.fullscreen);
    app->RequestStartMode(options.startMode);
    // Straight into the level: its geometry is read as the map would on the way there.
    if (options.startMode == kModeLevel)
        CGamePlay::Instance()->LoadCurrentLevelGeometry();

    WindowOptions windowOptions;
    windowOptions.titleUtf8 = caption;
    windowOptions.x = 10;
    windowOptions.y = 10;
    windowOptions.fullscreen = app->StartupDisplayMode() != 0;
    std::string error;
    std::unique_ptr<IWindow> window = CreateGameWindow(windowOptions, &error);
    if (!window)
        FatalError(kFallbackCaption, "Cannot open the game window: " + error);
    if (!app->Init(window.get()))
        FatalError(kFallbackCaption, "Cannot start the graphics device.");
    window->SetTitle(caption);

    // Without a listening channel the shell gets null and PollSecondCopies does nothing.
    CGameShell shell(*app, *window, channel.IsListening() ? &channel : nullptr);
    shell.Run(options.frames);
    // The window is destroyed only on return, so it still exists while the display mode is
    // restored.
    app->GetDevice()->RestoreDisplayMode();
    return 0;
}
