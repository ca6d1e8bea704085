#include "data/caption.h"

#include "data/wstr_stream.h"

#include <string_view>

std::u16string ReadCaption()
{
    CWStrStream stream(kCaptionFile);
    if (!stream.IsOpen())
        return std::u16string();
    std::u16string_view text = stream.Text();
    if (!text.empty() && text.front() == u'\xFEFF')
        text.remove_prefix(1);
    std::u16string caption;
    while (true) {
        size_t end = text.find(u'\n');
        caption += text.substr(0, end);
        caption += u' ';
        if (end == std::u16string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return caption;
}
