/*
 * Starts a program in a child process, waits for it up to a time limit and collects its exit
 * status and error output. Stderr goes to a file in a fresh temporary folder that is read only
 * after the child has ended, so a talkative child can't block on a full pipe. The two helpers
 * supply what callers pass in: the sanitizer setting for the environment and the path of the game.
 */
#include "tests/app/child_process.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "tests/support/test_env.h"

ChildResult RunChild(const std::string& program, const std::vector<std::string>& arguments,
                     const std::vector<std::pair<std::string, std::string>>& environment,
                     int timeoutSeconds)
{
    ChildResult result;
    const std::string errFile = ormel_test::MakeTempDir("child") + "/stderr";
    const pid_t pid = fork();
    if (pid == 0) {
        // Set after the fork, so the variables reach the program but leave the environment of the
        // test process unchanged.
        for (const auto& [name, value] : environment)
            setenv(name.c_str(), value.c_str(), 1);
        const int fd = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0)
            dup2(fd, 2);
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0)
            dup2(quiet, 1);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails; _exit ends the copy without running the test process's
        // exit handlers.
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            // Marks the timeout, so the status of the killed child isn't decoded and the result
            // keeps its -1.
            status = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (status != -1 && WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    if (FILE* f = std::fopen(errFile.c_str(), "r")) {
        char buffer[512];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            result.stderrText.append(buffer, n);
        std::fclose(f);
    }
    return result;
}

std::pair<std::string, std::string> GlChildAsanOptions()
{
    const char* own = std::getenv("ASAN_OPTIONS");
    // With "a=1" set this gives "a=1:detect_leaks=0"; the addition stands last so that it wins
    // over an earlier detect_leaks.
    return {"ASAN_OPTIONS", std::string(own ? own : "") + ":detect_leaks=0"};
}

std::string GameBinary()
{
    const std::string path = std::string(ORMEL_GAME_DIR) + "/ormelund";
    return access(path.c_str(), X_OK) == 0 ? path : std::string();
}
