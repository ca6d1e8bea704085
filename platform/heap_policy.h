#pragma once

// Large blocks (decoded pictures, texture storage, sound buffers) each get their own mapping and
// go back to the system when freed. By default the C library raises that limit after the first
// such block is freed, and later ones then stay in the heap, which keeps the pages a loading
// screen went through. Small blocks freed at the top of the heap are kept for reuse (up to a
// limit), so a frame's allocations do not fault their pages in anew. Call first thing in main.
void KeepLargeBlocksOutOfTheHeap();
