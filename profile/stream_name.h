#pragma once

#include <string>

// Element names of a compound file: 1..31 UTF-16 units, none of '\' '/' ':' '!', and names
// that differ only in letter case are the same name.
inline constexpr std::size_t kMaxStreamNameUnits = 31;

bool IsValidStreamName(const std::u16string& name);
bool SameStreamName(const std::u16string& a, const std::u16string& b);
// The order of the player list: by name without regard to letter case.
bool StreamNameLess(const std::u16string& a, const std::u16string& b);
