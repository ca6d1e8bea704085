/*
 * Decides in which encoding a file is stored and converts its bytes in place. LoadManifest
 * collects patterns for the UTF-16 files and must run before the conversions that depend on them.
 * ConvertForPacking then looks a path up with FindUtf16: a match is stored as UTF-16LE, other
 * known text files as Windows-1252, and the rest stays unchanged. Paths and patterns are compared
 * in lower case.
 */
#include "tools/packer/pack_rules.h"

#include "data/text_codec.h"
#include "platform/regular_file.h"

#include <algorithm>
#include <fnmatch.h>
#include <sstream>

namespace {

// Changes ASCII letters alone, so the bytes of UTF-8 characters in a path stay intact.
std::string Lower(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

bool StartsWith(const std::vector<uint8_t>& bytes, std::initializer_list<uint8_t> prefix)
{
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

// The line (1-based) of the first character outside Windows-1252, or 0.
int FirstUnmappableLine(const std::u16string& text)
{
    std::string narrow = Utf16ToWindows1252(text);
    std::u16string back = Windows1252ToUtf16(narrow);
    if (back == text)
        return 0;
    size_t at = std::mismatch(back.begin(), back.end(), text.begin(), text.end()).first - back.begin();
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), u'\n'));
}

}  // namespace

// Adds to the patterns already loaded. On a bad line it returns false, and the entries read before
// that line stay in the list.
bool PackRules::LoadManifest(const std::string& path, std::string* error)
{
    std::vector<uint8_t> bytes;
    RegularFileOpen problem;
    if (!ReadRegularFile(path, &bytes, &problem)) {
        *error = "cannot read the manifest " + path + ": " + problem.reason;
        return false;
    }
    std::istringstream file(std::string(bytes.begin(), bytes.end()));
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        // Without a '#', find gives npos and the whole line is kept. Splitting at white space also
        // drops the "\r" of Windows line ends, but it means a pattern can't contain a space.
        std::istringstream words(line.substr(0, line.find('#')));
        Utf16Pattern entry;
        std::string option;
        if (!(words >> entry.pattern))
            continue;
        entry.pattern = Lower(entry.pattern);
        if (words >> option) {
            if (option != "nobom") {
                *error = path + ", line " + std::to_string(number) + ": unknown option \"" + option + "\"";
                return false;
            }
            entry.withBom = false;
        }
        utf16Patterns.push_back(entry);
    }
    return true;
}

const PackRules::Utf16Pattern* PackRules::FindUtf16(const std::string& relativePath) const
{
    std::string path = Lower(relativePath);
    for (const Utf16Pattern& entry : utf16Patterns) {
        if (fnmatch(entry.pattern.c_str(), path.c_str(), FNM_PATHNAME) == 0)
            return &entry;
    }
    return nullptr;
}

bool IsNarrowTextFile(const std::string& relativePath)
{
    static const char* const kExtensions[] = {".txt", ".tex", ".lst", ".ase", ".lef", ".prs", ".xml", ".ini"};
    std::string path = Lower(relativePath);
    for (const char* extension : kExtensions) {
        std::string_view ext(extension);
        // The path must be longer than the extension, so a bare ".txt" doesn't count as text.
        if (path.size() > ext.size() && path.compare(path.size() - ext.size(), ext.size(), ext) == 0)
            return true;
    }
    return false;
}

bool ConvertForPacking(const PackRules& rules, const std::string& relativePath, std::vector<uint8_t>* bytes,
    std::string* error)
{
    const PackRules::Utf16Pattern* utf16 = rules.FindUtf16(relativePath);
    if (!utf16 && !IsNarrowTextFile(relativePath))
        return true;  // pictures, sounds: as they are
    // Comes before the UTF-8 steps, which would take these bytes for broken text.
    if (utf16 != nullptr && StartsWith(*bytes, {0xFF, 0xFE})) {
        if (!utf16->withBom)
            bytes->erase(bytes->begin(), bytes->begin() + 2);
        return true;  // already UTF-16LE
    }
    if (utf16 != nullptr && std::find(bytes->begin(), bytes->end(), uint8_t(0)) != bytes->end()) {
        // Zero bytes never occur in UTF-8 text: this is UTF-16LE without its mark.
        if (utf16->withBom)
            bytes->insert(bytes->begin(), {0xFF, 0xFE});
        return true;
    }
    std::string text(bytes->begin(), bytes->end());
    // The UTF-8 mark is dropped before converting, so it isn't carried into either stored form.
    if (StartsWith(*bytes, {0xEF, 0xBB, 0xBF}))
        text.erase(0, 3);
    if (!IsValidUtf8(text)) {
        if (utf16) {
            *error = relativePath + " is listed as UTF-16 but its source is not UTF-8";
            return false;
        }
        return true;  // an 8-bit file already in its stored form
    }
    std::u16string wide = Utf8ToUtf16(text);
    if (utf16 != nullptr) {
        bytes->clear();
        if (utf16->withBom)
            bytes->assign({0xFF, 0xFE});
        for (char16_t c : wide) {
            // Low byte first: 0x20AC is stored as AC 20. Surrogate pairs pass through as two
            // units.
            bytes->push_back(static_cast<uint8_t>(c & 0xFF));
            bytes->push_back(static_cast<uint8_t>(c >> 8));
        }
        return true;
    }
    // On failure the bytes are still the source's own, since they are replaced only after this
    // test.
    if (int line = FirstUnmappableLine(wide)) {
        *error = relativePath + ", line " + std::to_string(line) +
                 ": a character that 8-bit text (Windows-1252) cannot hold; list the file as UTF-16 or "
                 "change the text";
        return false;
    }
    std::string narrow = Utf16ToWindows1252(wide);
    bytes->assign(narrow.begin(), narrow.end());
    return true;
}
