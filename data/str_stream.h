#pragma once

// A file of the data file held whole in memory as an 8-bit text input stream. Once open it holds
// no handle of the data file; Close only clears the open flag and the text stays readable.

#include <sstream>
#include <string>

class CStrStream : public std::istringstream {
public:
    CStrStream();
    explicit CStrStream(const std::string& path);

    // Reads the file of the data file; the text ends at its first zero byte.
    bool Open(const std::string& path);
    // Uses text as the file's contents (tests, tools).
    void OpenText(std::string text);
    void Close() { m_open = false; }
    bool IsOpen() const { return m_open; }

private:
    bool m_open = false;
};
