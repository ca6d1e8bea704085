#pragma once

class CDrawedObject;

// The launcher's catch box for falling pick-ups and boss shots: strictly within 78 px across
// and 33 px up or down of the launcher position.
bool InLauncherBox(const CDrawedObject& object, float launcherX, float launcherY);
