/*
 * Reads the font description and the text file into global tables that all fonts share.
 * LoadFontTables does this once, turning each file into wide text and handing it to a reader that
 * appends narrow strings. The font reader keeps characters and widths, and pairs and shifts, in
 * parallel vectors, so an entry's index ties the two together. LookUpText only searches the result
 * and never triggers loading.
 */
#include "engine/font_tables.h"

#include <algorithm>
#include <cstdlib>

#include "data/text_codec.h"
#include "data/wstr_stream.h"

std::vector<char> FontChars;
std::vector<int8_t> FontWidths;
std::vector<std::string> FontPairs;
std::vector<int32_t> FontPairShifts;
std::map<std::string, std::string> TextTable;
int32_t FontTablesLoaded = 0;

namespace {

// Lines of any length: no fixed conversion buffer cuts a long text.
std::string NarrowLine(std::u16string_view line)
{
    return ToNarrowString(line);
}

// Lines split at line feeds; a final line feed starts no further line. Nothing is trimmed.
std::vector<std::string> SplitLines(std::u16string_view text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // Empty lines in the middle are kept, since the font reader counts lines in twos: "a\n\nb"
    // gives "a", "" and "b".
    while (start < text.size()) {
        size_t end = text.find(u'\n', start);
        if (end == std::u16string_view::npos)
            end = text.size();
        lines.push_back(NarrowLine(text.substr(start, end - start)));
        start = end + 1;
    }
    return lines;
}

std::string BlanksForUnderscores(std::string s)
{
    std::replace(s.begin(), s.end(), '_', ' ');
    return s;
}

std::u16string ReadWideFile(const char* path)
{
    CWStrStream stream;
    if (!stream.Open(path))
        return {};
    return stream.Text();
}

}  // namespace

void ReadFontTable(std::u16string_view text)
{
    bool kerning = false;
    bool firstOfPair = true;
    for (const std::string& line : SplitLines(text)) {
        // A section line leaves the pairing untouched, so each section needs an even number of
        // lines.
        if (line == "WIDTH" || line == "SOCHET") {
            kerning = line == "SOCHET";
            continue;
        }
        if (firstOfPair) {
            // An empty first line adds the character 0.
            if (kerning)
                FontPairs.push_back(line);
            else
                FontChars.push_back(line.empty() ? '\0' : line[0]);
        } else {
            // Text that isn't a number gives 0; a glyph width must fit in 8 signed bits, so 127 at
            // most.
            const int number = std::atoi(line.c_str());
            if (kerning)
                FontPairShifts.push_back(number);
            else
                FontWidths.push_back(static_cast<int8_t>(number));
        }
        firstOfPair = !firstOfPair;
    }
}

void ReadTextTable(std::u16string_view text)
{
    CWStrStream stream;
    stream.OpenText(std::u16string(text));
    std::vector<std::u16string> lines;
    std::u16string line;
    while (stream.GetLine(&line))
        lines.push_back(line);
    for (const std::u16string& wide : lines) {
        const std::string narrow = NarrowLine(wide);
        const size_t eq = narrow.find('=');
        if (eq == std::string::npos)
            continue;
        // Only the first "=" splits, so the text may contain more: "NEW_GAME=A=B" stores "A=B"
        // under "NEW GAME".
        TextTable[BlanksForUnderscores(narrow.substr(0, eq))] = BlanksForUnderscores(narrow.substr(eq + 1));
    }
}

void LoadFontTables()
{
    if (FontTablesLoaded)
        return;
    ReadFontTable(ReadWideFile("Gonfig\\font.txt"));
    ReadTextTable(ReadWideFile("Gonfig\\texts.tex"));
    // Set even when a file didn't open, so it isn't tried again.
    FontTablesLoaded = 1;
}

std::string LookUpText(const std::string& key)
{
    auto it = TextTable.find(key);
    return it == TextTable.end() ? key : it->second;
}

void ResetFontTables()
{
    // The readers append, so loading again without this would double the vectors.
    FontChars.clear();
    FontWidths.clear();
    FontPairs.clear();
    FontPairShifts.clear();
    TextTable.clear();
    FontTablesLoaded = 0;
}
