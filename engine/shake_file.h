#pragma once

#include <string>

// The text of "Gonfig\drozh.txt" from the data file; empty when it cannot be read.
std::string ReadShakeFile();
