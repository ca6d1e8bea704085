/*
 * Gives a test process its scratch folder, whole-file reads and awkward file-system entries. The
 * folder belongs to a function-local static, so its first use creates it and a normal exit deletes
 * it; MakeTempDir builds inside it. Failing to make a folder throws, while ReadFile and
 * MakeHostileFile report failure by their result.
 */
#include "tests/support/test_env.h"

#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace ormel_test {
namespace {

struct Scratch {
    std::string path;
    Scratch()
    {
        // mkdtemp overwrites the six X characters in this buffer with a unique suffix, so path is
        // taken from it only afterwards.
        std::string templ = (std::filesystem::temp_directory_path() / "ormel-test-XXXXXX").string();
        if (!mkdtemp(templ.data()))
            throw std::runtime_error("cannot create a scratch folder");
        path = templ;
        std::filesystem::create_directories(path + "/data-home");
        std::filesystem::create_directories(path + "/runtime");
        chmod((path + "/runtime").c_str(), 0700);
    }
    ~Scratch()
    {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

const std::string& ScratchDir()
{
    static Scratch scratch;
    return scratch.path;
}

void RemoveScratchDir()
{
    std::error_code ec;
    // The static object keeps its path, so a later normal exit just finds nothing left to remove.
    std::filesystem::remove_all(ScratchDir(), ec);
}

bool ReadFile(const std::string& path, std::string& out)
{
    out.clear();
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        out.append(buffer, n);
    const bool ok = !std::ferror(file);  // a folder opens but does not read
    std::fclose(file);
    if (!ok)
        out.clear();
    return ok;
}

std::string ReadFile(const std::string& path)
{
    std::string bytes;
    ReadFile(path, bytes);
    return bytes;
}

std::string MakeTempDir(const std::string& prefix)
{
    std::string templ = ScratchDir() + "/" + prefix + "-XXXXXX";
    if (!mkdtemp(templ.data()))
        throw std::runtime_error("cannot create a temporary folder");
    return templ;
}

std::string ScreenshotPath(const std::string& name, const std::string& otherwise)
{
    const char* folder = std::getenv("ORMEL_SCREENSHOT_DIR");
    return (folder ? std::string(folder) : otherwise) + "/" + name;
}

bool MakeHostileFile(const std::string& path, HostileFile kind)
{
    switch (kind) {
    case HostileFile::Fifo:
        return mkfifo(path.c_str(), 0600) == 0;
    case HostileFile::LinkToDevZero:
        return symlink("/dev/zero", path.c_str()) == 0;
    case HostileFile::LinkLoop:
        // Given an absolute path, the link names itself, so following it never reaches a file.
        return symlink(path.c_str(), path.c_str()) == 0;
    case HostileFile::Folder:
        return mkdir(path.c_str(), 0700) == 0;
    }
    return false;
}

}  // namespace ormel_test
