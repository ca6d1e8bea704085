/*
 * Builds the window title in two steps: CaptionFromText joins the file's lines with blanks, then
 * CaptionTitle strips and trims the result and converts it to UTF-8. The single blank that stands
 * for an unreadable file is trimmed away too, so the title is then empty.
 */
#include "data/caption.h"

#include "data/text_codec.h"
#include "data/wstr_stream.h"

std::u16string CaptionFromText(std::u16string_view text)
{
    std::u16string caption;
    while (true) {
        size_t end = text.find(u'\n');
        caption += text.substr(0, end);
        caption += u' ';
        // Tested after the append, so the text behind the last line feed still counts: "a\nb\n"
        // gives "a b" and two blanks.
        if (end == std::u16string_view::npos)
            return caption;
        text.remove_prefix(end + 1);
    }
}

std::u16string ReadCaption()
{
    CWStrStream stream(kCaptionFile);
    return stream.IsOpen() ? CaptionFromText(stream.Text()) : std::u16string(u" ");
}

std::string CaptionTitle(std::u16string_view caption)
{
    if (!caption.empty() && caption.front() == u'\xFEFF')
        caption.remove_prefix(1);
    // Carriage returns come from files with Windows line ends; a title bar has no use for them.
    std::u16string title;
    for (char16_t c : caption) {
        if (c != u'\r')
            title += c;
    }
    constexpr std::u16string_view kEdge = u" \t\n";
    size_t first = title.find_first_not_of(kEdge);
    if (first == std::u16string::npos)
        return std::string();
    size_t last = title.find_last_not_of(kEdge);
    return Utf16ToUtf8(std::u16string_view(title).substr(first, last - first + 1));
}

std::string ReadWindowTitle()
{
    return CaptionTitle(ReadCaption());
}
