#pragma once

// Diagnostic log. Silent unless ORMEL_LOG is set in the environment (then lines go to stderr),
// so the game never floods a player's terminal.
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
bool LogEnabled();
