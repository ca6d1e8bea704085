/*
 * Advances velocity first, then moves by the new velocity and reflects at the side edges.
 */
#include "chain/bonus/fall_step.h"

CVector2 FallStep(float x, float y, float& velocityX, float& velocityY, float accelerationX, float accelerationY,
                  float dt) {
  velocityX += accelerationX * dt;
  velocityY += accelerationY * dt;
  CVector2 next(x + velocityX * dt, y + velocityY * dt);
  if (next.x < 0.0f) {
    next.x = -next.x;
    velocityX = -velocityX;
  } else if (next.x > 800.0f) {
    // Mirrors around 800: 810 comes back as 790.
    next.x = 1600.0f - next.x;
    velocityX = -velocityX;
  }
  return next;
}
