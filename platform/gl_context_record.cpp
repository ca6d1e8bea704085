/*
 * Keeps one atomic flag that goes up and never comes down.
 */
#include "platform/gl_context_record.h"

#include <atomic>

namespace {
std::atomic<bool> g_opened{false};
}

void NoteGlContextOpened()
{
    g_opened = true;
}

bool GlContextWasOpened()
{
    return g_opened;
}
