/*
 * Applies the heap policy before the game starts, then returns RunGame's result as the exit
 * status.
 */
#include "app/shell.h"
#include "platform/heap_policy.h"

int main(int argc, char** argv)
{
    KeepLargeBlocksOutOfTheHeap();
    return RunGame(argc, argv);
}
