/*
 * Feeds an 8-bit text stream to the shared tree parser through a small adapter. The adapter is
 * made anew for each ReadNode and holds only a reference; the reading position stays in m_stream,
 * so each call goes on where the last one stopped.
 */
#include "data/text_file.h"

#include "data/text_tree_reader.h"

#include <istream>

namespace {

class NarrowTreeSource : public ITextTreeSource {
public:
    explicit NarrowTreeSource(std::istream& in) : m_in(in) {}

    bool FindMarker(char* marker) override
    {
        for (int c = m_in.get(); c != std::char_traits<char>::eof(); c = m_in.get()) {
            if (c == '*' || c == '}') {
                *marker = static_cast<char>(c);
                return true;
            }
        }
        return false;
    }

    bool ReadWord(std::string* word) override { return static_cast<bool>(m_in >> *word); }

    bool AtNodeEnd() override
    {
        // The line end is only peeked at, not consumed; the next search for a marker or word skips
        // it.
        int c = m_in.peek();
        while (c == ' ' || c == '\t') {
            m_in.get();
            c = m_in.peek();
        }
        return c == std::char_traits<char>::eof() || c == '\r' || c == '\n';
    }

private:
    std::istream& m_in;
};

}  // namespace

// m_stream is declared before m_opened, so it is already constructed when Open is called on it
// here.
CTextFile::CTextFile(const std::string& path) : m_opened(m_stream.Open(path)) {}

CTextFile::CTextFile(FromTextTag, std::string text)
{
    m_stream.OpenText(std::move(text));
    m_opened = true;
}

CTextFile CTextFile::FromText(std::string text)
{
    return CTextFile(FromTextTag{}, std::move(text));
}

CTextNode CTextFile::ReadNode()
{
    NarrowTreeSource source(m_stream);
    return ReadTextTreeNode(source);
}
