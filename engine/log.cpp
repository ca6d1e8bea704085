/*
 * Prints formatted diagnostic lines to stderr, each ended by an added line feed.
 */
#include "engine/log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

bool LogEnabled()
{
    // Read once, at the first call; later environment changes have no effect.
    static const bool enabled = std::getenv("ORMEL_LOG") != nullptr;
    return enabled;
}

void Log(const char* format, ...)
{
    if (!LogEnabled())
        return;
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
}
