#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "platform/gl_context_record.h"
#include "tests/support/test_env.h"

// Every test binary runs headless and never touches the developer's own saves or a running game.
int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string scratch = ormel_test::ScratchDir();
    setenv("XDG_DATA_HOME", (scratch + "/data-home").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (scratch + "/runtime").c_str(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // The GL driver leaves allocations behind in modules it has unloaded by the time the leak
    // check runs at exit: a process that opened a context skips the exit handlers, the rest are
    // checked in full.
    if (GlContextWasOpened()) {
        std::fflush(nullptr);
        ormel_test::RemoveScratchDir();
        _exit(result);
    }
    return result;
}
