#pragma once

#include <string>
#include <vector>

// What the command line asks of a run of the game.
struct GameOptions {
    int fullscreen = -1;  // -1 the saved setting, 0 --windowed, 1 --fullscreen
    int startMode = -1;   // --mode N: switch to mode N after start-up
    long frames = -1;     // --frames N: run N frames, then exit 0; -1 runs until closed
    bool help = false;
    std::string sendText; // --send TEXT: give TEXT to the running copy, then exit
    std::string error;    // not empty: the command line is wrong
};

GameOptions ParseCommandLine(const std::vector<std::string>& arguments);
const char* CommandLineUsage();
