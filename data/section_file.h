#pragma once

// Reads a UTF-16 keyword-tree file of the data file (menu and dialog descriptions) into the same
// nodes as CTextFile, every name and text converted to 8 bits (Windows-1252, '?' for characters
// it lacks). A leading byte-order mark is skipped like any text before the first node. Unlike
// CTextFile, a key alone on its line has no values: it never takes the next line's words.

#include "data/text_node.h"
#include "data/wstr_stream.h"

#include <string>

class CSectionFile {
public:
    explicit CSectionFile(const std::string& path);
    static CSectionFile FromText(std::u16string text);
    ~CSectionFile() = default;

    bool IsOpened() const { return m_opened; }
    CTextNode ReadBlock();

private:
    struct FromTextTag {};
    CSectionFile(FromTextTag, std::u16string text);

    CWStrStream m_stream;
    bool m_opened = false;
};
