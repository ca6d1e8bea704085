/*
 * Notes a termination signal for the frame loop to find: the handler just stores its number, since
 * little else is allowed inside a signal handler.
 */
#include "platform/quit_signals.h"

#include <SDL.h>

#include <csignal>

namespace {

volatile std::sig_atomic_t g_quitSignal = 0;
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

void OnQuitSignal(int signal)
{
    g_quitSignal = signal;
}

void SetHandlers(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    for (int signal : kSignals)
        sigaction(signal, &action, nullptr);
}

}  // namespace

void InstallQuitSignals()
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Cleared before the handlers go in, so that a signal arriving right afterwards is not wiped
    // out.
    g_quitSignal = 0;
    SetHandlers(&OnQuitSignal);
}

void RestoreQuitSignals()
{
    SetHandlers(SIG_DFL);
    g_quitSignal = 0;
}

int QuitSignalReceived()
{
    return g_quitSignal;
}
