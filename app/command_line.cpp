/*
 * Turns the argument list into a GameOptions record, reading left to right and stopping at the
 * first error. Options with a value take the next argument through the same index, and numeric
 * ones pass a range check first. A filled error text marks the whole result as wrong, though
 * options read before it stay set.
 */
#include "app/command_line.h"

#include <cerrno>
#include <cstdlib>

#include "app/mode_index.h"

namespace {

// Succeeds only when strtol reads the text to its end and the number lies in low..high, both ends
// included; on failure *value is untouched. "12x" stops at the x and fails.
bool ParseNumber(const std::string& text, long low, long high, long* value)
{
    // Without this test an empty text would pass as 0, since strtol leaves end on the terminator
    // and need not set errno.
    if (text.empty())
        return false;
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an old error would reject a good
    // number.
    errno = 0;
    const long n = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || n < low || n > high)
        return false;
    *value = n;
    return true;
}

}  // namespace

GameOptions ParseCommandLine(const std::vector<std::string>& arguments)
{
    GameOptions options;
    for (size_t i = 0; i < arguments.size() && options.error.empty(); ++i) {
        const std::string& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        long value = 0;
        if (argument == "--windowed") {
            // The last of the two display options wins: "--windowed --fullscreen" leaves 1.
            options.fullscreen = 0;
        } else if (argument == "--fullscreen") {
            options.fullscreen = 1;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--mode") {
            // The increment steps over the value, so the loop does not take it for an option of
            // its own. When --mode is the last argument, hasValue keeps the index inside the list.
            if (hasValue && ParseNumber(arguments[++i], 0, kModeCount - 1, &value))
                options.startMode = static_cast<int>(value);
            else
                options.error = "--mode needs a mode number 0..4";
        } else if (argument == "--frames") {
            if (hasValue && ParseNumber(arguments[++i], 0, 1000000000L, &value))
                options.frames = value;
            else
                options.error = "--frames needs a number of frames";
        } else if (argument == "--send") {
            if (hasValue && !arguments[i + 1].empty())
                options.sendText = arguments[++i];
            else
                options.error = "--send needs a text";
        } else {
            options.error = "unknown argument: " + argument;
        }
    }
    return options;
}

const char* CommandLineUsage()
{
    return "Usage: ormelund [--windowed | --fullscreen] [--mode N] [--frames N] [--send TEXT] [--help]\n"
           "  --windowed     play in an 800x600 window\n"
           "  --fullscreen   play full screen (the desktop's video mode is kept)\n"
           "  --mode N       switch to mode N after start-up (0 menu, 1 map, 2 level,\n"
           "                 3 particle preview, 4 splash)\n"
           "  --frames N     run N frames, then exit (smoke tests)\n"
           "  --send TEXT    give TEXT to the running copy (the particle preview loads it\n"
           "                 as a description file name), then exit\n"
           "  --help         show this text\n"
           "Run it from the folder that holds data.dat (build/game/).\n";
}
