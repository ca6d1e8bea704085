// The only file that includes irrXML (its header needs C++17).
#include "data/xml/xml_reader.h"

#include <irrXML.h>

#include <climits>
#include <cmath>
#include <cstring>

namespace {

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
        : m_callback(source), m_reader(irr::io::createIrrXMLReader(&m_callback, false))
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
