#pragma once

// The keyword tree of the game's text data files: a node is "*KEY value value ...", a value is
// a block of nodes, a quoted string, an integer or a float. Readers walk nodes and entries
// themselves by name and index.

#include <cstdint>
#include <string>
#include <vector>

enum TextEntryKind : uint32_t {
    kEntryBlock = 0,   // subNode holds one node of the block
    kEntryString = 1,  // textValue
    kEntryInt = 2,     // intValue
    kEntryFloat = 3,   // floatValue
};

struct CTextEntry;

struct CTextNode {
    std::string name;                // the key without its asterisk
    std::vector<CTextEntry> entries; // the values in file order
    bool closed = false;             // this node stands for the "}" that ended a block
    bool endOfFile = false;          // the file ended before another node was found
};

struct CTextEntry {
    uint32_t kind = kEntryString;
    float floatValue = 0.0f;
    int32_t intValue = 0;
    // The string; also on the number entry made from a quoted string's last word.
    std::string textValue;
    CTextNode subNode;
};
