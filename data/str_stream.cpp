#include "data/str_stream.h"

#include "data/packed_file.h"

#include <algorithm>
#include <cstdint>
#include <locale>
#include <vector>

CStrStream::CStrStream()
{
    // Word reads must split on the same white space whatever the program's global locale is.
    imbue(std::locale::classic());
}

CStrStream::CStrStream(const std::string& path) : CStrStream()
{
    Open(path);
}

bool CStrStream::Open(const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (!OpenPackedStream(path, &bytes))
        return false;
    auto end = std::find(bytes.begin(), bytes.end(), uint8_t(0));
    OpenText(std::string(bytes.begin(), end));
    return true;
}

void CStrStream::OpenText(std::string text)
{
    str(std::move(text));
    clear();
    m_open = true;
}
