#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The "COMMON.USR" stream of data.usr: the current player's name as a character count, then
// the name in UTF-16 and a terminating zero unit.
inline constexpr char16_t kCommonStreamName[] = u"COMMON.USR";
inline constexpr std::size_t kMaxPlayerNameUnits = 99;

std::vector<std::uint8_t> EncodeCommonUsr(const std::u16string& name);
// Nothing when the count exceeds the stream or the name limit, or the terminator is missing.
// Bytes after the terminator (left by a longer earlier name) are ignored.
std::optional<std::u16string> DecodeCommonUsr(const std::vector<std::uint8_t>& bytes);
