#pragma once

#include "engine/vector2.h"

// One step of something falling across the screen from (x, y): the velocity gains acceleration
// * dt, the position velocity * dt, and a position past the left or right edge comes back in
// mirrored, moving the other way. Returns the new position.
CVector2 FallStep(float x, float y, float& velocityX, float& velocityY, float accelerationX, float accelerationY,
                  float dt);
