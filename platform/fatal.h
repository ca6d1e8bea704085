#pragma once

#include <string>

// The end of the game after an error it cannot go on from: the message goes to stderr, into a
// message box when a real display is there to show one (never headless), and the process ends
// with a non-zero status.

constexpr int kFatalExitStatus = 1;

[[noreturn]] void FatalError(const std::string& title, const std::string& message);

// True when a message box could be seen: not with the offscreen or dummy video drivers, not when
// ORMEL_HEADLESS is set, and only with an X11 or Wayland display.
bool CanShowMessageBox();

// Tests replace the ending: the handler runs in place of the message box and the exit. It must
// not return (throw instead); if it does, the process still ends.
using FatalHandler = void (*)(const std::string& title, const std::string& message);
FatalHandler SetFatalHandler(FatalHandler handler);
