#pragma once

#include <bitset>
#include <deque>

#include "platform/window.h"

class CApplication;
class CInstanceChannel;

// The game's loop: each turn checks the window's focus, hands the window's events to the
// application, takes the messages of a second copy of the game, and runs one frame.
//
// Every waiting event is handled in the turn it arrives, except one that would undo what an
// earlier event of the same turn did before any frame saw it (a second press after a click, a
// key released in the turn it went down): such an event and those after it wait for the next
// turn, so no click and no key press is ever lost.
class CGameShell {
public:
    CGameShell(CApplication& app, IWindow& window, CInstanceChannel* channel);

    void Turn();
    // The first frame, then turns until the game ends or maxFrames frames ran (-1: no limit).
    void Run(long maxFrames);
    long FramesRun() const { return m_framesRun; }
    bool FocusState() const { return m_focusState; }

private:
    void CheckFocus();
    void PumpEvents();
    // False when the event has to wait for the next turn.
    bool Handle(const WindowEvent& event);
    bool HandleMouseButton(const WindowEvent& event);
    bool HandleKey(const WindowEvent& event);
    void PollSecondCopies();
    void RunFrame();

    CApplication& m_app;
    IWindow& m_window;
    CInstanceChannel* m_channel;
    std::deque<WindowEvent> m_waiting;
    bool m_focusState = true;
    bool m_mouseInside = true;
    bool m_leftChangedThisTurn = false;
    std::bitset<256> m_keysChangedThisTurn;
    long m_framesRun = 0;
};

// The program: command line, single instance, window, application, loop. The exit status.
int RunGame(int argc, char** argv);
