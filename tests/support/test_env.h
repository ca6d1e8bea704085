#pragma once

#include <string>

namespace ormel_test {

// A private folder for this test process, made on first use (mode 0700) and removed at exit.
const std::string& ScratchDir();

// A new empty folder inside ScratchDir().
std::string MakeTempDir(const std::string& prefix);

}  // namespace ormel_test
