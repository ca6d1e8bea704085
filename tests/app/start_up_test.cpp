/*
 * Tests how the game starts and ends: first the argument parser and the fatal error hook inside
 * this process, then the built game as a child process. The child tests share a fixture that finds
 * the binary and collects environment variables; each test adds its own, runs the game and judges
 * it by exit status and stderr text. Runs that need a particular working folder or a signal go
 * through /bin/sh.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <sys/stat.h>

#include "app/command_line.h"
#include "platform/compound_file.h"
#include "platform/fatal.h"
#include "tests/app/child_process.h"
#include "tests/support/test_env.h"

namespace {

// The expected options for one argument list. For fullscreen, startMode and frames, -1 means that
// the option was not given.
struct ArgsCase {
    std::vector<std::string> args;
    int fullscreen;
    int startMode;
    long frames;
    bool help;
    bool error;
};

class CommandLineTest : public ::testing::TestWithParam<ArgsCase> {};

TEST_P(CommandLineTest, Parses)
{
    const ArgsCase& c = GetParam();
    const GameOptions o = ParseCommandLine(c.args);
    EXPECT_EQ(o.fullscreen, c.fullscreen);
    EXPECT_EQ(o.startMode, c.startMode);
    EXPECT_EQ(o.frames, c.frames);
    EXPECT_EQ(o.help, c.help);
    EXPECT_EQ(!o.error.empty(), c.error) << o.error;
}

// Of two contradicting window options the last one wins. A refused value leaves its field at -1
// and sets the error text, as with mode 5, a negative frame count or the trailing letter in 12x.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    ::testing::Values(ArgsCase{{}, -1, -1, -1, false, false},
                      ArgsCase{{"--windowed", "--frames", "30"}, 0, -1, 30, false, false},
                      ArgsCase{{"--windowed", "--fullscreen"}, 1, -1, -1, false, false},
                      ArgsCase{{"--mode", "3"}, -1, 3, -1, false, false},
                      ArgsCase{{"--help"}, -1, -1, -1, true, false},
                      ArgsCase{{"--mode", "5"}, -1, -1, -1, false, true},
                      ArgsCase{{"--mode"}, -1, -1, -1, false, true},
                      ArgsCase{{"--frames", "-1"}, -1, -1, -1, false, true},
                      ArgsCase{{"--frames", "12x"}, -1, -1, -1, false, true},
                      ArgsCase{{"--send"}, -1, -1, -1, false, true},
                      ArgsCase{{"-fullscreen"}, -1, -1, -1, false, true}));

// Throwing leaves FatalError before it can end the process, so the test can catch the message and
// go on.
void ThrowingHandler(const std::string&, const std::string& message)
{
    throw std::runtime_error(message);
}

TEST(FatalTest, TheTestHookReplacesTheEnding)
{
    const FatalHandler previous = SetFatalHandler(&ThrowingHandler);
    EXPECT_THROW(FatalError("Error", "Can't open stream"), std::runtime_error);
    // The handler is shared by the whole process, so the previous one goes back for the tests that
    // follow.
    SetFatalHandler(previous);
}

TEST(FatalTest, NoMessageBoxWithoutARealDisplay)
{
    // The test main runs with the offscreen driver.
    EXPECT_FALSE(CanShowMessageBox());
    // ORMEL_HEADLESS has to win even when the driver names a real display, hence x11 below.
    setenv("ORMEL_HEADLESS", "1", 1);
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // A copy, because the pointer from getenv may no longer hold the old text after setenv.
    const std::string keep = driver ? driver : "";
    setenv("SDL_VIDEODRIVER", "x11", 1);
    EXPECT_FALSE(CanShowMessageBox());
    setenv("SDL_VIDEODRIVER", keep.c_str(), 1);
    unsetenv("ORMEL_HEADLESS");
}

// Runs the game binary as a child with an environment of its own. When the binary is not built,
// SetUp skips the test and its body does not run.
class GameBinaryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        game = GameBinary();
        if (game.empty())
            GTEST_SKIP() << "the game binary is not built";
        const std::string runtime = ormel_test::MakeTempDir("runtime");
        // A runtime folder is expected to be accessible to its owner alone.
        chmod(runtime.c_str(), 0700);
        env = {{"XDG_RUNTIME_DIR", runtime}, {"SDL_AUDIODRIVER", "dummy"}, {"ORMEL_HEADLESS", "1"}};
    }
    // For a run that opens the game window (on the offscreen driver).
    void UseOffscreenGl()
    {
        env.push_back({"SDL_VIDEODRIVER", "offscreen"});
        env.push_back(GlChildAsanOptions());
    }
    std::string game;
    std::vector<std::pair<std::string, std::string>> env;
};

TEST_F(GameBinaryTest, RunsAFixedNumberOfFramesHeadlessAndExitsZero)
{
    UseOffscreenGl();
    const ChildResult result = RunChild(game, {"--windowed", "--frames", "30"}, env);
    EXPECT_EQ(result.status, 0) << result.stderrText;
}

TEST_F(GameBinaryTest, WithoutADisplayItEndsWithAClearMessageAndAFailureStatus)
{
    // SDL knows no driver of this name, so opening the window has to fail.
    env.push_back({"SDL_VIDEODRIVER", "no-such-driver"});
    const ChildResult result = RunChild(game, {"--windowed", "--frames", "5"}, env);
    EXPECT_NE(result.status, 0);
    EXPECT_NE(result.status, -1) << "it must end, not hang";
    EXPECT_NE(result.stderrText.find("Cannot open the game window"), std::string::npos) << result.stderrText;
}

// No driver asked for and no X server behind DISPLAY (unset, or naming none): SDL would fall
// back to its invisible offscreen driver; the game ends with status 1 and says why instead.
TEST_F(GameBinaryTest, WithoutADisplayAndNoDriverAskedForItFailsInsteadOfRunningUnseen)
{
    for (const char* display : {"", ":987"}) {
        SCOPED_TRACE(display);
        // A fresh copy for each display, so that the entries of one round don't pile up in the
        // next.
        auto withDisplay = env;
        withDisplay.push_back({"SDL_VIDEODRIVER", ""});
        withDisplay.push_back({"WAYLAND_DISPLAY", ""});
        withDisplay.push_back({"DISPLAY", display});
        // So many frames that a game running unseen would not simply finish and pass for one that
        // ended early.
        const ChildResult result = RunChild(game, {"--windowed", "--frames", "100000"}, withDisplay);
        EXPECT_EQ(result.status, kFatalExitStatus) << result.stderrText;
        EXPECT_NE(result.stderrText.find("no display"), std::string::npos) << result.stderrText;
    }
}

// A quit signal is no window close (which the logos ignore): each one ends the game in the
// logos and in a running mode with status 0; before a player is loaded nothing is saved.
TEST_F(GameBinaryTest, EachQuitSignalEndsTheGameWithStatusZeroInTheLogosAndInAMode)
{
    UseOffscreenGl();
    const std::string data = ormel_test::MakeTempDir("signal-data");
    env.push_back({"XDG_DATA_HOME", data});
    for (const char* signal : {"INT", "TERM", "HUP"}) {
        for (const char* mode : {"", "--mode 3"}) {
            SCOPED_TRACE(std::string(signal) + " " + mode);
            // The shell starts the game in the background, signals it after 1.5 seconds and takes
            // over its exit status through wait. A game killed by TERM would give 143, so 0 means
            // that it handled the signal. A non-interactive shell starts background commands with
            // INT ignored, so that round ends early only if the game installs its own handler.
            const std::string script = "'" + game + "' --windowed " + mode + " --frames 100000 & pid=$!; sleep 1.5; kill -" +
                                       signal + " $pid; wait $pid";
            const ChildResult result = RunChild("/bin/sh", {"-c", script}, env);
            EXPECT_EQ(result.status, 0) << result.stderrText;
        }
    }
    struct stat st;
    // The six runs share one data folder, so a single look at the end covers them all.
    EXPECT_NE(stat((data + "/Quillmar/Ormelund/data.usr").c_str(), &st), 0) << "nothing saved without a player";
}

TEST_F(GameBinaryTest, WithoutTheDataFileItNamesTheFileAndTheFolderAndFails)
{
    env.push_back({"SDL_VIDEODRIVER", "offscreen"});
    const std::string empty = ormel_test::MakeTempDir("no-data");
    // The game looks for data.dat in its working folder, so the shell changes there first; exec
    // then puts the game in the shell's place and its status comes back directly.
    const ChildResult result =
        RunChild("/bin/sh", {"-c", "cd '" + empty + "' && exec '" + game + "' --windowed --frames 5"}, env);
    EXPECT_EQ(result.status, kFatalExitStatus) << result.stderrText;
    EXPECT_NE(result.stderrText.find("\"data.dat\""), std::string::npos) << result.stderrText;
    EXPECT_NE(result.stderrText.find(empty), std::string::npos) << result.stderrText;
}

// What stands where data.dat should be ends the start with a message, never a hang or a flood.
TEST_F(GameBinaryTest, ADataFileThatIsNotTheGamesEndsTheStart)
{
    env.push_back({"SDL_VIDEODRIVER", "offscreen"});
    // One thing to put in place of data.dat: make creates it at the path and returns whether that
    // worked, and message is text the game must print about it.
    struct Case {
        std::string name;
        std::function<bool(const std::string& path)> make;
        std::string message;
    };
    std::vector<Case> cases;
    for (const ormel_test::HostileCase& c : ormel_test::kHostileFiles)
        cases.push_back({c.name, [kind = c.kind](const std::string& path) { return ormel_test::MakeHostileFile(path, kind); },
            "not a regular file"});
    // A well-formed compound file with only one of the expected folders. Gonfig is present, so the
    // message lists just the other four.
    cases.push_back({"compound_file_without_the_games_folders", [](const std::string& path) {
        CompoundTreeNode root = CompoundTreeNode::Storage("");
        root.children.push_back(CompoundTreeNode::Storage("Gonfig"));
        root.children.push_back(CompoundTreeNode::Stream("readme.txt", {'h', 'i'}));
        std::string error;
        return WriteCompoundFile(path, root, &error);
    }, "Graphics, Sounds, Particles, Levels"});
    for (const Case& c : cases) {
        const std::string folder = ormel_test::MakeTempDir("bad-data");
        // If nothing were created, the run would only test a missing file, so the test stops here.
        ASSERT_TRUE(c.make(folder + "/data.dat")) << c.name;
        const ChildResult result =
            RunChild("/bin/sh", {"-c", "cd '" + folder + "' && exec '" + game + "' --windowed --frames 5"}, env);
        EXPECT_EQ(result.status, kFatalExitStatus) << c.name << ": " << result.stderrText;
        EXPECT_NE(result.stderrText.find("data.dat"), std::string::npos) << c.name << ": " << result.stderrText;
        EXPECT_NE(result.stderrText.find(c.message), std::string::npos) << c.name << ": " << result.stderrText;
    }
}

// A damaged player file that cannot be moved aside is reported once, however often it is read.
TEST_F(GameBinaryTest, ADamagedPlayerFileIsReportedOncePerStart)
{
    const std::string home = ormel_test::MakeTempDir("data-home");
    const std::string folder = home + "/Quillmar/Ormelund";
    std::filesystem::create_directories(folder);
    chmod(folder.c_str(), 0700);
    const std::string usr = folder + "/data.usr";
    // Takes the names data.usr.damaged, data.usr.damaged.2 and so on up to .999, which leaves the
    // game no free name to move the damaged file to.
    for (int n = 1; n <= 999; ++n)
        std::ofstream(usr + ".damaged" + (n == 1 ? "" : "." + std::to_string(n))) << "kept";
    std::ofstream(usr) << std::string(600, 'Z');
    UseOffscreenGl();
    env.push_back({"XDG_DATA_HOME", home});
    const ChildResult result = RunChild(game, {"--windowed", "--frames", "5"}, env);
    EXPECT_EQ(result.status, 0) << result.stderrText;
    const size_t first = result.stderrText.find(usr + " is damaged");
    ASSERT_NE(first, std::string::npos) << result.stderrText;
    // Searching on from one character after the first report finds a second one if there is any.
    EXPECT_EQ(result.stderrText.find(usr + " is damaged", first + 1), std::string::npos) << result.stderrText;
    // The file could not be moved aside, so its 600 bytes must still be there unchanged after the
    // run.
    EXPECT_EQ(ormel_test::ReadFile(usr), std::string(600, 'Z'));
}

TEST_F(GameBinaryTest, AWrongArgumentIsAnErrorAndHelpIsNot)
{
    // Status 2 keeps a wrong argument apart from the status 1 of a failed start.
    EXPECT_EQ(RunChild(game, {"--bogus"}, env).status, 2);
    EXPECT_EQ(RunChild(game, {"--help"}, env).status, 0);
}

}  // namespace
