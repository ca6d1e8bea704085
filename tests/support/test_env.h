#pragma once

#include <string>

namespace ormel_test {

// A private folder for this test process, made on first use (mode 0700) and removed at exit.
const std::string& ScratchDir();

// A new empty folder inside ScratchDir().
std::string MakeTempDir(const std::string& prefix);

// A whole file's bytes; false (and out empty) when it cannot be read.
bool ReadFile(const std::string& path, std::string& out);
// The same, empty when the file cannot be read.
std::string ReadFile(const std::string& path);

}  // namespace ormel_test
