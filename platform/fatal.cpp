/*
 * Prints a fatal error, hands it to the installed handler or, where someone can see it, to a
 * message box, and ends the process. The handler sits in one global that SetFatalHandler swaps.
 */
#include "platform/fatal.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

FatalHandler g_handler = nullptr;

bool IsHeadlessDriver(const char* name)
{
    return name && (std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0);
}

bool HasEnv(const char* name)
{
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset.
    return value && *value;
}

}  // namespace

bool CanShowMessageBox()
{
    if (HasEnv("ORMEL_HEADLESS"))
        return false;
    if (IsHeadlessDriver(std::getenv("SDL_VIDEODRIVER")) || IsHeadlessDriver(SDL_GetCurrentVideoDriver()))
        return false;
    return HasEnv("DISPLAY") || HasEnv("WAYLAND_DISPLAY");
}

FatalHandler SetFatalHandler(FatalHandler handler)
{
    FatalHandler previous = g_handler;
    g_handler = handler;
    return previous;
}

void FatalError(const std::string& title, const std::string& message)
{
    std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
    std::fflush(stderr);
    if (g_handler) {
        g_handler(title, message);
    } else if (CanShowMessageBox()) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
    }
    // _Exit flushes no stdio streams, so whatever they still hold goes out here.
    std::fflush(nullptr);
    std::_Exit(kFatalExitStatus);
}
