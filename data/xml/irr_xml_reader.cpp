// The only file that includes irrXML (its header needs C++17).
#include "data/xml/xml_reader.h"

#include <irrXML.h>

#include <climits>
#include <cmath>
#include <cstring>

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// irrXML walks its buffer without end checks in several places (an unclosed tag, an attribute
// without '=', a comment whose angle brackets do not balance) and reads past it. This walks the
// text the way its parser does, with the checks, and gives the length of the prefix that is safe
// to hand over: everything up to the first markup that would run off the end. The nodes before
// it come out exactly as they would from the whole text.
class SafePrefix {
public:
    explicit SafePrefix(const std::string& text) : m_text(text), m_end(text.size()) {}

    size_t Length()
    {
        size_t p = 0;
        while (p < m_end) {
            const size_t open = m_text.find('<', p);
            if (open == std::string::npos)
                return m_end;
            // A last '<' would start an element that never ends.
            if (open + 1 >= m_end)
                return open;
            size_t next = 0;
            if (!Markup(open + 1, next))
                return open;
            if (next >= m_end)
                return m_end;
            p = next;
        }
        return m_end;
    }

private:
    char At(size_t i) const { return i < m_end ? m_text[i] : '\0'; }

    // Position after the next c from p on, or false when there is none.
    bool Skip(size_t p, char c, size_t& next) const
    {
        const size_t at = m_text.find(c, p);
        if (at == std::string::npos || at >= m_end)
            return false;
        next = at + 1;
        return true;
    }

    // p stands after '<'.
    bool Markup(size_t p, size_t& next) const
    {
        switch (At(p)) {
        case '/':
        case '?':
            return Skip(p, '>', next);
        case '!':
            return At(p + 1) == '[' ? CData(p, next) : Comment(p, next);
        default:
            return Element(p, next);
        }
    }

    // Skips "![CDATA[" (8 characters, whatever they are), then looks for "]]>"; without one the
    // parser stops at the end of the text, which is safe. A "]]" that overlaps the skipped
    // characters would give the section a negative length.
    bool CData(size_t p, size_t& next) const
    {
        next = m_end;
        for (size_t q = p + 8; q < m_end; ++q) {
            if (m_text[q] == '>' && m_text[q - 1] == ']' && m_text[q - 2] == ']') {
                if (q < p + 10)
                    return false;
                next = q + 1;
                break;
            }
        }
        return true;
    }

    // Counts angle brackets until they balance; the text between must not be negative in length.
    bool Comment(size_t p, size_t& next) const
    {
        const size_t begin = p + 1;
        int count = 1;
        size_t q = begin;
        while (count > 0) {
            if (q >= m_end)
                return false;
            if (m_text[q] == '>')
                --count;
            else if (m_text[q] == '<')
                ++count;
            ++q;
        }
        if (q < begin + 5)
            return false;
        next = q;
        return true;
    }

    bool Element(size_t p, size_t& next) const
    {
        while (At(p) != '>' && !IsSpace(At(p))) {
            if (p >= m_end)
                return false;
            ++p;
        }
        while (At(p) != '>') {
            if (p >= m_end)
                return false;
            if (IsSpace(At(p))) {
                ++p;
                continue;
            }
            if (At(p) == '/') {
                if (p + 1 >= m_end)
                    return false;
                next = p + 2;
                return true;
            }
            while (!IsSpace(At(p)) && At(p) != '=') {
                if (p >= m_end)
                    return false;
                ++p;
            }
            ++p;
            while (p < m_end && At(p) != '"' && At(p) != '\'')
                ++p;
            if (p >= m_end) {
                // irrXML gives up here for good: nothing after this is read.
                next = m_end;
                return true;
            }
            const char quote = At(p++);
            while (p < m_end && At(p) != quote)
                ++p;
            if (p >= m_end) {
                next = m_end;
                return true;
            }
            ++p;
        }
        next = p + 1;
        return true;
    }

    const std::string& m_text;
    size_t m_end;
};

