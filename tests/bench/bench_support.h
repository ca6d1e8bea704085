#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/frame_info.h"
#include "chain/bezier_path.h"
#include "engine/object_manager.h"
#include "platform/recording_render_device.h"
#include "profile/ball_desc.h"
#include "profile/player_info.h"

class CCoolChain;

// Eight straight runs across the screen, left to right and back, each rowHeight lower than the
// last: the 30 px rows give about 6400 px of path.
std::vector<CPathSegment> ZigZagPath(float top, float rowHeight);
// Two of them in 30 px rows, one under the other, as a busy two-path level has them.
void BuildTwoZigZagPaths(CBezierPath (&paths)[2]);

// One frame at the level's pace (three quarters of real time), updated and drawn, the draws
// dropped.
void StepFrame(CObjectManager& scene, FrameInfo& frame, RecordingRenderDevice& device);

// A frame benchmark on the sample data: the data file open, pictures and effects loading into a
// recording device that checks and counts draws without copying them (the frame's own work is
// measured), and a scene of its own. The player record is given back, and textures, effects and
// the scene are let go, when it ends. Without data.dat the benchmark is skipped: ready() is false.
class SampleDataFrameBench {
public:
    explicit SampleDataFrameBench(benchmark::State& state);
    ~SampleDataFrameBench();
    SampleDataFrameBench(const SampleDataFrameBench&) = delete;
    SampleDataFrameBench& operator=(const SampleDataFrameBench&) = delete;

    bool ready() const { return m_ready; }

    // Plays the level of the key with its chains standing: the work of a frame without the
    // chains running off their paths.
    void StandAtLevel(const CLevelKey& key);

    // Puts the balls into the player record's saved chain of the slot and starts that chain on
    // the path, standing as saved.
    CCoolChain* StartSavedChain(CBezierPath& path, int slot, const std::vector<BallDesc>& balls);

    void Step() { StepFrame(*scene, frame, device); }
    // Times a frame an iteration; before the first and then every cycle frames (outside the
    // timing) the scene is emptied, updated once and set up again.
    void TimeFrames(benchmark::State& state, int cycle, const std::function<void()>& setUp);
    // The scene's object count, as the benchmark's "objects" counter.
    void CountObjects(benchmark::State& state) const;

    RecordingRenderDevice device;
    std::unique_ptr<CObjectManager> scene;
    FrameInfo frame;
    CPlayerInfo* player = nullptr;

private:
    CPlayerInfo m_saved;
    bool m_ready = false;
};
