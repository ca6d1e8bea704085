#pragma once

#include <cstddef>

// Writes all size bytes to the descriptor, going on after an interruption or a short write.
// False when a write fails (errno tells why) or writes nothing.
bool WriteFully(int fd, const void* data, std::size_t size);
