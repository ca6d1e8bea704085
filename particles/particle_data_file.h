#pragma once

#include <string>

// Reads a whole file of the data file (path rules of the data-file layer, "NativeFileSystem"
// included) into bytes; false when it cannot be opened.
bool ReadParticleDataFile(const std::string& name, std::string& bytes);
