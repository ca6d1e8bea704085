/*
 * Lets the first running copy of a program own a Unix socket and take messages from later copies.
 * ClaimPath binds the path or finds a live owner there; a later copy then calls Send, which waits
 * for the owner's confirmation within time limits. The owner must call Poll regularly: it accepts
 * connections, feeds their bytes to each connection's CInstanceMessageReader, collects whole
 * messages and answers each with one byte. Both ends drop a peer that runs under another user id.
 */
#include "platform/instance_channel.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr char kMagic[4] = {'O', 'R', 'M', 'L'};
// Four magic bytes, one kind byte and a four-byte length, so the length sits at offset 5 and the
// payload starts at offset 9.
constexpr size_t kHeaderSize = 9;
// The receiver's answer to each whole message: only it tells the sender that the message arrived.
constexpr char kAcknowledgement = 0x06;

std::string Errno(const char* what)
{
    return std::string(what) + ": " + std::strerror(errno);
}

bool FillAddress(const std::string& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    // A path that fills sun_path completely is refused too, which keeps at least one zero from the
    // memset as terminator.
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.data(), path.size());
    return true;
}

bool PeerIsSameUser(int fd)
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    // The kernel supplies these credentials, so they do not depend on anything the peer sends.
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return credentials.uid == getuid();
}

// A blocking connection with short time limits, so a wedged first copy cannot hang a second.
int ConnectTo(const std::string& path, int* error)
{
    sockaddr_un address;
    if (!FillAddress(path, address)) {
        *error = ENAMETOOLONG;
        return -1;
    }
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        *error = errno;
        return -1;
    }
    // One second for each blocking call, not for the whole exchange. Set before connect because on
    // Linux the send limit also bounds a connect that waits on a full backlog.
    timeval limit{1, 0};
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        *error = errno;
        close(fd);
        return -1;
    }
    return fd;
}

bool WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        // MSG_NOSIGNAL turns a peer that has gone away into an error return instead of a SIGPIPE
        // that would end the process. A send may take only part of the bytes, hence the loop.
        const ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

uint32_t ReadLength(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return uint32_t(u[0]) | uint32_t(u[1]) << 8 | uint32_t(u[2]) << 16 | uint32_t(u[3]) << 24;
}

// A peer that accepted the connection without taking the message (one beyond the connection
// limit is closed at once) sends no acknowledgement.
bool AwaitAcknowledgement(int fd)
{
    // Replaces the one-second receive limit with the time the owner grants a connection in Poll.
    // The limit is split into seconds and microseconds: 2500 ms would become 2 and 500000.
    const auto limit = std::chrono::duration_cast<std::chrono::microseconds>(CInstanceChannel::kConnectionTimeout);
    timeval wait{static_cast<time_t>(limit.count() / 1000000), static_cast<suseconds_t>(limit.count() % 1000000)};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    char answer = 0;
    for (;;) {
        const ssize_t n = recv(fd, &answer, 1, 0);
        if (n < 0 && errno == EINTR)
            continue;
        return n == 1 && answer == kAcknowledgement;
    }
}

bool KnownKind(uint8_t kind)
{
    return kind == InstanceMessage::kRaise || kind == InstanceMessage::kCopyData;
}

}  // namespace

// The length goes out lowest byte first, matching ReadLength: a payload of 300 bytes gives 2C 01
// 00 00. It has to fit in 32 bits; Send checks the size before calling this.
std::string EncodeInstanceMessage(const InstanceMessage& message)
{
    std::string bytes(kMagic, sizeof kMagic);
    bytes.push_back(static_cast<char>(message.kind));
    const uint32_t length = static_cast<uint32_t>(message.payload.size());
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<char>((length >> shift) & 0xFF));
    bytes += message.payload;
    return bytes;
}

