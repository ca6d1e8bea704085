#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

// One copy of the game at a time. The first copy listens on a Unix socket in the user's runtime
// folder; a second copy finds it there, sends it a message ("raise", or a file name for the
// particle preview) and ends. Only peers of the same user are heard.
//
// A message on the wire: the four bytes "ORML", one kind byte, the payload length as four bytes
// little-endian (at most kMaxPayload), then the payload. The receiver answers each whole message
// with one byte, 0x06.

struct InstanceMessage {
    enum Kind : uint8_t { kRaise = 1, kCopyData = 2 };
    uint8_t kind = kRaise;
    std::string payload;
};

std::string EncodeInstanceMessage(const InstanceMessage& message);

// Takes a byte stream apart into messages; anything that is not a message makes it stop for
// good (the connection it came from is then dropped).
class CInstanceMessageReader {
public:
    enum class Status { NeedMore, Message, Junk };
    // Consumes bytes from data; Message fills message and may leave bytes unconsumed.
    Status Feed(const char*& data, size_t& size, InstanceMessage& message);

private:
    std::string m_buffer;
    bool m_junk = false;
};

// The game's channel: a second copy and the description sender find the running game by it.
constexpr const char* kGameChannelName = "OrmeluntEventStart";

class CInstanceChannel {
public:
    static constexpr uint32_t kMaxPayload = 64 * 1024;
    static constexpr int kMaxConnections = 8;
    // A connection that has not sent a whole message by then is dropped.
    static constexpr std::chrono::milliseconds kConnectionTimeout{2000};

    enum class Claim { First, AlreadyRunning, Failed };

    CInstanceChannel() = default;
    ~CInstanceChannel();
    CInstanceChannel(const CInstanceChannel&) = delete;
    CInstanceChannel& operator=(const CInstanceChannel&) = delete;

    // $XDG_RUNTIME_DIR, else a private folder /tmp/ormelund-<uid> (made with mode 0700 and
    // refused when anyone else could write to it). Empty with a reason on failure.
    static std::string RuntimeFolder(std::string* error);
    static std::string SocketPath(const std::string& name, std::string* error);

    // Becomes the listening first copy, or finds a live first copy. A socket file left behind by
    // a copy that died is replaced.
    Claim ClaimPath(const std::string& path, std::string* error);
    // Delivers one message to the copy listening at path; false when none confirms it within
    // kConnectionTimeout.
    static bool Send(const std::string& path, const InstanceMessage& message, std::string* error);

    // Never waits: takes new connections and whatever bytes have arrived.
    void Poll(std::vector<InstanceMessage>& received);

    bool IsListening() const { return m_listenFd >= 0; }
    const std::string& Path() const { return m_path; }

private:
    struct Connection {
        int fd = -1;
        std::chrono::steady_clock::time_point since;
        CInstanceMessageReader reader;
    };

    void AcceptNew();
    // False when the connection is finished with.
    bool ReadFrom(Connection& connection, std::vector<InstanceMessage>& received);
    void Close();

    int m_listenFd = -1;
    std::string m_path;
    uint64_t m_device = 0;
    uint64_t m_inode = 0;
    std::vector<Connection> m_connections;
};
