#pragma once

// Text inside the game is 8-bit Windows-1252; player-visible texts come from UTF-16 files; the
// window title and the fonts want UTF-8. These conversions are exact and need no locale.

#include <cstddef>
#include <string>
#include <string_view>

// Windows-1252 <-> UTF-16. The five bytes 1252 leaves undefined map to the control characters
// of the same number, so every byte survives a round trip. Characters 1252 cannot hold become '?'
// (one '?' per character, also for a surrogate pair).
std::u16string Windows1252ToUtf16(std::string_view text);
std::string Utf16ToWindows1252(std::u16string_view text);

// UTF-16 <-> UTF-8. Broken sequences (lone surrogates, bad UTF-8) become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);
bool IsValidUtf8(std::string_view text);

// The game's names for the 8-bit <-> wide conversions.
inline std::u16string ToWideString(std::string_view text) { return Windows1252ToUtf16(text); }
inline std::string ToNarrowString(std::u16string_view text) { return Utf16ToWindows1252(text); }
// Converts the zero-terminated source into destination, cut to fit capacity bytes with its
// terminator; returns destination.
char* ToNarrowBuffer(const char16_t* source, char* destination, size_t capacity);
