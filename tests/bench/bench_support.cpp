/*
 * Builds the paths and the scene that the frame benchmarks share and steps them frame by frame.
 * SampleDataFrameBench connects the shared texture and particle managers to its own device and
 * scene, and its destructor undoes this in an order that matters. A benchmark checks ready()
 * first, then chooses a level, starts chains and times frames, all of which pass through
 * StepFrame.
 */
#include "bench_support.h"

#include <string>
#include <string_view>

#include "chain/cool_chain/chain_start_params.h"
#include "data/packed_file.h"
#include "engine/texture_manager.h"
#include "level/gameplay.h"
#include "particles/particle_manager.h"
#include "profile/profile_manager.h"

std::vector<CPathSegment> ZigZagPath(float top, float rowHeight)
{
    std::vector<CPathSegment> segments;
    for (int i = 0; i < 8; ++i) {
        // Even rows run right and odd rows left, each starting where the last ended: with top 40
        // and rows of 30, row 0 goes from (20, 40) to (780, 70) and row 1 back to (20, 100).
        const float x0 = i % 2 ? 780.0f : 20.0f, x3 = i % 2 ? 20.0f : 780.0f;
        const float y0 = top + rowHeight * i, y3 = top + rowHeight * (i + 1);
        CPathSegment s;
        s.x0 = x0, s.y0 = y0, s.x3 = x3, s.y3 = y3;
        // Control points at one and two thirds of the line keep the curve straight and its points
        // evenly spaced.
        s.x1 = x0 + (x3 - x0) / 3, s.y1 = y0 + (y3 - y0) / 3;
        s.x2 = x0 + 2 * (x3 - x0) / 3, s.y2 = y0 + 2 * (y3 - y0) / 3;
        segments.push_back(s);
    }
    return segments;
}

void BuildTwoZigZagPaths(CBezierPath (&paths)[2])
{
    // Eight rows of 30 end at 280, which is 20 px above the start of the second path.
    paths[0].Build(ZigZagPath(40, 30));
    paths[1].Build(ZigZagPath(300, 30));
}

void StepFrame(CObjectManager& scene, FrameInfo& frame, RecordingRenderDevice& device)
{
    frame.gameTime += 0.75f / 60.0f;
    scene.Update(&frame, 0);
    scene.Draw();
    device.ClearRecords();
}

SampleDataFrameBench::SampleDataFrameBench(benchmark::State& state)
{
    std::string error;
    if (!OpenPackedDataFile(std::string(ORMEL_GAME_DIR) + "/data.dat", &error)) {
        state.SkipWithError("no data.dat: build the content target first");
        return;
    }
    device.SetCallLogging(false);
    device.SetDrawRecording(false);
    GetTextureManager()->SetDevice(&device);
    player = GetPlayerInfo();
    // Saved before a benchmark can change the record; the destructor writes it back.
    m_saved = *player;
    scene = std::make_unique<CObjectManager>(std::string_view{});
    GetParticleManager()->SetOwner(scene.get());
    m_ready = true;
}

SampleDataFrameBench::~SampleDataFrameBench()
{
    // After a failed start nothing was connected or saved, so there is nothing to undo.
    if (!m_ready)
        return;
    // Objects go while the scene and the managers still exist, and the particle manager lets go of
    // the scene before it is destroyed.
    scene->DeleteAllObjects();
    GetParticleManager()->SetOwner(nullptr);
    scene.reset();
    *player = m_saved;
    GetParticleManager()->ClearTemplatesForTests();
    GetTextureManager()->ReleaseAll();
    GetTextureManager()->SetDevice(nullptr);
}

void SampleDataFrameBench::StandAtLevel(const CLevelKey& key)
{
    player->levelKey = key;
    CLevelParams& record = CGamePlay::Instance()->GetLevelParams(key);
    for (DifficultyParams& d : record.difficulty)
        d.BEGIN_SPEED = d.NORMAL_SPEED = d.END_SPEED = 0;
}

CCoolChain* SampleDataFrameBench::StartSavedChain(CBezierPath& path, int slot, const std::vector<BallDesc>& balls)
{
    player->savedChains[slot] = balls;
    ChainStartParams p;
    p.path = &path;
    p.slot = p.saveSlot = slot;
    p.ballCount = static_cast<int32_t>(balls.size());
    return scene->CreateCoolChain(p);
}

void SampleDataFrameBench::TimeFrames(benchmark::State& state, int cycle, const std::function<void()>& setUp)
{
    int frames = 0;
    for (auto _ : state) {
        // With a cycle of 90 this sets up before frames 0, 90 and 180; cycle must not be 0.
        if (frames++ % cycle == 0) {
            state.PauseTiming();
            scene->DeleteAllObjects();
            scene->Update(&frame, 0);
            setUp();
            state.ResumeTiming();
        }
        Step();
    }
}

void SampleDataFrameBench::CountObjects(benchmark::State& state) const
{
    state.counters["objects"] = static_cast<double>(scene->ObjectCount());
}
