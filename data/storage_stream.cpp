/*
 * Turns a game file name into bytes and serves them as a seekable stream held whole in memory. The
 * name is normalised first, and its start then decides between a loose file on disk and the packed
 * data file. CStorageStream loads everything in Open; Read and Seek afterwards work only on the
 * loaded bytes and a position.
 */
#include "data/storage_stream.h"

#include "data/packed_file.h"
#include "platform/regular_file.h"

#include <algorithm>
#include <cstring>

std::string NormalizeStreamName(std::string_view name)
{
    // Replacing "//" never makes a new "//", so one pass from the left does it.
    std::string result;
    result.reserve(name.size());
    // In "a///b" the first two slashes become one backslash and the third, now single, is dropped,
    // giving "a\b".
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] != '/')
            result += name[i];
        else if (i + 1 < name.size() && name[i + 1] == '/')
            result += '\\', ++i;
    }
    return result;
}

bool NativeFileName(std::string_view normalized, std::string* diskPath)
{
    diskPath->clear();
    std::string_view marker = kNativeFileMarker;
    if (!normalized.starts_with(marker))
        return false;
    // From here on the result is true even when the path is refused. The empty diskPath then makes
    // ReadDataFile fail instead of looking in the packed file.
    std::string_view rest = normalized.substr(marker.size());
    if (rest.empty() || rest[0] != '\\')
        return true;
    rest.remove_prefix(1);
    std::string path;
    while (true) {
        size_t split = rest.find('\\');
        std::string_view element = rest.substr(0, split);
        // No empty element (a leading backslash would make the rest absolute), no way up, no drive.
        if (element.empty() || element == ".." || element.find(':') != std::string_view::npos)
            return true;
        // Elements are joined again with forward slashes for the disk: "NativeFileSystem\a\b.txt"
        // gives "a/b.txt".
        if (!path.empty())
            path += '/';
        path += element;
        if (split == std::string_view::npos)
            break;
        rest = rest.substr(split + 1);
    }
    *diskPath = path;
    return true;
}

bool ReadDataFile(const std::string& name, std::vector<uint8_t>* bytes)
{
    std::string normalized = NormalizeStreamName(name);
    std::string diskPath;
    if (NativeFileName(normalized, &diskPath))
        return !diskPath.empty() && ReadRegularFile(diskPath, bytes);
    return OpenPackedStream(normalized, bytes);
}

bool CStorageStream::Open(const std::string& name)
{
    // Closing first means a failed reopen leaves a closed, empty stream, not the previous file.
    Close();
    m_open = ReadDataFile(name, &m_bytes);
    if (!m_open)
        m_bytes.clear();
    return m_open;
}

void CStorageStream::Close()
{
    m_open = false;
    m_bytes.clear();
    m_bytes.shrink_to_fit();
    m_position = 0;
}

int CStorageStream::Read(void* buffer, int size)
{
    // Seek may have put the position past the end. This test also keeps the subtraction below from
    // wrapping round.
    if (!m_open || size <= 0 || m_position >= m_bytes.size())
        return 0;
    size_t count = std::min(static_cast<size_t>(size), static_cast<size_t>(m_bytes.size() - m_position));
    std::memcpy(buffer, m_bytes.data() + m_position, count);
    m_position += count;
    return static_cast<int>(count);
}

void CStorageStream::Seek(uint32_t offset, int origin)
{
    if (!m_open)
        return;
    // The position is not clamped to the size; past the end, Read gives 0 and Eof is true. An
    // unknown origin leaves it unchanged.
    switch (origin) {
    case kSeekBegin:
        m_position = offset;
        break;
    case kSeekCurrent:
        m_position += offset;
        break;
    case kSeekEnd:
        m_position = m_bytes.size() + offset;
        break;
    default:
        break;
    }
}
