#pragma once

#include <string>
#include <utility>
#include <vector>

// Runs a program with extra environment variables and waits for it (killed after a time limit).
struct ChildResult {
    int status = -1;      // exit status, or -1 when it did not exit normally in time
    std::string stderrText;
};

ChildResult RunChild(const std::string& program, const std::vector<std::string>& arguments,
                     const std::vector<std::pair<std::string, std::string>>& environment,
                     int timeoutSeconds = 20);

// ASAN_OPTIONS for a child that opens an OpenGL context: the ones this process has, with leak
// checking off, as the driver leaves allocations behind in modules it has unloaded at exit.
std::pair<std::string, std::string> GlChildAsanOptions();

// The built game, or empty when it is not there.
std::string GameBinary();
