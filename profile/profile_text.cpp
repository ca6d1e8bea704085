/*
 * Converts player names between one byte per character and UTF-16, and UTF-16 text to UTF-8. The
 * two name conversions share the table kHigh, which one indexes by byte and the other searches by
 * character, and both give exactly one output unit for each input unit, so a name keeps its
 * length. Nothing is reported as an error: what has no form in the target is replaced.
 */
#include "profile/profile_text.h"

namespace {

// Windows-1252 0x80..0x9f; 0 marks the five unused codes.
constexpr char16_t kHigh[32] = {
    0x20ac, 0,      0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017d, 0,      0,      0x2018, 0x2019, 0x201c, 0x201d, 0x2022,
    0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0,      0x017e, 0x0178};

}  // namespace

std::u16string NameToWide(const std::string& name) {
  std::u16string out;
  out.reserve(name.size());
  for (char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    // An unused code finds 0 in the table and keeps its own value, so 0x81 becomes U+0081.
    const char16_t high = c >= 0x80 && c < 0xa0 ? kHigh[c - 0x80] : 0;
    out.push_back(high ? high : static_cast<char16_t>(c));
  }
  return out;
}

std::string NameToNarrow(const std::u16string& name) {
  std::string out;
  out.reserve(name.size());
  for (char16_t c : name) {
    char byte = '?';
    if (c < 0x80 || (c >= 0xa0 && c <= 0xff)) {
      byte = static_cast<char>(c);
    } else {
      // The zeros in the table cannot match, as c is at least 0x80 here. The euro sign U+20AC is
      // entry 0 and gives byte 0x80.
      for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c) byte = static_cast<char>(0x80 + i);
    }
    out.push_back(byte);
  }
  return out;
}

std::string Utf16ToUtf8(const std::u16string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xd800 && c < 0xdc00 && i + 1 < text.size() && text[i + 1] >= 0xdc00 &&
        text[i + 1] < 0xe000) {
      // The pair D83D DE00 gives 0x10000 + (0x3d << 10) + 0x200 = 0x1F600. The increment consumes
      // the second half, which would otherwise be read again as a lone surrogate.
      c = 0x10000 + ((c - 0xd800) << 10) + (text[++i] - 0xdc00);
    } else if (c >= 0xd800 && c < 0xe000) {
      // Half a pair has no valid UTF-8 form, so the replacement character stands in for it.
      c = 0xfffd;
    }
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xc0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xe0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    } else {
      out.push_back(static_cast<char>(0xf0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3f)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    }
  }
  return out;
}
