/*
 * Converts text between Windows-1252, UTF-16 and UTF-8 by table and bit arithmetic. The 1252
 * conversions map single units through one 32-entry table, used in both directions. The UTF-8
 * conversions go through whole code points: surrogate pairs are joined before encoding, and
 * decoded characters are split into pairs again where needed. Input that cannot be converted
 * yields a substitute character and the loop goes on, so text after a broken spot is kept.
 */
#include "data/text_codec.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// Code points of the bytes 0x80..0x9F; the rest of the byte range equals Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

// Only 0x80 to 0x9F need the table: byte 0x80 gives U+20AC, while 0xE9 is simply U+00E9.
char16_t ByteToUtf16(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControls[byte - 0x80];
    return byte;
}

// -1 when 1252 has no byte for the character.
int Utf16ToByte(char16_t unit)
{
    // Units 0x80 to 0x9F are left to the table search, since their bytes mostly belong to other
    // characters. U+0081 is found there as itself, but U+0080 is not and gives -1.
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return unit;
    for (size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == unit)
            return static_cast<int>(0x80 + i);
    }
    return -1;
}

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

constexpr char32_t kReplacement = 0xFFFD;

// Writes the shortest form, one to four bytes: U+20AC becomes E2 82 AC. The value is not checked,
// so callers pass valid code points or the replacement.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void AppendUtf16(std::u16string& out, char32_t cp)
{
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
    } else {
        // The 20 bits left after the subtraction are shared between two units: U+1F600 leaves
        // 0xF600, which gives D83D and DE00.
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
}

// Decodes one UTF-8 character at text[pos]; advances pos; kReplacement (and one byte) when broken.
char32_t DecodeUtf8(std::string_view text, size_t& pos, bool* broken)
{
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    // The lead byte's top bits give the length. A continuation byte or a lead of 0xF8 and above
    // gives 0, which means broken.
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    char32_t cp = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
    // Checked before the loop, so a sequence cut off by the end of the text is not read past it.
    bool ok = length != 0 && pos + length <= text.size();
    for (size_t i = 1; ok && i < length; ++i) {
        unsigned char next = byte(pos + i);
        ok = (next & 0xC0) == 0x80;
        cp = (cp << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    // The bytes C0 80 decode to 0, which is below the two-byte minimum of 0x80, and are refused.
    // The table is indexed only while ok holds, so length is 1 to 4 here.
    if (ok && (cp < kMinimum[length] || cp > 0x10FFFF || IsHighSurrogate(cp) || IsLowSurrogate(cp)))
        ok = false;
    if (!ok) {
        *broken = true;
        // Only the lead is skipped and the next byte is tried afresh, so a text ending in E2 82
        // gives two replacements. The step of at least one byte also lets the callers' loops end.
        ++pos;
        return kReplacement;
    }
    pos += length;
    return cp;
}

}  // namespace

std::u16string Windows1252ToUtf16(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (char c : text)
        out += ByteToUtf16(static_cast<unsigned char>(c));
    return out;
}

std::string Utf16ToWindows1252(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A pair is one character and gets one '?'. A lone surrogate falls through to Utf16ToByte,
        // which has no byte for it.
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            out += '?';
            ++i;
            continue;
        }
        int byte = Utf16ToByte(text[i]);
        out += byte >= 0 ? static_cast<char>(byte) : '?';
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t unit = text[i];
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

std::u16string Utf8ToUtf16(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    bool broken = false;
    for (size_t pos = 0; pos < text.size();)
        AppendUtf16(out, DecodeUtf8(text, pos, &broken));
    return out;
}

bool IsValidUtf8(std::string_view text)
{
    // The flag decides, not the decoded value: a correctly encoded U+FFFD in the text is valid.
    // Empty text is valid too.
    bool broken = false;
    for (size_t pos = 0; pos < text.size() && !broken;)
        DecodeUtf8(text, pos, &broken);
    return !broken;
}

char* ToNarrowBuffer(const char16_t* source, char* destination, size_t capacity)
{
    // With no room even for the terminator, destination is left untouched.
    if (capacity == 0)
        return destination;
    std::string narrow = Utf16ToWindows1252(source != nullptr ? std::u16string_view(source) : std::u16string_view());
    // One byte is kept for the terminator: capacity 4 turns "hello" into "hel". Each character is
    // one byte here, so the cut splits none.
    size_t count = std::min(narrow.size(), capacity - 1);
    narrow.copy(destination, count);
    destination[count] = '\0';
    return destination;
}
