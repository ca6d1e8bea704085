#pragma once

#include <string>

namespace ormel_test {

// A private folder for this test process, made on first use (mode 0700) and removed at exit.
const std::string& ScratchDir();
// Removes it now, for a process that leaves through _exit and so skips the removal at exit.
void RemoveScratchDir();

// A new empty folder inside ScratchDir().
std::string MakeTempDir(const std::string& prefix);

// Where a screen test saves the named screenshot: in $ORMEL_SCREENSHOT_DIR when that is set,
// else in the folder given.
std::string ScreenshotPath(const std::string& name, const std::string& otherwise);

// A whole file's bytes; false (and out empty) when it cannot be read.
bool ReadFile(const std::string& path, std::string& out);
// The same, empty when the file cannot be read.
std::string ReadFile(const std::string& path);

// Files that are no regular files, each at its path: what a hostile or broken set-up leaves where
// the game expects a data or save file.
enum class HostileFile { Fifo, LinkToDevZero, LinkLoop, Folder };
struct HostileCase {
    const char* name;
    HostileFile kind;
};
inline constexpr HostileCase kHostileFiles[] = {{"fifo", HostileFile::Fifo},
    {"link_to_dev_zero", HostileFile::LinkToDevZero}, {"link_loop", HostileFile::LinkLoop},
    {"folder", HostileFile::Folder}};
// False when it cannot be made.
bool MakeHostileFile(const std::string& path, HostileFile kind);

}  // namespace ormel_test
