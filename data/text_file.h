#pragma once

// Reads an 8-bit keyword-tree file of the data file (ASE shapes, gameplay settings, level
// geometry) one top-level node at a time. Call ReadNode until a node with endOfFile comes back;
// at the top level a stray "}" is a node with the closed flag and no name.

#include "data/str_stream.h"
#include "data/text_node.h"

#include <string>

class CTextFile {
public:
    explicit CTextFile(const std::string& path);
    // A tree read from text in memory (tests, tools).
    static CTextFile FromText(std::string text);
    ~CTextFile() = default;

    bool IsOpened() const { return m_opened; }
    CTextNode ReadNode();

private:
    struct FromTextTag {};
    CTextFile(FromTextTag, std::string text);

    CStrStream m_stream;
    bool m_opened = false;
};
