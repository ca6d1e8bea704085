/*
 * Opens a path and keeps the descriptor only if it turns out to be a regular file, sorting
 * failures into a few kinds with a readable reason. ReadRegularFile goes through OpenRegularFile,
 * then reads to the end and closes the descriptor itself; other callers of OpenRegularFile own the
 * one they get.
 */
#include "platform/regular_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

RegularFileOpen OpenRegularFile(const std::string& path)
{
    RegularFileOpen result;
    // Non-blocking, so that opening a FIFO nobody writes to returns at once.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        // ENXIO counts as NotRegular because opening a socket file fails that way, before fstat
        // could tell its type.
        result.problem = error == ENOENT || error == ENOTDIR ? FileOpenProblem::Missing
                         : error == EACCES || error == EPERM ? FileOpenProblem::NoPermission
                         : error == ELOOP || error == ENXIO ? FileOpenProblem::NotRegular
                                                            : FileOpenProblem::Other;
        result.reason = error == EACCES  ? "permission denied"
                        : error == ELOOP ? "not a regular file (a loop of symbolic links)"
                                         : std::strerror(error);
        return result;
    }
    struct stat info{};
    // The question goes to the open descriptor, not the path, so the file checked is the file read
    // even if the path is replaced meanwhile. A failing fstat is reported as NotRegular too.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        result.problem = FileOpenProblem::NotRegular;
        result.reason = "not a regular file";
        return result;
    }
    // Reads from a regular file never block; the flag only kept the open from waiting.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    result.fd = fd;
    return result;
}

bool ReadRegularFile(const std::string& path, std::vector<uint8_t>* bytes, RegularFileOpen* problem)
{
    bytes->clear();
    RegularFileOpen opened = OpenRegularFile(path);
    // On success *problem is left untouched, so the return value decides.
    if (opened.fd < 0) {
        if (problem != nullptr)
            *problem = opened;
        return false;
    }
    uint8_t buffer[65536];
    for (;;) {
        const ssize_t n = read(opened.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            opened.problem = FileOpenProblem::Other;
            // The text is taken before close, which may change errno. Bytes already read are
            // dropped, so a failed read leaves an empty vector.
            opened.reason = std::strerror(errno);
            close(opened.fd);
            bytes->clear();
            if (problem != nullptr) {
                opened.fd = -1;
                *problem = opened;
            }
            return false;
        }
        if (n == 0)
            break;
        // A short read is normal and just appends what came; only a read of 0 bytes ends the loop.
        bytes->insert(bytes->end(), buffer, buffer + n);
    }
    close(opened.fd);
    return true;
}
