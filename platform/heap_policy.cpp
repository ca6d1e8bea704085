#include "platform/heap_policy.h"

#include <malloc.h>

void KeepLargeBlocksOutOfTheHeap()
{
    // The library's own starting value; setting it at all keeps it from moving.
    constexpr int kLargeBlockBytes = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
    // A fixed limit above also fixes the trim limit at its small default, and the rasteriser's
    // per-frame blocks (tens of MB in a busy level) then went back to the system and were
    // faulted in again every frame. Freed small blocks stay for the next frame instead.
    constexpr int kKeptFreeBytes = 64 * 1024 * 1024;
    mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
}
