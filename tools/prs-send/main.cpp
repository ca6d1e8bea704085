// prs-send: hands a description file name to the running game, whose particle preview (mode 3)
// then loads it. Names are read by the data file's rules: "Particles\Sparks.prs" from data.dat,
// "NativeFileSystem\my.prs" from the game's working folder on disk.
//
//   ormelund --windowed --mode 3 &
//   prs-send 'NativeFileSystem\my.prs'
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/instance_channel.h"

namespace {

int Usage()
{
    std::fprintf(stderr,
                 "usage: prs-send <description file name>\n"
                 "Sends the name to the running game; its particle preview (ormelund --mode 3) loads it.\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || argv[1][0] == '\0' || std::strcmp(argv[1], "--help") == 0)
        return Usage();
    std::string error;
    const std::string path = CInstanceChannel::SocketPath(kGameChannelName, &error);
    if (path.empty()) {
        std::fprintf(stderr, "prs-send: %s\n", error.c_str());
        return 1;
    }
    if (!CInstanceChannel::Send(path, InstanceMessage{InstanceMessage::kCopyData, argv[1]}, &error)) {
        std::fprintf(stderr, "prs-send: no running game took the name (%s)\n", error.c_str());
        return 1;
    }
    return 0;
}
