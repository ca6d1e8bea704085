#pragma once

#include "level/level_params.h"

class CApplication;
class RecordingRenderDevice;

// Turns of the application's frame on the recording device, each frame's records dropped.
void RunFrames(CApplication& app, RecordingRenderDevice& device, int count);

// Enters the level through the map (which loads its geometry) with both chains saved full and
// standing, their fronts frontGap px before their paths' ends, at no speed, and clicks its start
// box away. True when the level mode is then in play.
bool PlayBusyLevel(CApplication& app, RecordingRenderDevice& device, const CLevelKey& key, float frontGap);
