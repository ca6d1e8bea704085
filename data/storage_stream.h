#pragma once

// A file of the data file as bytes with random access. It is also the byte source of the XML
// reader. A name that starts with "NativeFileSystem\" names a loose file relative to the
// working folder instead.

#include "data/xml/xml_reader.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr const char* kNativeFileMarker = "NativeFileSystem";

// "//" becomes one backslash (again and again), then every remaining "/" goes:
// "Particles//combo_3x.prs" -> "Particles\combo_3x.prs".
std::string NormalizeStreamName(std::string_view name);

// For a normalised name that starts with the marker: true, with *diskPath the loose file relative
// to the working folder, or "" when the rest is refused (empty, absolute, or holding "..").
// False for names that do not start with it.
bool NativeFileName(std::string_view normalized, std::string* diskPath);

enum StreamOrigin : int { kSeekBegin = 0, kSeekCurrent = 1, kSeekEnd = 2 };

class CStorageStream : public IXmlByteSource {
public:
    CStorageStream() = default;
    explicit CStorageStream(const std::string& name) { Open(name); }
    ~CStorageStream() override = default;
    CStorageStream(const CStorageStream&) = delete;
    CStorageStream& operator=(const CStorageStream&) = delete;

    // Reopening an open stream closes the first file. The result is also IsOpen().
    bool Open(const std::string& name);
    void Close();
    bool IsOpen() const { return m_open; }

    // Up to size bytes from the position; the count actually read (0 when closed).
    int Read(void* buffer, int size) override;
    long Size() const override { return m_open ? static_cast<long>(m_bytes.size()) : 0; }
    uint32_t GetSize() const { return static_cast<uint32_t>(Size()); }
    uint32_t Tell() const { return m_open ? static_cast<uint32_t>(m_position) : 0; }
    // The offset counts forward from the origin; a closed stream ignores seeks.
    void Seek(uint32_t offset, int origin);
    // True when closed or when the position is at (or past) the end.
    bool Eof() const { return !m_open || m_position >= m_bytes.size(); }

    // The whole file, for loaders that read it in one go.
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    bool m_open = false;
    std::vector<uint8_t> m_bytes;
    uint64_t m_position = 0;
};

// Reads a whole file by the game's rules for names (those of CStorageStream::Open).
bool ReadDataFile(const std::string& name, std::vector<uint8_t>* bytes);
