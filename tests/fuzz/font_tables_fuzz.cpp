// The font and text tables read any UTF-16 text, and a font measures and lays out any text
// against whatever tables came of it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/wstr_stream.h"
#include "engine/font.h"
#include "engine/font_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::u16string text = DecodeUtf16Le(std::vector<uint8_t>(data, data + size));
    ResetFontTables();
    ReadFontTable(text);
    ReadTextTable(text);
    FontTablesLoaded = 1;

    CFont font(nullptr);
    font.glyphIndex.clear();
    for (size_t i = 0; i < FontChars.size() && i < FontWidths.size(); ++i)
        font.glyphIndex[FontChars[i]] = static_cast<int32_t>(i);
    // Every key of the table and a slice of the raw input as a text.
    for (const auto& [key, value] : TextTable) {
        font.SetText(key);
        (void)font.GetTextWidth();
    }
    font.SetText(std::string(reinterpret_cast<const char*>(data), size < 64 ? size : 64));
    (void)font.GetTextWidth();
    return 0;
}
