/*
 * Sets up a temporary folder of recording shell scripts and points the process environment at it,
 * then puts both back on destruction. Each environment change in the constructor goes through Set,
 * which stores the old value first. The scripts append to one log file, whose path they get from
 * the environment, and Runs parses that log back into argument lists.
 */
#include "tests/support/fake_desktop.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Records its arguments NUL-terminated, the run ended by \001; lists the background's keys.
constexpr const char* kScript =
    "#!/bin/sh\n"
    "for a in \"$@\"; do printf '%s\\000' \"$a\"; done >> \"$ORMEL_FAKE_TOOL_LOG\"\n"
    "printf '\\001' >> \"$ORMEL_FAKE_TOOL_LOG\"\n"
    "if [ \"$1\" = list-keys ]; then\n"
    "  printf 'picture-options\\npicture-uri\\n'\n"
    "  [ -n \"$ORMEL_FAKE_NO_DARK\" ] || printf 'picture-uri-dark\\n'\n"
    "fi\n"
    "exit 0\n";

}  // namespace

FakeDesktop::FakeDesktop(const char* desktop, const std::vector<std::string>& tools, const std::string& dataHomeName)
{
    // mkdtemp replaces the X's in this string's own buffer, so it cannot be a constant.
    std::string pattern = std::filesystem::temp_directory_path().string() + "/ormel-desktop-XXXXXX";
    m_folder = mkdtemp(pattern.data()) ? pattern : std::string();
    m_tools = m_folder + "/bin";
    m_dataHome = m_folder + "/" + dataHomeName;
    m_log = m_folder + "/runs";
    std::filesystem::create_directories(m_tools);
    for (const std::string& tool : tools) {
        const std::string path = m_tools + "/" + tool;
        // The temporary stream closes at the end of the statement, so the script is fully written
        // before it becomes executable.
        std::ofstream(path) << kScript;
        chmod(path.c_str(), 0755);
    }
    // Only the fakes: the machine's own tools must not be found.
    Set("PATH", m_tools.c_str());
    Set("XDG_CURRENT_DESKTOP", desktop);
    Set("XDG_DATA_HOME", m_dataHome.c_str());
    Set("ORMEL_FAKE_TOOL_LOG", m_log.c_str());
    // Unset so that a value from outside cannot hide the dark key. This also stores the old value,
    // which lets the destructor undo WithoutDarkKey.
    Set("ORMEL_FAKE_NO_DARK", nullptr);
}

FakeDesktop::~FakeDesktop()
{
    // Newest first: if a name was set twice, its oldest value is restored last and stays.
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
        if (it->set)
            setenv(it->name.c_str(), it->value.c_str(), 1);
        else
            unsetenv(it->name.c_str());
    }
    // The error_code form of remove_all reports a failure without throwing out of the destructor.
    std::error_code ec;
    if (!m_folder.empty())
        std::filesystem::remove_all(m_folder, ec);
}

void FakeDesktop::Set(const char* name, const char* value)
{
    const char* old = std::getenv(name);
    // The old value is copied before setenv, which may invalidate the pointer getenv returned.
    m_saved.push_back({name, old != nullptr, old ? old : ""});
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

void FakeDesktop::WithoutDarkKey()
{
    setenv("ORMEL_FAKE_NO_DARK", "1", 1);
}

std::vector<std::vector<std::string>> FakeDesktop::Runs() const
{
    std::ifstream in(m_log, std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Starts with one open run, and each \001 opens another. "a\0b\0\1" gives {a, b} and an empty
    // run, which the last pop_back drops; a log that does not exist gives no runs.
    std::vector<std::vector<std::string>> runs(1);
    std::string word;
    for (const char c : all) {
        if (c == '\0') {
            runs.back().push_back(word);
            word.clear();
        } else if (c == '\1') {
            runs.emplace_back();
        } else {
            word += c;
        }
    }
    runs.pop_back();
    return runs;
}

std::string PathOfFileUri(const std::string& uri)
{
    if (uri.rfind("file://", 0) != 0)
        return {};
    std::string path;
    for (size_t i = 7; i < uri.size(); ++i) {
        // Both hex digits must be there, else the percent sign is copied as it is. "%20" becomes
        // 0x20, a space.
        if (uri[i] == '%' && i + 2 < uri.size()) {
            path += static_cast<char>(std::stoi(uri.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            path += uri[i];
        }
    }
    return path;
}
