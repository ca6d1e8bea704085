#include "menus/wall/minutes_seconds.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

std::string FormatMinutesSeconds(float seconds)
{
    // Outside the range of a whole number (or not a number at all) the time shows as none.
    const bool usable = std::isfinite(seconds) && std::fabs(seconds) < 2.0e9f;
    const int64_t n = usable ? static_cast<int64_t>(seconds) : 0;
    const int64_t minutes = n / 60;
    const int64_t rest = n % 60;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%s%lld", static_cast<long long>(minutes), rest >= 0 && rest < 10 ? "0" : "",
                  static_cast<long long>(rest));
    return text;
}
