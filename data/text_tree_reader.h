#pragma once

// The one parser behind CTextFile (8-bit files) and CSectionFile (UTF-16 files). A source
// hands out the file's characters in the forms the grammar needs.

#include "data/text_node.h"

#include <string>

class ITextTreeSource {
public:
    virtual ~ITextTreeSource() = default;
    // Skips to the next '*' or '}' and consumes it; false at the end of the text.
    virtual bool FindMarker(char* marker) = 0;
    // Skips white space (line ends included) and reads one word, as 8-bit text.
    virtual bool ReadWord(std::string* word) = 0;
    // Skips blanks and tabs; true when a line end or the end of the text follows.
    virtual bool AtNodeEnd() = 0;
    // Whether a key alone on its line takes the next line's words as its values (the 8-bit
    // files' way); otherwise it has no values.
    virtual bool LoneKeyReadsOn() const { return true; }
};

// Blocks nest at most this deep; a "{" deeper down is dropped like any word of no value kind.
constexpr int kMaxTextTreeDepth = 64;

CTextNode ReadTextTreeNode(ITextTreeSource& source, int depth = 0);

// Number words as the tree reads them, independent of any locale: the longest leading part that
// forms a number counts ("7abc" is 7, "-" is 0); out-of-range values clamp to the type's range.
int32_t ParseIntWord(const std::string& word);
float ParseFloatWord(const std::string& word);
