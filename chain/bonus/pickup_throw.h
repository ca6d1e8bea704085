#pragma once

#include <cstdint>

class CObjectManager;

// Throws `count` falling pick-ups of a factory type (coin, crystal, small crystal) from (x, y)
// in layer 12, each upward in a random direction of the upper half-turn at `speed` px/s. The
// last argument is the coin's with-sound flag or the crystal's colour.
void ThrowPickups(CObjectManager* scene, int32_t type, int count, float x, float y, float speed, int32_t extra);
// Throws `count` crystals as above, each of a colour of its own: a draw mod `colours` made
// after its angle's.
void ThrowCrystals(CObjectManager* scene, int count, float x, float y, float speed, int colours);
