#pragma once

#include <string>

// Player names: 8-bit Windows-1252 in the record and the hi-score row, UTF-16 as stream names.
std::u16string NameToWide(const std::string& name);
// Characters without a Windows-1252 form become '?'.
std::string NameToNarrow(const std::u16string& name);
std::string Utf16ToUtf8(const std::u16string& text);
