#pragma once

#include <map>
#include <string>
#include <string_view>

// One named screen shake of "Gonfig\drozh.txt": its amplitude number and a second number that
// is kept but has no effect.
struct ShakeEntry {
    float amplitude = 0.0f;
    float second = 0.0f;
};

using ShakeTable = std::map<std::string, ShakeEntry>;

// Entries of three white-space separated tokens: name, amplitude, second number. A later entry
// of the same name replaces the earlier one; reading stops at the first entry whose numbers do
// not read (that entry is dropped).
ShakeTable ParseShakeTable(std::string_view text);
