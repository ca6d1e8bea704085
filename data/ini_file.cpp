/*
 * Finds one integer in a settings file, reading and scanning the whole file anew on each call.
 * ReadIniInt remembers whether the latest header named the wanted section and returns at the first
 * matching key there, so the first of duplicate keys wins and a section split over several headers
 * is searched in every part.
 */
#include "data/ini_file.h"

#include <cctype>
#include <cstdint>
#include <sstream>
#include <vector>

#include "engine/log.h"
#include "platform/regular_file.h"

namespace {

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

bool SameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Leading sign and digits only, as the classic profile reader does; saturates instead of
// overflowing.
int LeadingInt(const std::string& value)
{
    size_t i = 0;
    bool negative = false;
    if (i < value.size() && (value[i] == '-' || value[i] == '+'))
        negative = value[i++] == '-';
    long long n = 0;
    // Once n reaches 2^32, further digits are passed over without being added, so n cannot
    // overflow. "99999999999" stops growing after ten digits and is then cut to 2147483647; with a
    // minus sign it gives -2147483647.
    for (; i < value.size() && std::isdigit(static_cast<unsigned char>(value[i])); ++i)
        if (n < 1LL << 32)
            n = n * 10 + (value[i] - '0');
    if (n > 0x7FFFFFFF)
        n = 0x7FFFFFFF;
    return static_cast<int>(negative ? -n : n);
}

}  // namespace

int ReadIniInt(const std::string& path, const std::string& section, const std::string& key, int fallback)
{
    // A settings file that is no regular file (a FIFO would block the start) counts as absent.
    std::vector<uint8_t> bytes;
    RegularFileOpen problem;
    if (!ReadRegularFile(path, &bytes, &problem)) {
        // A missing file is an ordinary case and gives the fallback silently; other problems are
        // logged first.
        if (problem.problem != FileOpenProblem::Missing)
            Log("%s: %s; its settings are not used", path.c_str(), problem.reason.c_str());
        return fallback;
    }
    std::istringstream file(std::string(bytes.begin(), bytes.end()));
    std::string line;
    bool inSection = false;
    while (std::getline(file, line)) {
        line = Trimmed(line);
        if (line.empty() || line[0] == ';')
            continue;
        if (line.front() == '[') {
            const size_t close = line.find(']');
            // Text behind the bracket is ignored, and a header without a closing bracket matches
            // no section, which also ends the one before it.
            inSection = close != std::string::npos && SameName(Trimmed(line.substr(1, close - 1)), section);
            continue;
        }
        const size_t equals = line.find('=');
        // The line splits at its first equals sign, and text after the digits is dropped: "size =
        // 12 px" gives 12.
        if (inSection && equals != std::string::npos && SameName(Trimmed(line.substr(0, equals)), key))
            return LeadingInt(Trimmed(line.substr(equals + 1)));
    }
    return fallback;
}
