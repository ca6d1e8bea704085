// The 8-bit keyword-tree reader must end on any input without crashing.
#include "data/text_file.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CTextFile file = CTextFile::FromText(std::string(reinterpret_cast<const char*>(data), size));
    // Every call consumes input or reports the end, so this loop ends.
    while (!file.ReadNode().endOfFile) {
    }
    return 0;
}