bool StartsWith(const std::string& text, const char* bytes, size_t n)
{
    return text.size() >= n && std::memcmp(text.data(), bytes, n) == 0;
}

// The text irrXML is given: up to the first NUL, without wide-text byte-order marks (the game's
// XML files are 8-bit), cut before the first markup its parser cannot read safely.
std::string SafeText(IXmlByteSource& source)
{
    std::string text;
    char chunk[4096];
    for (;;) {
        const int n = source.Read(chunk, static_cast<int>(sizeof chunk));
        if (n <= 0)
            break;
        text.append(chunk, static_cast<size_t>(n));
    }
    const size_t nul = text.find('\0');
    if (nul != std::string::npos)
        text.resize(nul);
    if (StartsWith(text, "\xFE\xFF", 2) || StartsWith(text, "\xFF\xFE", 2))
        return {};
    text.resize(SafePrefix(text).Length());
    return text;
}

// Feeds irrXML from our byte source. irrXML reads the whole text in its constructor.
class ByteSourceCallback : public irr::io::IFileReadCallBack {
public:
    explicit ByteSourceCallback(IXmlByteSource& source) : m_source(source) {}
    int read(void* buffer, int sizeToRead) override { return m_source.Read(buffer, sizeToRead); }
    long getSize() const override { return m_source.Size(); }

private:
    IXmlByteSource& m_source;
};

class IrrXmlReader : public IXmlReader {
public:
    explicit IrrXmlReader(IXmlByteSource& source)
        : m_text(SafeText(source)), m_callback(m_text), m_reader(irr::io::createIrrXMLReader(&m_callback, false))
    {
    }
    ~IrrXmlReader() override { delete m_reader; }

    bool Read() override { return m_reader != nullptr && m_reader->read(); }

    XmlNodeType NodeType() const override
    {
        if (m_reader == nullptr)
            return XmlNodeType::None;
        switch (m_reader->getNodeType()) {
        case irr::io::EXN_ELEMENT:
            return XmlNodeType::Element;
        case irr::io::EXN_ELEMENT_END:
            return XmlNodeType::ElementEnd;
        case irr::io::EXN_NONE:
            return XmlNodeType::None;
        default:
            return XmlNodeType::Other;
        }
    }

    const char* NodeName() const override
    {
        if (NodeType() != XmlNodeType::Element && NodeType() != XmlNodeType::ElementEnd)
            return "";
        const char* name = m_reader->getNodeName();
        return name != nullptr ? name : "";
    }

    bool IsEmptyElement() const override { return m_reader != nullptr && m_reader->isEmptyElement(); }

    const char* Attribute(const char* name) const override
    {
        if (NodeType() != XmlNodeType::Element)
            return nullptr;
        return m_reader->getAttributeValue(name);
    }

    float AttributeFloat(const char* name) const override
    {
        if (Attribute(name) == nullptr)
            return 0.0f;
        return m_reader->getAttributeValueAsFloat(name);
    }

private:
    CMemoryXmlSource m_text;
    ByteSourceCallback m_callback;
    irr::io::IrrXMLReader* m_reader;
};

} // namespace

int CMemoryXmlSource::Read(void* buffer, int size)
{
    if (size <= 0 || m_pos >= m_text.size())
        return 0;
    size_t n = m_text.size() - m_pos;
    if (n > static_cast<size_t>(size))
        n = static_cast<size_t>(size);
    std::memcpy(buffer, m_text.data() + m_pos, n);
    m_pos += n;
    return static_cast<int>(n);
}

const char* IXmlReader::AttributeOrEmpty(const char* name) const
{
    const char* value = Attribute(name);
    return value != nullptr ? value : "";
}

int IXmlReader::AttributeInt(const char* name) const
{
    const float value = AttributeFloat(name);
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<float>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<float>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

std::unique_ptr<IXmlReader> CreateXmlReader(IXmlByteSource& source)
{
    return std::make_unique<IrrXmlReader>(source);
}
