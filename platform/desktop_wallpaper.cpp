/*
 * Turns picture bytes into a BMP file and asks the desktop's own command-line tool to show it. The
 * tool is chosen from the desktop's names and the search path; a job on its own thread then
 * decodes the picture, writes the file and runs the tool's commands, in that order, since the tool
 * is given the file's path. The jobs form a chain through one shared future under a mutex, each
 * waiting for the one before. Failures inside a job go to stderr, as nobody is left to take a
 * result.
 */
#include "platform/desktop_wallpaper.h"

#include <SDL_thread.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <mutex>
#include <thread>

#include "platform/fd_write.h"
#include "platform/image_codec.h"

extern char** environ;

namespace {

constexpr const char* kSchema = "org.gnome.desktop.background";

// Folds only A to Z, so the result does not depend on the locale.
bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

DesktopTool ToolOfDesktop(std::string_view name)
{
    for (const char* gnome : {"GNOME", "Unity", "Budgie"})
        if (SameName(name, gnome))
            return DesktopTool::kGsettings;
    return SameName(name, "KDE") ? DesktopTool::kPlasma : DesktopTool::kNone;
}

const char* ToolName(DesktopTool tool)
{
    return tool == DesktopTool::kGsettings ? "gsettings" : "plasma-apply-wallpaperimage";
}

// The program in an absolute folder of the search path (relative entries are skipped: the
// working folder is no place to pick a program from).
std::string FindProgram(const char* program, std::string_view searchPath)
{
    size_t start = 0;
    // The <= lets an empty last entry through the loop, which then ends because start lands one
    // past the size. For "/usr/bin:bin" only "/usr/bin" is searched.
    while (start <= searchPath.size()) {
        size_t end = searchPath.find(':', start);
        if (end == std::string_view::npos)
            end = searchPath.size();
        const std::string_view folder = searchPath.substr(start, end - start);
        start = end + 1;
        if (folder.empty() || folder[0] != '/')
            continue;
        const std::string candidate = std::string(folder) + "/" + program;
        struct stat st;
        // The check for a regular file is needed because folders usually carry the execute bit
        // too.
        if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

// Runs the program with the argument vector and waits for it; its output is kept when asked.
// True when it ran and exited with 0.
bool RunTool(const std::string& program, const std::vector<std::string>& arguments, std::string* output,
             std::string* why)
{
    // The pointers lead into the arguments' own strings, which must stay unchanged until the
    // spawn. The first argument is the name the program sees as its own; the file to run is given
    // apart. No shell takes part, so spaces and quotes in a path need no escaping.
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int pipeFds[2] = {-1, -1};
    // Both ends close by themselves in a started program; the copy made as descriptor 1 does not
    // inherit that flag and stays open as its output.
    if (output && pipe2(pipeFds, O_CLOEXEC) != 0) {
        *why = std::string("no pipe: ") + std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (output)
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // Returns the error number itself instead of setting errno, hence strerror(spawned) below.
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (output) {
        // Our copy of the write end must go before the reading starts, or the loop below would
        // never see the end of the output.
        close(pipeFds[1]);
        if (spawned == 0) {
            char buffer[512];
            ssize_t n;
            // Reads to the end before waiting for the exit: a program that fills the pipe would
            // block, and waiting for it first would never finish. A read interrupted by a signal
            // is repeated.
            while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
                if (n > 0)
                    output->append(buffer, static_cast<size_t>(n));
        }
        close(pipeFds[0]);
    }
    if (spawned != 0) {
        *why = std::string("cannot start: ") + std::strerror(spawned);
        return false;
    }
    int status = 0;
    // Also collects the ended child, so that no zombie stays behind.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            *why = std::string("lost: ") + std::strerror(errno);
            return false;
        }
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return true;
    *why = WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                             : "ended by signal " + std::to_string(WTERMSIG(status));
    return false;
}

// Asks whether this desktop's settings have a separate picture for the dark style. If the listing
// fails the answer is no, and only the ordinary key gets set.
bool HasDarkKey(const std::string& gsettings)
{
    std::string keys, why;
    if (!RunTool(gsettings, {"gsettings", "list-keys", kSchema}, &keys, &why))
        return false;
    size_t start = 0;
    while (start < keys.size()) {
        size_t end = keys.find('\n', start);
        if (end == std::string::npos)
            end = keys.size();
        // Compares the whole line, so a longer key that merely starts the same does not match.
        if (keys.compare(start, end - start, "picture-uri-dark") == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// Writes the low byte first: 54 in four bytes becomes 36 00 00 00 in hex. The caller must make
// sure the range lies inside the buffer.
void PutLe(std::vector<uint8_t>& out, size_t at, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

// Runs the commands in order and gives up at the first failure, leaving those already done in
// effect.
void ApplyWallpaper(const DesktopToolFound& tool, const std::string& bmpPath)
{
    const bool dark = tool.tool == DesktopTool::kGsettings && HasDarkKey(tool.path);
    for (const std::vector<std::string>& command : WallpaperCommands(tool, bmpPath, dark)) {
        std::string why;
        if (!RunTool(tool.path, command, nullptr, &why)) {
            std::string line;
            for (const std::string& word : command)
                line += (line.empty() ? "" : " ") + word;
            std::fprintf(stderr, "Desktop wallpaper: %s failed (%s)\n", line.c_str(), why.c_str());
            return;
        }
    }
}

void RunJob(const std::vector<uint8_t>& bytes, const std::string& typeHint, const std::string& bmpPath,
            const DesktopToolFound& tool)
{
    DecodedImage image;
    if (!DecodeImage(bytes.data(), bytes.size(), image, typeHint)) {
        std::fprintf(stderr, "Desktop wallpaper: the picture does not decode\n");
        return;
    }
    std::string why;
    if (!WriteBmp24(bmpPath, image.width, image.height, image.argb, &why)) {
        // The desktop is not pointed at a file that is not there.
        std::fprintf(stderr, "Desktop wallpaper: cannot write %s: %s\n", bmpPath.c_str(), why.c_str());
        return;
    }
    // Without a tool the job ends here, with the BMP written and the desktop untouched.
    if (tool.tool != DesktopTool::kNone)
        ApplyWallpaper(tool, bmpPath);
}

// Guards LastJob(), which must be read or replaced only with this held.
std::mutex& JobMutex()
{
    static std::mutex mutex;
    return mutex;
}

// The last job started: each new one waits for it, so two clicks never write one file at once.
std::shared_future<void>& LastJob()
{
    static std::shared_future<void> last;
    return last;
}

}  // namespace

// Goes through the colon-separated names in order: "ubuntu:GNOME" passes over the first and takes
// gsettings for the second. A known desktop whose program is not found does not end the search;
// when no name works, the default result comes back.
DesktopToolFound FindDesktopTool(std::string_view currentDesktop, std::string_view searchPath)
{
    size_t start = 0;
    while (start <= currentDesktop.size()) {
        size_t end = currentDesktop.find(':', start);
        if (end == std::string_view::npos)
            end = currentDesktop.size();
        const DesktopTool tool = ToolOfDesktop(currentDesktop.substr(start, end - start));
        start = end + 1;
        if (tool == DesktopTool::kNone)
            continue;
        std::string path = FindProgram(ToolName(tool), searchPath);
        if (!path.empty())
            return {tool, std::move(path)};
    }
    return {};
}

DesktopToolFound CurrentDesktopTool()
{
    const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
    const char* path = std::getenv("PATH");
    // An unset variable is passed on as an empty string, for which no tool is found.
    return FindDesktopTool(desktop ? desktop : "", path ? path : "");
}

std::string FileUri(std::string_view absolutePath)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (const char c : absolutePath) {
        // Without this cast a byte above 127 could be negative and index outside the hex digits.
        const auto b = static_cast<unsigned char>(c);
        const bool plain = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
                           b == '-' || b == '.' || b == '_' || b == '~' || b == '/';
        if (plain) {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[b >> 4];
            uri += kHex[b & 15];
        }
    }
    return uri;
}

// gsettings parses its value as GVariant text, where a string stands in quotes: it's becomes
// 'it\'s'.
std::string GVariantString(std::string_view text)
{
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\\' || c == '\'')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "'";
}

// Each inner list is a full argument vector with the program's name first, as RunTool expects. An
// empty result means there is nothing to run.
std::vector<std::vector<std::string>> WallpaperCommands(const DesktopToolFound& tool, const std::string& bmpPath,
                                                        bool withDark)
{
    if (tool.tool == DesktopTool::kPlasma)
        return {{"plasma-apply-wallpaperimage", bmpPath}};
    if (tool.tool != DesktopTool::kGsettings)
        return {};
    const std::string uri = GVariantString(FileUri(bmpPath));
    std::vector<std::vector<std::string>> commands = {{"gsettings", "set", kSchema, "picture-uri", uri}};
    if (withDark)
        commands.push_back({"gsettings", "set", kSchema, "picture-uri-dark", uri});
    // Stretched over the whole screen, as the game shows it.
    commands.push_back({"gsettings", "set", kSchema, "picture-options", "'stretched'"});
    return commands;
}

bool WriteBmp24(const std::string& path, int width, int height, const std::vector<uint32_t>& argb,
                std::string* why)
{
    // Multiplied as size_t, since the product of two int sizes could overflow. Extra pixels are
    // allowed and ignored.
    if (width <= 0 || height <= 0 || argb.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) {
        *why = "no picture";
        return false;
    }
    // Each row is padded to a multiple of four bytes: a width of 5 needs 15 and takes 16, a width
    // of 4 needs exactly 12.
    const size_t rowBytes = (static_cast<size_t>(width) * 3 + 3) & ~size_t(3);
    const size_t pixelBytes = rowBytes * static_cast<size_t>(height);
    // The two headers take 14 + 40 = 54 bytes. The zero fill supplies the row padding and the
    // header fields not set below, among them the one that says uncompressed.
    std::vector<uint8_t> file(54 + pixelBytes, 0);
    file[0] = 'B';
    file[1] = 'M';
    PutLe(file, 2, static_cast<uint32_t>(file.size()), 4);
    PutLe(file, 10, 54, 4);
    PutLe(file, 14, 40, 4);
    PutLe(file, 18, static_cast<uint32_t>(width), 4);
    PutLe(file, 22, static_cast<uint32_t>(height), 4);  // bottom row first
    PutLe(file, 26, 1, 2);
    PutLe(file, 28, 24, 2);
    PutLe(file, 34, static_cast<uint32_t>(pixelBytes), 4);
    PutLe(file, 38, 2835, 4);  // 72 dpi
    PutLe(file, 42, 2835, 4);
    for (int y = 0; y < height; ++y) {
        // A positive height means bottom-up rows, so the picture's top row goes to the end of the
        // file.
        uint8_t* row = &file[54 + rowBytes * static_cast<size_t>(height - 1 - y)];
        for (int x = 0; x < width; ++x) {
            const uint32_t p = argb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
            // Blue, green, red: 0xFF102030 is stored as 30 20 10, and the alpha is dropped.
            row[3 * x] = static_cast<uint8_t>(p);
            row[3 * x + 1] = static_cast<uint8_t>(p >> 8);
            row[3 * x + 2] = static_cast<uint8_t>(p >> 16);
        }
    }
    std::string temporary = path + ".XXXXXX";
    // Replaces the X's in the string itself, so temporary holds the real name from here on. It
    // lies beside the target, so the rename below stays on one file system.
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        *why = std::strerror(errno);
        return false;
    }
    // Flushed before the rename, so that the target's name never stands for data still missing
    // from the disk.
    const bool complete = WriteFully(fd, file.data(), file.size()) && fsync(fd) == 0;
    const int error = errno;
    // The close comes first in the condition so that it runs after a failed write too; the errno
    // saved above then tells the earlier failure.
    if (close(fd) != 0 || !complete) {
        *why = std::strerror(complete ? errno : error);
        unlink(temporary.c_str());
        return false;
    }
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        *why = std::strerror(errno);
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

// Returns at once; the thread owns its copies of everything it uses, so the caller's data may go.
void SetDesktopWallpaperAsync(std::vector<uint8_t> pictureBytes, std::string typeHint, std::string bmpPath,
                              DesktopToolFound tool)
{
    std::lock_guard<std::mutex> lock(JobMutex());
    // Taking the previous future and putting the new one in its place happen under one lock, so
    // two callers cannot both queue behind the same job.
    std::shared_future<void> before = LastJob();
    auto done = std::make_shared<std::promise<void>>();
    LastJob() = done->get_future().share();
    std::thread([before, done, bytes = std::move(pictureBytes), hint = std::move(typeHint),
                 path = std::move(bmpPath), tool = std::move(tool)]() {
        // The first job finds a default future, on which waiting is not allowed.
        if (before.valid())
            before.wait();
        RunJob(bytes, hint, path, tool);
        // The decoder keeps its error text per thread: this thread's goes with it.
        SDL_TLSCleanup();
        // Comes last, so whoever waits knows that the file, the commands and the clean-up are
        // done.
        done->set_value();
    }).detach();
}

// Waiting for the newest job is enough, since it waited for those before it. The threads are
// detached and end with the process, so call this before leaving if a started job has to finish.
void WaitForDesktopWallpaperJobs()
{
    std::shared_future<void> last;
    {
        std::lock_guard<std::mutex> lock(JobMutex());
        // Copied under the lock but waited for outside it, so a new job can still be queued
        // meanwhile; such a job is not waited for.
        last = LastJob();
    }
    if (last.valid())
        last.wait();
}
