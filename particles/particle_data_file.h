#pragma once

#include <functional>
#include <string>

// Reads a whole file of the data file (the data-file layer's rules for names,
// "NativeFileSystem" included) into bytes; false when it cannot be opened.
bool ReadParticleDataFile(const std::string& name, std::string& bytes);

// Replaces where descriptions and shape files come from (tests); an empty function restores
// the data file.
using ParticleFileReader = std::function<bool(const std::string& name, std::string& bytes)>;
void SetParticleFileReader(ParticleFileReader reader);
