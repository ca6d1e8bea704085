#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Reads a whole file of the data file (or a "NativeFileSystem" loose file) by name.
bool ReadPictureFile(const std::string& name, std::vector<uint8_t>& bytes);
