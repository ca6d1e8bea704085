#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Opening files that come from outside for reading. Only a regular file is read: a FIFO would
// block the start and a device (a link to /dev/zero) would never end, so both are refused
// before a byte is read.
enum class FileOpenProblem { None, Missing, NoPermission, NotRegular, Other };

struct RegularFileOpen {
    int fd = -1;  // blocking, close-on-exec; the caller closes it
    FileOpenProblem problem = FileOpenProblem::None;
    std::string reason;  // "permission denied", "not a regular file", ...
};

RegularFileOpen OpenRegularFile(const std::string& path);

// The whole file; false with the problem (and its reason) otherwise.
bool ReadRegularFile(const std::string& path, std::vector<uint8_t>* bytes, RegularFileOpen* problem = nullptr);
