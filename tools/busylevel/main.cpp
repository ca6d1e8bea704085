// Writes a new player file (data.usr in the per-user folder, $XDG_DATA_HOME) for measuring a
// level at its busiest: one player, at a two-path flask level, both chains saved standing along
// the whole of their paths, every hint seen, windowed. Playing it starts the level with both
// chains in place (scripts/measure --mode 2 does this in a scratch folder).
//   busy-level-player [--data FILE] [--level STAGE-LEVEL] [--front-gap PX]
// The default level is the one whose two paths hold the most balls; the chains' fronts stand
// PX (default 300, just inside the warning) before their paths' ends. An existing player file is
// never written over.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "busy_level.h"
#include "data/packed_file.h"
#include "level/gameplay.h"
#include "profile/profile_manager.h"

namespace {

int Usage()
{
    std::fputs("Usage: busy-level-player [--data FILE] [--level STAGE-LEVEL] [--front-gap PX]\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string data = kPackedDataFileName;
    CLevelKey key{0, 0, 0};
    float frontGap = 300.0f;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc)
            return Usage();
        if (arg == "--data") {
            data = argv[++i];
        } else if (arg == "--level") {
            if (std::sscanf(argv[++i], "%d-%d", &key.world, &key.level) != 2)
                return Usage();
        } else if (arg == "--front-gap") {
            frontGap = std::strtof(argv[++i], nullptr);
        } else {
            return Usage();
        }
    }
    std::string error;
    if (!OpenPackedDataFile(data, &error)) {
        std::fprintf(stderr, "busy-level-player: %s\n", error.c_str());
        return 1;
    }
    LinkGameplayToPlayerRecord();
    CGamePlay* gameplay = CGamePlay::Instance();
    if (key.world == 0 && !LongestTwoPathLevel(&key)) {
        std::fputs("busy-level-player: the campaign has no two-path flask level\n", stderr);
        return 1;
    }
    const int listed = gameplay->FindLevelKey(key);
    if (listed < 0) {
        std::fprintf(stderr, "busy-level-player: no level %d-%d\n", key.world, key.level);
        return 1;
    }
    key = gameplay->levelList[listed];
    gameplay->LoadLevelGeometry(key);

    CProfileManager profiles;
    if (profiles.PlayerFilePath().empty() || profiles.HasPlayerFile()) {
        std::fprintf(stderr, "busy-level-player: %s\n",
                     profiles.PlayerFilePath().empty() ? "no per-user folder"
                                                       : "a player file exists: not written over");
        return 1;
    }
    CPlayerInfo& player = profiles.Player();
    player.levelKey = key;
    player.hintBits = ~0u;
    player.fullScreen = 0;
    const std::vector<float> lengths = PathLengths(gameplay->GetLevelParams(key));
    size_t balls = 0;
    for (size_t i = 0; i < lengths.size() && i < 2; ++i) {
        player.savedChains[i] = FullChain(lengths[i], frontGap);
        balls += player.savedChains[i].size();
    }
    profiles.SetCurrentPlayerName(u"Bench");
    if (!profiles.CreateProfileStorage()) {
        std::fprintf(stderr, "busy-level-player: cannot write %s\n", profiles.PlayerFilePath().c_str());
        return 1;
    }
    std::printf("level %d-%d, %zu paths, %zu balls: %s\n", key.world, key.level, lengths.size(), balls,
                profiles.PlayerFilePath().c_str());
    return 0;
}
