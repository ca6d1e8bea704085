/*
 * Parses one node per call by recursive descent: it finds a marker, reads the key, then takes
 * values until the line ends. A value that opens a block goes to ReadBlock, which calls the node
 * parser again until a node flagged as closed or end of file comes back. Words are consumed as
 * they are read and cannot be put back, so the order of the source calls is part of the grammar.
 */
#include "data/text_tree_reader.h"

#include <charconv>
#include <cfloat>
#include <climits>
#include <cmath>

namespace {

// Only a digit or a minus counts, so ".5" and "+5" give no entry, while a lone "-" gives the
// integer 0.
bool StartsNumber(const std::string& word)
{
    return !word.empty() && ((word[0] >= '0' && word[0] <= '9') || word[0] == '-');
}

bool EndsWithQuote(const std::string& word)
{
    return !word.empty() && word.back() == '"';
}

CTextEntry NumberEntry(const std::string& word)
{
    CTextEntry entry;
    // The point alone decides the kind: "2.0" is a float, but "1e5" is an integer entry holding 1.
    if (word.find('.') != std::string::npos) {
        entry.kind = kEntryFloat;
        entry.floatValue = ParseFloatWord(word);
    } else {
        entry.kind = kEntryInt;
        entry.intValue = ParseIntWord(word);
    }
    return entry;
}

void ReadBlock(ITextTreeSource& source, int depth, CTextNode* node)
{
    while (true) {
        CTextNode child = ReadTextTreeNode(source, depth + 1);
        // The end of the file closes an open block too, keeping the nodes read so far. Each child
        // becomes an entry of its own, so an empty block adds none.
        if (child.closed || child.endOfFile)
            return;
        CTextEntry entry;
        entry.kind = kEntryBlock;
        entry.subNode = std::move(child);
        node->entries.push_back(std::move(entry));
    }
}

// Words are joined by single blanks up to the one that ends with a quote; the quotes go.
std::string ReadQuoted(ITextTreeSource& source, const std::string& first, std::string* last)
{
    std::string text = first;
    *last = first;
    bool terminated = EndsWithQuote(first);
    while (!terminated && source.ReadWord(last)) {
        text += ' ';
        text += *last;
        terminated = EndsWithQuote(*last);
    }
    text.erase(0, 1);
    // Without a closing quote the text runs to the end of the file and its last character is kept.
    // A word of a single quote is already empty after the erase, hence the second test.
    if (terminated && !text.empty())
        text.pop_back();
    return text;
}

}  // namespace

CTextNode ReadTextTreeNode(ITextTreeSource& source, int depth)
{
    CTextNode node;
    char marker = 0;
    if (!source.FindMarker(&marker)) {
        node.endOfFile = true;
        return node;
    }
    if (marker == '}') {
        node.closed = true;
        return node;
    }
    if (!source.ReadWord(&node.name))
        return node;
    if (!source.LoneKeyReadsOn() && source.AtNodeEnd())
        return node;
    std::string word;
    std::string last;
    // Otherwise the first value may stand on a later line: ReadWord skips line ends before it.
    while (source.ReadWord(&word)) {
        // For an unquoted word this is the word itself; ReadQuoted replaces it with the closing
        // word, so one number test serves both.
        last = word;
        std::string quoted;
        bool isString = false;
        if (word[0] == '{') {
            if (depth < kMaxTextTreeDepth)
                ReadBlock(source, depth, &node);
        } else if (word[0] == '"') {
            quoted = ReadQuoted(source, word, &last);
            isString = true;
            CTextEntry entry;
            entry.kind = kEntryString;
            entry.textValue = quoted;
            node.entries.push_back(std::move(entry));
        }
        // A quoted string's closing word that looks like a number also gives a number.
        if (StartsNumber(last)) {
            // A string "combo 3x" ends in the word 3x", so it adds the string entry and then an
            // integer entry of 3 that carries the same text.
            CTextEntry entry = NumberEntry(last);
            if (isString)
                entry.textValue = quoted;
            node.entries.push_back(std::move(entry));
        }
        // Tested after each value, so values may follow a block's "}" on the same line.
        if (source.AtNodeEnd())
            break;
    }
    return node;
}

int32_t ParseIntWord(const std::string& word)
{
    size_t i = 0;
    bool negative = i < word.size() && word[i] == '-';
    if (negative)
        ++i;
    int64_t value = 0;
    for (; i < word.size() && word[i] >= '0' && word[i] <= '9'; ++i) {
        value = value * 10 + (word[i] - '0');
        // The limit is one above INT_MAX so that "-2147483648" comes out exactly; without the
        // minus, the same digits are cut to INT_MAX below.
        if (value > int64_t(INT_MAX) + 1)
            value = int64_t(INT_MAX) + 1;  // stays clamped; keeps the sum from growing
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int32_t>(value);
}

float ParseFloatWord(const std::string& word)
{
    double value = 0.0;
    const char* begin = word.data();
    const char* end = begin + word.size();
    // Parsing stops at the first character that does not fit, so "1.5abc" gives 1.5.
    auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::general);
    // from_chars leaves value unchanged in this case, so it is set here: "1.0e-999" gives 0 and
    // "1.0e999" gives DBL_MAX, which is then cut to FLT_MAX.
    if (ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: tell the two apart by the exponent's sign.
        size_t e = std::string_view(begin, static_cast<size_t>(ptr - begin)).find_first_of("eE");
        bool tiny = e != std::string::npos && e + 1 < word.size() && word[e + 1] == '-';
        value = tiny ? 0.0 : (word[0] == '-' ? -DBL_MAX : DBL_MAX);
    } else if (ec != std::errc() || !std::isfinite(value)) {
        return 0.0f;
    }
    // Clamped before the cast, because converting a double beyond float's range is undefined.
    if (value > FLT_MAX)
        return FLT_MAX;
    if (value < -FLT_MAX)
        return -FLT_MAX;
    return static_cast<float>(value);
}
