#pragma once

// SIGINT, SIGTERM and SIGHUP end the game as a quit, never as a window close: SDL's own
// handlers (which turn them into a close request) are switched off, and the frame loop asks
// here once a turn. Install before SDL starts.
void InstallQuitSignals();
// The handlers back to the system's defaults (tests).
void RestoreQuitSignals();
// The signal that asked the game to end, or 0.
int QuitSignalReceived();
