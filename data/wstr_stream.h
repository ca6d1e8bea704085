#pragma once

// A file of the data file held whole in memory as UTF-16 text (little-endian on disk). A
// byte-order mark stays in the text as its first character; an odd last byte is dropped. Like
// CStrStream it holds no handle once open.

#include <cstdint>
#include <string>
#include <vector>

class CWStrStream {
public:
    static constexpr int kEnd = -1;

    CWStrStream() = default;
    explicit CWStrStream(const std::string& path) { Open(path); }

    // The text ends at its first zero character.
    bool Open(const std::string& path);
    void OpenText(std::u16string text);
    void Close() { m_open = false; }
    bool IsOpen() const { return m_open; }
    const std::u16string& Text() const { return m_text; }

    // The next character, or kEnd.
    int Get();
    int Peek() const;
    bool Eof() const { return m_position >= m_text.size(); }
    // Reads up to delimiter (consumed, not stored). False only when nothing was left to read.
    bool GetLine(std::u16string* line, char16_t delimiter = u'\n');
    // Skips white space, then reads up to the next white space. False when no word is left.
    bool ReadWord(std::u16string* word);
    // Skips blanks and tabs only.
    void SkipBlanks();

    static bool IsSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

private:
    bool m_open = false;
    std::u16string m_text;
    size_t m_position = 0;
};

// Little-endian UTF-16 bytes to text, up to the first zero character.
std::u16string DecodeUtf16Le(const std::vector<uint8_t>& bytes);
