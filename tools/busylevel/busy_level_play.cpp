/*
 * Drives the application from the map into a level whose chains are already laid out, by stepping
 * frames between requests and clicks. The player record and level parameters are edited while the
 * map is up, before level mode is requested.
 */
#include "busy_level_play.h"

#include <vector>

#include "app/application.h"
#include "busy_level.h"
#include "level/gameplay.h"
#include "level/level_mode.h"
#include "platform/recording_render_device.h"
#include "profile/profile_manager.h"

void RunFrames(CApplication& app, RecordingRenderDevice& device, int count)
{
    for (int i = 0; i < count; ++i) {
        app.Frame();
        device.ClearRecords();
    }
}

bool PlayBusyLevel(CApplication& app, RecordingRenderDevice& device, const CLevelKey& key, float frontGap)
{
    app.RequestStartMode(kModeMap);
    RunFrames(app, device, 1);
    CPlayerInfo* player = GetPlayerInfo();
    *player = CPlayerInfo();
    player->levelKey = key;
    player->hintBits = ~0u;
    CGamePlay* gameplay = CGamePlay::Instance();
    gameplay->LoadLevelGeometry(key);
    CLevelParams& record = gameplay->GetLevelParams(key);
    // The record is held by reference, so the zero speeds land in the gameplay object's own
    // parameters, not in a copy.
    for (DifficultyParams& d : record.difficulty)
        d.BEGIN_SPEED = d.NORMAL_SPEED = d.END_SPEED = 0.0f;
    const std::vector<float> lengths = PathLengths(record);
    for (size_t i = 0; i < lengths.size() && i < 2; ++i)
        player->savedChains[i] = FullChain(lengths[i], frontGap);
    app.RequestStartMode(kModeLevel);
    RunFrames(app, device, 4);
    app.SetLeftButton(1);
    RunFrames(app, device, 1);
    app.SetLeftButton(0);
    RunFrames(app, device, 3);
    // The cast gives null when another mode is current, which makes the result false.
    const auto* level = dynamic_cast<CLevelMode*>(app.CurrentMode());
    return level && level->State() == kLevelPlay;
}
