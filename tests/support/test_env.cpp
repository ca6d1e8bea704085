#include "tests/support/test_env.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>

namespace ormel_test {
namespace {

struct Scratch {
    std::string path;
    Scratch()
    {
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

std::string MakeTempDir(const std::string& prefix)
{
    std::string templ = ScratchDir() + "/" + prefix + "-XXXXXX";
    if (!mkdtemp(templ.data()))
        throw std::runtime_error("cannot create a temporary folder");
    return templ;
}

}  // namespace ormel_test
