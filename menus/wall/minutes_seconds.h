#pragma once

#include <string>

// Seconds as "m:ss" (whole seconds, cut toward zero): 0:00, 0:05 for 5.9, 1:15, 60:00 for 3600.
std::string FormatMinutesSeconds(float seconds);
