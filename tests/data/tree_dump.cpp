/*
 * Turns nodes into short strings that tests can compare. Dump and DumpEntry call each other for
 * nested blocks, and DumpAll reads from any function that returns nodes.
 */
#include "tests/data/tree_dump.h"

#include <cstdio>

namespace data_test {

namespace {

std::string DumpEntry(const CTextEntry& entry)
{
    char number[64];
    switch (entry.kind) {
    case kEntryBlock:
        return "{" + Dump(entry.subNode) + "}";
    case kEntryString:
        return "'" + entry.textValue + "'";
    case kEntryInt:
        std::snprintf(number, sizeof number, "i%d", entry.intValue);
        break;
    default:
        std::snprintf(number, sizeof number, "f%g", entry.floatValue);
        break;
    }
    // A number that carries text shows it after a tilde, as in i1~'Level 1'.
    return entry.textValue.empty() ? number : number + ("~'" + entry.textValue + "'");
}

}  // namespace

std::string Dump(const CTextNode& node)
{
    if (node.endOfFile)
        return "$";
    if (node.closed)
        return "}";
    std::string text = node.name + "(";
    for (size_t i = 0; i < node.entries.size(); ++i)
        text += (i ? " " : "") + DumpEntry(node.entries[i]);
    return text + ")";
}

std::string DumpAll(const std::function<CTextNode()>& read)
{
    std::string text;
    // The limit turns a reader that never reports the end into a failed comparison instead of a
    // hang.
    for (int i = 0; i < 1000; ++i) {
        CTextNode node = read();
        text += (i ? " | " : "") + Dump(node);
        if (node.endOfFile)
            return text;
    }
    return text + " <no end>";
}

}  // namespace data_test
