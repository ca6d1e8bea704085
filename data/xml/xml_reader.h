#pragma once

// Our interface to the XML reader. The parser behind it (irrXML) only builds as C++17, so it is
// kept in its own library; everything else sees this header only.

#include <memory>
#include <string>

// Where the XML text comes from: the whole text is pulled through Read before the first node.
class IXmlByteSource {
public:
    virtual ~IXmlByteSource() = default;
    // Copies up to size bytes into buffer; returns the number copied (0 at the end).
    virtual int Read(void* buffer, int size) = 0;
    // Total size in bytes.
    virtual long Size() const = 0;
};

// A byte source over text held in memory (tests, fuzzing, files read whole).
class CMemoryXmlSource : public IXmlByteSource {
public:
    explicit CMemoryXmlSource(std::string text) : m_text(std::move(text)) {}
    int Read(void* buffer, int size) override;
    long Size() const override { return static_cast<long>(m_text.size()); }

private:
    std::string m_text;
    size_t m_pos = 0;
};

enum class XmlNodeType { None, Element, ElementEnd, Other };

class IXmlReader {
public:
    virtual ~IXmlReader() = default;
    // Advances to the next node; false at the end of the text (or where the parser gives up).
    virtual bool Read() = 0;
    virtual XmlNodeType NodeType() const = 0;
    // The element's name; "" for other nodes.
    virtual const char* NodeName() const = 0;
    // True for an element written as <name ... />: it produces no ElementEnd node.
    virtual bool IsEmptyElement() const = 0;
    // Attribute of the current element; null when it is missing.
    virtual const char* Attribute(const char* name) const = 0;
    // As a float; 0 when missing.
    virtual float AttributeFloat(const char* name) const = 0;

    // "" when missing.
    const char* AttributeOrEmpty(const char* name) const;
    // The float value truncated toward zero; 0 when missing or not a number, clamped to the
    // range of int so that no file can make the conversion overflow.
    int AttributeInt(const char* name) const;
};

// Never null: a source that cannot be parsed gives a reader whose first Read is false.
std::unique_ptr<IXmlReader> CreateXmlReader(IXmlByteSource& source);
