#pragma once

#include <string>

// Reads an integer from an initialisation file ("[section]" headers, "key=value" lines).
// Section and key names match without regard to ASCII case; a missing file, section or key
// gives the default; a value without leading digits reads as 0.
int ReadIniInt(const std::string& path, const std::string& section, const std::string& key, int fallback);
