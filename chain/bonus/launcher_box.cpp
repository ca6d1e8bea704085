/*
 * Tests the object's position point alone, so its width and height play no part.
 */
#include "chain/bonus/launcher_box.h"

#include <cmath>

#include "engine/drawed_object.h"

bool InLauncherBox(const CDrawedObject& object, float launcherX, float launcherY) {
  return std::fabs(object.posX - launcherX) < 78.0f && std::fabs(object.posY - launcherY) < 33.0f;
}
