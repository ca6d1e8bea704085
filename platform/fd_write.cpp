/*
 * Calls write again from the first byte not yet taken until the whole block is out; a size of zero
 * succeeds without a call.
 */
#include "platform/fd_write.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>

bool WriteFully(int fd, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}
