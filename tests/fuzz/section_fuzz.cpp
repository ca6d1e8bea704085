// The UTF-16 section reader must end on any input without crashing.
#include "data/section_file.h"
#include "data/wstr_stream.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CSectionFile file = CSectionFile::FromText(DecodeUtf16Le(std::vector<uint8_t>(data, data + size)));
    while (!file.ReadBlock().endOfFile) {
    }
    return 0;
}
