#include "platform/heap_policy.h"

#include <malloc.h>

void KeepLargeBlocksOutOfTheHeap()
{
    // The library's own starting value; setting it at all keeps it from moving.
    constexpr int kLargeBlockBytes = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
}