// Advances data and size past what it used, so after a Message the caller calls again with the
// rest until NeedMore. A partial message stays in m_buffer for the next call. Junk is final for
// this reader, since the start of the next message can no longer be found.
CInstanceMessageReader::Status CInstanceMessageReader::Feed(const char*& data, size_t& size,
                                                            InstanceMessage& message)
{
    if (m_junk)
        return Status::Junk;
    // Take bytes one header or one payload at a time, never more than the message needs.
    while (size > 0) {
        // Until the header is whole only its missing bytes are wanted. A 12-byte message arriving
        // at once is taken as 9 bytes, then 3.
        size_t want = kHeaderSize;
        if (m_buffer.size() >= kHeaderSize)
            want += ReadLength(m_buffer.data() + 5);
        const size_t take = std::min(size, want - m_buffer.size());
        m_buffer.append(data, take);
        data += take;
        size -= take;
        // No pass crosses the end of the header, so the length is checked here before any payload
        // is buffered. An empty payload completes in this same pass through the test below.
        if (m_buffer.size() == kHeaderSize) {
            if (std::memcmp(m_buffer.data(), kMagic, sizeof kMagic) != 0 ||
                !KnownKind(static_cast<uint8_t>(m_buffer[4])) ||
                ReadLength(m_buffer.data() + 5) > CInstanceChannel::kMaxPayload) {
                m_junk = true;
                return Status::Junk;
            }
        }
        if (m_buffer.size() >= kHeaderSize &&
            m_buffer.size() == kHeaderSize + ReadLength(m_buffer.data() + 5)) {
            message.kind = static_cast<uint8_t>(m_buffer[4]);
            message.payload = m_buffer.substr(kHeaderSize);
            m_buffer.clear();
            return Status::Message;
        }
    }
    return Status::NeedMore;
}

std::string CInstanceChannel::RuntimeFolder(std::string* error)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat info{};
    if (runtime && *runtime && stat(runtime, &info) == 0 && S_ISDIR(info.st_mode))
        return runtime;

    const std::string folder = "/tmp/ormelund-" + std::to_string(getuid());
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        *error = Errno(("cannot create " + folder).c_str());
        return {};
    }
    // EEXIST was accepted above, so the folder may have been made by someone else. lstat does not
    // follow a symbolic link, and the mask refuses any group or other permission: 0700 passes,
    // 0755 leaves 055 and fails.
    if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid() ||
        (info.st_mode & 077) != 0) {
        *error = folder + " is not a private folder of this user";
        return {};
    }
    return folder;
}

std::string CInstanceChannel::SocketPath(const std::string& name, std::string* error)
{
    const std::string folder = RuntimeFolder(error);
    if (folder.empty())
        return {};
    return folder + "/" + name;
}

CInstanceChannel::~CInstanceChannel()
{
    Close();
}

// Can be called repeatedly: the descriptor is set to -1, and ClaimPath itself starts with this
// call.
void CInstanceChannel::Close()
{
    for (Connection& connection : m_connections)
        close(connection.fd);
    m_connections.clear();
    if (m_listenFd < 0)
        return;
    close(m_listenFd);
    m_listenFd = -1;
    // Remove the socket file only while it is still ours (a later copy may have replaced it).
    struct stat info{};
    if (lstat(m_path.c_str(), &info) == 0 && info.st_dev == m_device && info.st_ino == m_inode)
        unlink(m_path.c_str());
}

CInstanceChannel::Claim CInstanceChannel::ClaimPath(const std::string& path, std::string* error)
{
    Close();
    sockaddr_un address;
    if (!FillAddress(path, address)) {
        *error = "socket path too long: " + path;
        return Claim::Failed;
    }
    // Another pass follows only after a stale socket file was removed. A further copy may bind the
    // path in between, so the pass starts again from bind, three times at most.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            *error = Errno("socket");
            return Claim::Failed;
        }
        if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            struct stat info{};
            // Notes the identity of the file that bind just created; Close compares it before
            // unlinking.
            if (listen(fd, kMaxConnections) != 0 || lstat(path.c_str(), &info) != 0) {
                *error = Errno("listen");
                close(fd);
                return Claim::Failed;
            }
            m_listenFd = fd;
            m_path = path;
            m_device = info.st_dev;
            m_inode = info.st_ino;
            return Claim::First;
        }
        // Saved first because close may overwrite errno.
        const int bindError = errno;
        close(fd);
        if (bindError != EADDRINUSE) {
            errno = bindError;
            *error = Errno(("cannot bind " + path).c_str());
            return Claim::Failed;
        }
        int connectError = 0;
        // A successful connect proves that someone listens. The owner sees this probe as a
        // connection that ends without a message.
        const int probe = ConnectTo(path, &connectError);
        if (probe >= 0) {
            const bool sameUser = PeerIsSameUser(probe);
            close(probe);
            if (sameUser)
                return Claim::AlreadyRunning;
            *error = path + " belongs to another user";
            return Claim::Failed;
        }
        // Nobody listens: a socket file left by a copy that died. Anything else is not ours.
        struct stat info{};
        // A refused connection together with a socket file is the only case that leads to removal.
        // A time-out or a missing file ends in Failed.
        if (connectError != ECONNREFUSED || lstat(path.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode)) {
            errno = connectError;
            *error = Errno(("cannot use " + path).c_str());
            return Claim::Failed;
        }
        unlink(path.c_str());
    }
    *error = "cannot claim " + path;
    return Claim::Failed;
}

