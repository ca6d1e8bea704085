/*
 * Tests how a second copy of the game finds the first through a socket file and hands it messages.
 * The reader cases take a byte stream apart without sockets; the channel tests then claim a path,
 * send, and poll for what arrived. A send returns only when the receiver has confirmed it or it
 * has given up, so the receiving side must keep polling while another thread or process sends. The
 * last tests do the same with the real game as the sender.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/instance_channel.h"
#include "tests/app/child_process.h"
#include "tests/support/test_env.h"

namespace {

using Status = CInstanceMessageReader::Status;

// One byte stream, the size of the pieces it is fed in, and what must come out: the payloads in
// order and whether it ends in junk.
struct ReaderCase {
    const char* name;
    std::string bytes;
    size_t chunk;  // bytes fed at a time
    std::vector<std::string> payloads;
    bool junk;
};

std::string Frame(uint8_t kind, const std::string& payload)
{
    return EncodeInstanceMessage(InstanceMessage{kind, payload});
}

class ReaderTest : public ::testing::TestWithParam<ReaderCase> {};

// Cuts the stream into pieces, as a socket might deliver it, and stops feeding after the first
// junk.
TEST_P(ReaderTest, TakesMessagesApartAndStopsAtJunk)
{
    const ReaderCase& c = GetParam();
    CInstanceMessageReader reader;
    std::vector<std::string> payloads;
    bool junk = false;
    for (size_t at = 0; at < c.bytes.size() && !junk; at += c.chunk) {
        const char* data = c.bytes.data() + at;
        // The last piece may be shorter: the 18 bytes of "bad_magic" are fed as 18, not 100.
        size_t size = std::min(c.chunk, c.bytes.size() - at);
        InstanceMessage message;
        // One piece can complete several messages, as in "two_in_one", so the reader is asked
        // again until it has no further message.
        for (;;) {
            const Status status = reader.Feed(data, size, message);
            if (status == Status::Junk)
                junk = true;
            if (status != Status::Message)
                break;
            payloads.push_back(message.payload);
        }
    }
    EXPECT_EQ(payloads, c.payloads);
    EXPECT_EQ(junk, c.junk);
}

// The longest payload that is accepted; the "too_long" case adds one byte and must come out as
// junk.
const std::string kLong(CInstanceChannel::kMaxPayload, 'x');

// Messages ahead of junk still count: "junk_after_message" yields its empty payload first. A
// well-framed message of an unknown kind is junk as well. The lambda turns the names into test
// names, for which gtest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Streams, ReaderTest,
    ::testing::Values(
        ReaderCase{"raise", Frame(InstanceMessage::kRaise, ""), 100, {""}, false},
        ReaderCase{"byte_by_byte", Frame(InstanceMessage::kCopyData, "edit.prs"), 1, {"edit.prs"}, false},
        ReaderCase{"two_in_one", Frame(1, "") + Frame(2, "a.prs"), 100, {"", "a.prs"}, false},
        ReaderCase{"longest", Frame(2, kLong), 1000, {kLong}, false},
        ReaderCase{"too_long", Frame(2, kLong + "y"), 1000, {}, true},
        ReaderCase{"bad_magic", "GET / HTTP/1.0\r\n\r\n", 100, {}, true},
        ReaderCase{"unknown_kind", Frame(9, "x"), 100, {}, true},
        ReaderCase{"junk_after_message", Frame(1, "") + "garbage!!", 100, {""}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Polls until a message arrives or two seconds pass.
std::vector<InstanceMessage> WaitForMessages(CInstanceChannel& channel)
{
    std::vector<InstanceMessage> received;
    // When the deadline passes the result is empty, so the caller's size check fails instead of
    // the test hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (received.empty() && std::chrono::steady_clock::now() < deadline) {
        channel.Poll(received);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return received;
}

// gtest builds the fixture anew for each test, so each has its own folder and no socket file from
// another test.
class ChannelTest : public ::testing::Test {
protected:
    std::string path = ormel_test::MakeTempDir("channel") + "/OrmeluntEventStart";
    std::string error;
};

TEST_F(ChannelTest, ASecondProcessFindsTheFirstAndAsksItToRaise)
{
    CInstanceChannel first;
    ASSERT_EQ(first.ClaimPath(path, &error), CInstanceChannel::Claim::First) << error;

    const pid_t pid = fork();
    if (pid == 0) {
        CInstanceChannel second;
        std::string e;
        // The exit codes tell the steps apart: 3 when the claim didn't see the first copy, 4 when
        // the message wasn't confirmed.
        if (second.ClaimPath(path, &e) != CInstanceChannel::Claim::AlreadyRunning)
            _exit(3);
        // _exit keeps the child from returning into gtest and from destroying its copy of the
        // first channel, which would remove the socket file under the parent.
        _exit(CInstanceChannel::Send(path, InstanceMessage{InstanceMessage::kRaise, {}}, &e) ? 0 : 4);
    }
    // Polling has to come before waitpid: the child's send waits for a confirmation that only this
    // process can give.
    const auto received = WaitForMessages(first);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].kind, InstanceMessage::kRaise);
}

TEST_F(ChannelTest, JunkFromAPeerIsDroppedAndLaterMessagesStillArrive)
{
    CInstanceChannel first;
    ASSERT_EQ(first.ClaimPath(path, &error), CInstanceChannel::Claim::First) << error;

    // A raw socket, because the channel's own Send can only produce well-formed messages.
    const int junk = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    ASSERT_EQ(connect(junk, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const std::string noise = "\xff\xfe not a message at all" + std::string(100, '\0');
    ASSERT_GT(send(junk, noise.data(), noise.size(), 0), 0);
    // A peer that connects and says nothing must not block the channel either.
    const int silent = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(connect(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    std::vector<InstanceMessage> received;
    // A single poll with both peers connected: it must return without waiting for the silent one
    // and deliver nothing from the noisy one.
    first.Poll(received);
    EXPECT_TRUE(received.empty());
    bool sent = false;
    // Sent from a thread so that this one can poll and confirm; both sockets above are still open
    // on the peers' side meanwhile.
    std::thread sender([&] { sent = CInstanceChannel::Send(path, InstanceMessage{InstanceMessage::kCopyData, "edit.prs"}, &error); });
    received = WaitForMessages(first);
    sender.join();
    EXPECT_TRUE(sent) << error;
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].kind, InstanceMessage::kCopyData);
    EXPECT_EQ(received[0].payload, "edit.prs");
    close(junk);
    close(silent);
}

// Connects and sends nothing. The caller closes the descriptor it gets; -1 means that the
// connection failed.
int ConnectSilently(const std::string& path)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    return connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 ? fd : -1;
}

// Polls the channel while another thread sends; the send's result.
bool SendWhilePolling(CInstanceChannel& channel, const std::string& path, std::string* error,
    std::vector<InstanceMessage>* received)
{
    std::atomic<bool> done{false};
    bool sent = false;
    std::thread sender([&] {
        sent = CInstanceChannel::Send(path, InstanceMessage{InstanceMessage::kCopyData, "a.prs"}, error);
        // Set after the result is stored, and the result is read only after the join.
        done = true;
    });
    // Ends because Send gives up by itself when no confirmation comes.
    while (!done) {
        channel.Poll(*received);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    sender.join();
    return sent;
}

// A peer of the same user that holds every connection slot: a send that cannot be taken says
// so instead of counting a written frame as delivered.
TEST_F(ChannelTest, ASendIsASuccessOnlyWhenTheRunningCopyConfirmsIt)
{
    CInstanceChannel first;
    ASSERT_EQ(first.ClaimPath(path, &error), CInstanceChannel::Claim::First) << error;
    std::vector<int> holders;
    for (int i = 0; i < CInstanceChannel::kMaxConnections; ++i)
        holders.push_back(ConnectSilently(path));
    std::vector<InstanceMessage> received;
    // Lets the channel take in the waiting connections, so that the slots are occupied before the
    // send starts.
    first.Poll(received);
    EXPECT_FALSE(SendWhilePolling(first, path, &error, &received));
    EXPECT_NE(error.find("did not confirm"), std::string::npos) << error;
    EXPECT_TRUE(received.empty());
    // Closing the silent peers frees their slots, and the same send over the same channel then
    // succeeds.
    for (int fd : holders)
        close(fd);
    error.clear();
    EXPECT_TRUE(SendWhilePolling(first, path, &error, &received)) << error;
    // Exactly one message: the send reported as failed must not turn up late next to the confirmed
    // one.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].payload, "a.prs");
}

// Something listens where the game would and takes the bytes, but never answers.
TEST_F(ChannelTest, ASendThatIsNeverConfirmedFails)
{
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 4), 0);
    // Reads until the sender closes its end, so the bytes are taken and only the answer is
    // lacking. A send that merely checked its write would count this as success.
    std::thread reader([&] {
        const int fd = accept(listener, nullptr, nullptr);
        char buffer[256];
        while (fd >= 0 && recv(fd, buffer, sizeof buffer, 0) > 0) {
        }
        if (fd >= 0)
            close(fd);
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(CInstanceChannel::Send(path, InstanceMessage{InstanceMessage::kRaise, {}}, &error));
    // Giving up has to be quick enough that a second start of the game doesn't hang on a stuck
    // first copy.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_NE(error.find("did not confirm"), std::string::npos) << error;
    reader.join();
    close(listener);
}

TEST_F(ChannelTest, ASocketFileLeftByADeadCopyIsReplaced)
{
    {
        // Binding creates the file and closing the socket doesn't remove it, which is the state a
        // crashed copy leaves behind.
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        close(fd);  // the file stays, nobody listens
    }
    CInstanceChannel channel;
    EXPECT_EQ(channel.ClaimPath(path, &error), CInstanceChannel::Claim::First) << error;
    // Claiming the name isn't enough; the replaced file must have a live listener behind it.
    EXPECT_TRUE(channel.IsListening());
}

// Only a stale socket may be replaced. With an ordinary file at the path the claim fails and the
// file is still there afterwards.
TEST_F(ChannelTest, AFileThatIsNoSocketIsLeftAlone)
{
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    CInstanceChannel channel;
    EXPECT_EQ(channel.ClaimPath(path, &error), CInstanceChannel::Claim::Failed);
    EXPECT_EQ(access(path.c_str(), F_OK), 0);
}

// The inner scope ends the channel's life; its destructor must remove the file, and a send to that
// path then fails.
TEST_F(ChannelTest, TheSocketFileGoesWithTheChannel)
{
    {
        CInstanceChannel channel;
        ASSERT_EQ(channel.ClaimPath(path, &error), CInstanceChannel::Claim::First);
        EXPECT_EQ(access(path.c_str(), F_OK), 0);
    }
    EXPECT_NE(access(path.c_str(), F_OK), 0);
    EXPECT_FALSE(CInstanceChannel::Send(path, InstanceMessage{}, &error));
}

TEST(RuntimeFolderTest, FallsBackToAPrivateFolderInTmp)
{
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    // Copied before unsetenv, after which the pointer from getenv may no longer be valid.
    const std::string keep = saved ? saved : "";
    unsetenv("XDG_RUNTIME_DIR");
    const std::string expected = "/tmp/ormelund-" + std::to_string(getuid());
    struct stat info{};
    // Remembers whether the folder was there before, so that the cleanup removes it only if this
    // test caused it.
    const bool existed = lstat(expected.c_str(), &info) == 0;
    std::string error;
    const std::string folder = CInstanceChannel::RuntimeFolder(&error);
    // Restored before the first assertion, since a failing ASSERT leaves the test at once.
    setenv("XDG_RUNTIME_DIR", keep.c_str(), 1);
    ASSERT_EQ(folder, expected) << error;
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    // The owner has full access and nobody else has any, which matters in a folder such as /tmp
    // that all users share.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(info.st_uid, getuid());
    // The test leaves nothing behind that it made.
    if (!existed)
        rmdir(folder.c_str());
}

// The real game: started while a first copy listens, it asks that copy to raise and exits 0.
TEST_F(ChannelTest, ASecondStartOfTheGameRaisesTheFirstAndExitsZero)
{
    const std::string game = GameBinary();
    if (game.empty())
        GTEST_SKIP() << "the game binary is not built";
    // A runtime folder of its own keeps the test away from a copy of the game that the user may
    // have running.
    const std::string runtime = ormel_test::MakeTempDir("runtime");
    chmod(runtime.c_str(), 0700);
    CInstanceChannel first;
    // The game looks for this file name in the folder named by XDG_RUNTIME_DIR, so the two must
    // match.
    ASSERT_EQ(first.ClaimPath(runtime + "/OrmeluntEventStart", &error), CInstanceChannel::Claim::First)
        << error;

    ChildResult result;
    // RunChild blocks until the game exits, and the game waits for this thread to confirm its
    // message, so the run needs its own thread.
    std::thread child([&] { result = RunChild(game, {"--windowed"}, {{"XDG_RUNTIME_DIR", runtime}}); });
    const auto received = WaitForMessages(first);
    child.join();
    EXPECT_EQ(result.status, 0) << result.stderrText;
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].kind, InstanceMessage::kRaise);
}

TEST_F(ChannelTest, TheGameHandsASentTextToTheRunningCopy)
{
    const std::string game = GameBinary();
    if (game.empty())
        GTEST_SKIP() << "the game binary is not built";
    const std::string runtime = ormel_test::MakeTempDir("runtime");
    chmod(runtime.c_str(), 0700);
    const std::vector<std::pair<std::string, std::string>> env = {{"XDG_RUNTIME_DIR", runtime}};
    // Run directly and without polling: no one listens, so the game has to report failure with 1
    // by itself.
    EXPECT_EQ(RunChild(game, {"--send", "edit.prs"}, env).status, 1) << "no copy runs yet";

    CInstanceChannel first;
    ASSERT_EQ(first.ClaimPath(runtime + "/OrmeluntEventStart", &error), CInstanceChannel::Claim::First);
    ChildResult result;
    std::thread child([&] { result = RunChild(game, {"--send", "Particles\\edit.prs"}, env); });
    const auto received = WaitForMessages(first);
    child.join();
    EXPECT_EQ(result.status, 0) << result.stderrText;
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].kind, InstanceMessage::kCopyData);
    // The backslash and the folder must arrive unchanged.
    EXPECT_EQ(received[0].payload, "Particles\\edit.prs");
}

}  // namespace
