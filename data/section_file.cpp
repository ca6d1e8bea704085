#include "data/section_file.h"

#include "data/text_codec.h"
#include "data/text_tree_reader.h"

namespace {

class WideTreeSource : public ITextTreeSource {
public:
    explicit WideTreeSource(CWStrStream& in) : m_in(in) {}

    // Windows-1252 maps no other character to '*' or '}', so comparing wide characters is the
    // same as comparing their 8-bit forms.
    bool FindMarker(char* marker) override
    {
        for (int c = m_in.Get(); c != CWStrStream::kEnd; c = m_in.Get()) {
            if (c == u'*' || c == u'}') {
                *marker = static_cast<char>(c);
                return true;
            }
        }
        return false;
    }

    bool ReadWord(std::string* word) override
    {
        if (!m_in.ReadWord(&m_word))
            return false;
        *word = ToNarrowString(m_word);
        return true;
    }

    bool AtNodeEnd() override
    {
        m_in.SkipBlanks();
        int c = m_in.Peek();
        return c == CWStrStream::kEnd || c == u'\r' || c == u'\n';
    }

    // A menu file's key without values reads as empty, so it cannot swallow the next line
    // (a lone key before a block's "}" would carry every later item into its block).
    bool LoneKeyReadsOn() const override { return false; }

private:
    CWStrStream& m_in;
    std::u16string m_word;
};

}  // namespace

CSectionFile::CSectionFile(const std::string& path) : m_opened(m_stream.Open(path)) {}

CSectionFile::CSectionFile(FromTextTag, std::u16string text)
{
    m_stream.OpenText(std::move(text));
    m_opened = true;
}

CSectionFile CSectionFile::FromText(std::u16string text)
{
    return CSectionFile(FromTextTag{}, std::move(text));
}

CTextNode CSectionFile::ReadBlock()
{
    WideTreeSource source(m_stream);
    return ReadTextTreeNode(source);
}
