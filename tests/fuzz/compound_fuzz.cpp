// Opening a damaged data file, building its tree and reading its streams must never crash.
#include "data/packed_file.h"
#include "data/storage_stream.h"
#include "platform/compound_file.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

void Walk(const CCompoundEntry& storage, int depth)
{
    // Stops endless recursion if a damaged file makes a storage appear inside itself.
    if (depth > 16)
        return;
    std::vector<uint8_t> bytes;
    int count = storage.ChildCount();
    // The count comes from the file, so the loop has its own limit.
    for (int i = 0; i < count && i < 4096; ++i) {
        CCompoundEntry child = storage.Child(i);
        child.Name();
        child.WideName();
        // A stream claiming 16 MiB or more is not read, which keeps a false size from using up
        // memory.
        if (child.IsStorage())
            Walk(child, depth + 1);
        else if (child.Size() < (size_t(16) << 20))
            child.ReadAll(&bytes);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> image(data, data + size);
    // The image is passed unmoved here because the second open below still needs it.
    if (auto file = CCompoundFile::OpenMemory(image, nullptr))
        Walk(file->Root(), 0);
    if (OpenPackedDataImage(std::move(image), nullptr)) {
        for (const char* name : {"Gonfig\\caption.txt", "Graphics\\Kursor.tga", "a", "Gonfig//b"}) {
            CStorageStream stream(name);
            stream.Seek(0, kSeekEnd);
        }
        // Closed after every successful open so that the next input starts with no data file.
        ClosePackedDataFile();
    }
    return 0;
}
