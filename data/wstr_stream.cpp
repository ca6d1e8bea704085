/*
 * Loads a packed file whole, decodes it to UTF-16 and hands it out by character, line or word,
 * with Get, GetLine, ReadWord and SkipBlanks moving one shared position.
 */
#include "data/wstr_stream.h"

#include "data/packed_file.h"

std::u16string DecodeUtf16Le(const std::vector<uint8_t>& bytes)
{
    std::u16string text;
    text.reserve(bytes.size() / 2);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // The low byte comes first: 0x41 then 0x04 gives 0x0441.
        char16_t c = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
        if (c == 0)
            break;
        text += c;
    }
    return text;
}

bool CWStrStream::Open(const std::string& path)
{
    std::vector<uint8_t> bytes;
    // A failed load returns before OpenText, so the previous text and position stay usable.
    if (!OpenPackedStream(path, &bytes))
        return false;
    OpenText(DecodeUtf16Le(bytes));
    return true;
}

void CWStrStream::OpenText(std::u16string text)
{
    m_text = std::move(text);
    m_position = 0;
    m_open = true;
}

int CWStrStream::Get()
{
    // Widening to int keeps the character 0xFFFF (65535) distinct from kEnd (-1).
    return m_position < m_text.size() ? m_text[m_position++] : kEnd;
}

int CWStrStream::Peek() const
{
    return m_position < m_text.size() ? m_text[m_position] : kEnd;
}

bool CWStrStream::GetLine(std::u16string* line, char16_t delimiter)
{
    line->clear();
    if (Eof())
        return false;
    // "a\n\nb" gives "a", "" and "b"; a delimiter at the very end adds no empty line.
    size_t end = m_text.find(delimiter, m_position);
    if (end == std::u16string::npos) {
        line->assign(m_text, m_position);
        m_position = m_text.size();
    } else {
        line->assign(m_text, m_position, end - m_position);
        m_position = end + 1;
    }
    return true;
}

bool CWStrStream::ReadWord(std::u16string* word)
{
    word->clear();
    while (!Eof() && IsSpace(m_text[m_position]))
        ++m_position;
    size_t start = m_position;
    while (!Eof() && !IsSpace(m_text[m_position]))
        ++m_position;
    word->assign(m_text, start, m_position - start);
    return !word->empty();
}

void CWStrStream::SkipBlanks()
{
    while (!Eof() && (m_text[m_position] == u' ' || m_text[m_position] == u'\t'))
        ++m_position;
}
