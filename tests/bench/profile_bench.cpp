// The player list's operations on a file of 100 players: each reads data.usr and writes it anew.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "profile/profile_manager.h"

namespace {

constexpr int kPlayers = 100;

// A temporary folder with a data file of 100 players, built before the timing starts. The names
// are read back from the file in the form SelectPlayer takes.
struct HundredPlayers {
    std::string folder;
    std::vector<std::u16string> names;

    HundredPlayers()
    {
        // mkdtemp replaces the six X characters in this very buffer, so it has to be a writable
        // string, and it holds the folder's real name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "ormel-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data()) != nullptr ? pattern : std::string(".");
        CProfileManager profiles(folder);
        // The current player is named before the storage is created. The loop then adds Player0 to
        // Player98, which makes 100 with Player100.
        profiles.SetCurrentPlayerName(u"Player100");
        profiles.CreateProfileStorage();
        for (int i = 0; i < kPlayers - 1; ++i)
            profiles.CreatePlayer("Player" + std::to_string(i));
        profiles.ListPlayers(&names);
    }
    ~HundredPlayers() { std::filesystem::remove_all(folder); }
};

void BM_SelectAmongHundredPlayers(benchmark::State& state)
{
    HundredPlayers file;
    CProfileManager profiles(file.folder);
    size_t next = 0;
    for (auto _ : state) {
        // Goes round the list, so successive iterations select different players: after index 99
        // comes index 0 again.
        const bool selected = profiles.SelectPlayer(file.names[next++ % file.names.size()]);
        benchmark::DoNotOptimize(selected);
    }
}
BENCHMARK(BM_SelectAmongHundredPlayers)->Unit(benchmark::kMillisecond);

// Creating the player again is not timed: the file keeps its 100 players.
void BM_DeleteAmongHundredPlayers(benchmark::State& state)
{
    HundredPlayers file;
    CProfileManager profiles(file.folder);
    for (auto _ : state) {
        // Player50 is one of the names made by the constructor's loop, so the first deletion finds
        // it; the creation below puts it back for the next iteration.
        const bool deleted = profiles.DeletePlayer(u"Player50");
        benchmark::DoNotOptimize(deleted);
        state.PauseTiming();
        profiles.CreatePlayer("Player50");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteAmongHundredPlayers)->Unit(benchmark::kMillisecond);

}  // namespace
