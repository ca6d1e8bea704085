// Start-up cost of the data file: open a 50 MB packed file of 2000 streams, build its tree and
// read every stream once through the game's stream class.
#include "data/packed_file.h"
#include "data/storage_stream.h"
#include "platform/compound_file.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kStreams = 2000;
// 50,000,000 bytes over 2000 streams gives 25,000 bytes each.
constexpr size_t kStreamSize = 50u * 1000 * 1000 / kStreams;
const char* const kStorages[] = {"Graphics", "Particles", "Gonfig", "Levels", "Sounds"};

// Writes the packed file into a temporary folder when constructed and deletes the folder when
// destroyed. names holds the full stream names in the form the stream class takes, storage and
// file joined by a backslash.
struct BigDataFile {
    std::string folder;
    std::string path;
    std::vector<std::string> names;

    BigDataFile()
    {
        // mkdtemp writes the final name over the six X characters, so it needs a buffer it may
        // change.
        std::string pattern = (std::filesystem::temp_directory_path() / "ormel-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data()) != nullptr ? pattern : std::string(".");
        path = folder + "/data.dat";
        CompoundTreeNode root;
        for (const char* storage : kStorages)
            root.children.push_back(CompoundTreeNode::Storage(storage));
        for (int i = 0; i < kStreams; ++i) {
            // Deals the streams out in turn, 400 to each storage: stream 7 becomes
            // Gonfig\file7.bin, filled with the byte 7. The 5 has to match the number of storages.
            CompoundTreeNode& storage = root.children[static_cast<size_t>(i) % 5];
            std::string name = "file" + std::to_string(i) + ".bin";
            std::vector<uint8_t> bytes(kStreamSize, static_cast<uint8_t>(i));
            storage.children.push_back(CompoundTreeNode::Stream(name, std::move(bytes)));
            names.push_back(std::string(storage.name) + "\\" + name);
        }
        std::string error;
        if (!WriteCompoundFile(path, root, &error))
            std::abort();
    }
    ~BigDataFile() { std::filesystem::remove_all(folder); }
};

const BigDataFile& DataFile()
{
    // Built on the first call and shared by both benchmarks, so the 50 MB are written once, before
    // the timed loop starts.
    static BigDataFile file;
    return file;
}

void BM_OpenDataFileAndReadEveryStream(benchmark::State& state)
{
    const BigDataFile& file = DataFile();
    for (auto _ : state) {
        std::string error;
        if (!OpenPackedDataFile(file.path, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        size_t total = 0;
        for (const std::string& name : file.names) {
            CStorageStream stream(name);
            total += stream.GetSize();
        }
        benchmark::DoNotOptimize(total);
        // The sizes must add up to 50,000,000, or the timing would be for less work than reported.
        if (total != kStreams * kStreamSize)
            state.SkipWithError("a stream came back short");
    }
    ClosePackedDataFile();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kStreams * kStreamSize);
}
BENCHMARK(BM_OpenDataFileAndReadEveryStream)->Unit(benchmark::kMillisecond);

// Times the opening alone; set against the benchmark above, it shows how much of the time goes
// into the streams.
void BM_OpenDataFileOnly(benchmark::State& state)
{
    const BigDataFile& file = DataFile();
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(OpenPackedDataFile(file.path, &error));
    }
    ClosePackedDataFile();
}
BENCHMARK(BM_OpenDataFileOnly)->Unit(benchmark::kMillisecond);

}  // namespace