// True means the owner has put the message in its received list, not that it has acted on it. A
// longer payload is refused here because the reader would treat its header as junk.
bool CInstanceChannel::Send(const std::string& path, const InstanceMessage& message, std::string* error)
{
    if (message.payload.size() > kMaxPayload) {
        *error = "message too long";
        return false;
    }
    int connectError = 0;
    const int fd = ConnectTo(path, &connectError);
    if (fd < 0) {
        errno = connectError;
        *error = Errno(("cannot reach " + path).c_str());
        return false;
    }
    // Each step runs only if the one before it succeeded, and the descriptor is closed on every
    // outcome.
    bool ok = PeerIsSameUser(fd);
    if (!ok)
        *error = path + " belongs to another user";
    else if (!(ok = WriteAll(fd, EncodeInstanceMessage(message))))
        *error = Errno("send");
    else if (!(ok = AwaitAcknowledgement(fd)))
        *error = "the running copy did not confirm the message";
    close(fd);
    return ok;
}

// Does not wait, as the listening and accepted sockets are non-blocking. New messages are appended
// to received; what it already holds stays.
void CInstanceChannel::Poll(std::vector<InstanceMessage>& received)
{
    if (m_listenFd < 0)
        return;
    AcceptNew();
    const auto now = std::chrono::steady_clock::now();
    for (size_t i = 0; i < m_connections.size();) {
        Connection& connection = m_connections[i];
        // ReadFrom comes first, so messages that have arrived are collected even from a connection
        // about to expire. Age counts from acceptance, so steady traffic does not extend it. After
        // an erase, i already points at the next connection.
        if (ReadFrom(connection, received) && now - connection.since < kConnectionTimeout) {
            ++i;
            continue;
        }
        close(connection.fd);
        m_connections.erase(m_connections.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void CInstanceChannel::AcceptNew()
{
    for (;;) {
        const int fd = accept4(m_listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        // Surplus connections are accepted and closed rather than left in the backlog, so their
        // senders learn at once that no answer will come.
        if (!PeerIsSameUser(fd) || static_cast<int>(m_connections.size()) >= kMaxConnections) {
            close(fd);
            continue;
        }
        Connection connection;
        connection.fd = fd;
        connection.since = std::chrono::steady_clock::now();
        m_connections.push_back(std::move(connection));
    }
}

// Returns whether to keep the connection: false on end of stream, a real error or junk, true once
// nothing more can be read for now.
bool CInstanceChannel::ReadFrom(Connection& connection, std::vector<InstanceMessage>& received)
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = recv(connection.fd, buffer, sizeof buffer, 0);
        if (n == 0)
            return false;
        if (n < 0)
            return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        const char* data = buffer;
        size_t size = static_cast<size_t>(n);
        InstanceMessage message;
        // One read can hold several messages or just part of one; the connection's reader carries
        // the remainder over to the next read or Poll.
        for (;;) {
            const auto status = connection.reader.Feed(data, size, message);
            if (status == CInstanceMessageReader::Status::Junk)
                return false;
            if (status == CInstanceMessageReader::Status::NeedMore)
                break;
            // Stored before the answer goes out, so a confirmed message is already in the list.
            received.push_back(std::move(message));
            message = {};
            // A full socket buffer means a peer that never reads: it gets no answer.
            const char ack = kAcknowledgement;
            send(connection.fd, &ack, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
        }
    }
}
