#pragma once

// Whether this process has opened an OpenGL context. The driver keeps allocations past its own
// unloading at exit, so a process that opened one cannot have its exit checked for leaks.
void NoteGlContextOpened();
bool GlContextWasOpened();
