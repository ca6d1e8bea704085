/*
 * Runs whole particle systems through the particle manager and a scene, and checks caching,
 * drawing, lifetime and device buffers. A system is created by name, filed into the scene on the
 * first frame, updated without elapsed time on the second, and emits its first particles on the
 * third, which is why so many tests begin with three frames. Buffers are made once there are
 * particles to show and are shared or released through the manager. The managers and the device
 * outlive each test, so counts of systems and parses are compared with a value taken beforehand.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "engine/object_handle.h"
#include "engine/random.h"
#include "tests/particles/particle_scene.h"

namespace {

// The numbers are chosen to fit the frame step: 320 per second times 0.15625 seconds is exactly 50
// particles a frame. With a lifetime of 100 none dies during a test, so counts can be predicted.
const char* kFountain =
    "<fx><Parameter texture=\"dot\" render=\"ADD\"/><Emiters>"
    "<e type=\"POINT\" spread=\"360\" particlePerSecond=\"320\" duaration=\"10\">"
    "<PEP mask=\"1\"><size x=\"8\" y=\"8\"/><velocity min=\"1\" max=\"2\"/><lifetime min=\"100\" max=\"100\"/>"
    "<begincolor><min r=\"1\" g=\"1\" b=\"1\" a=\"1\"/><max r=\"1\" g=\"1\" b=\"1\" a=\"1\"/></begincolor>"
    "<middlecolor><min r=\"1\" g=\"1\" b=\"1\" a=\"1\"/><max r=\"1\" g=\"1\" b=\"1\" a=\"1\"/></middlecolor>"
    "<endcolor><min r=\"1\" g=\"1\" b=\"1\" a=\"1\"/><max r=\"1\" g=\"1\" b=\"1\" a=\"1\"/></endcolor>"
    "</PEP></e></Emiters>"
    "<Affectors><a type=\"SCALER\" min=\"100\" max=\"50\" mask=\"1\"/></Affectors></fx>";

// A few particles in the first 0.2 system seconds, each living 0.5.
const char* kBurst =
    "<fx><Parameter texture=\"dot\" render=\"BLEND\"/><Emiters>"
    "<e type=\"CIRCLE\" radius=\"10\" particlePerSecond=\"50\" duaration=\"0.2\">"
    "<PEP mask=\"1\"><size x=\"8\" y=\"8\"/><lifetime min=\"0.5\" max=\"0.5\"/>"
    "<begincolor><min a=\"1\"/><max a=\"1\"/></begincolor></PEP></e></Emiters></fx>";

// Adds the two descriptions used below. The fountain keeps growing and stays, while the burst ends
// by itself within a few frames.
class ParticleSystems : public ParticleScene {
protected:
    void SetUp() override
    {
        ParticleScene::SetUp();
        files["Particles\\fountain.prs"] = kFountain;
        files["Particles\\burst.prs"] = kBurst;
    }
    CParticleSystem* Make(const char* name, float x = 400.0f, float y = 300.0f)
    {
        return GetParticleManager()->CreateParticleSystem(name, 12, x, y);
    }
    using Vertex = std::tuple<float, float, float, uint32_t, float, float>;
    // The vertices of the one indexed draw of each of n frames.
    std::vector<std::vector<Vertex>> DrawnFrames(int n)
    {
        std::vector<std::vector<Vertex>> out;
        for (int i = 0; i < n; ++i) {
            Frame();
            const auto draws = IndexedDraws();
            EXPECT_EQ(draws.size(), 1u) << "frame " << i;
            // An entry is added even for a frame without a draw, so the frames stay aligned with
            // those of EagerFrames.
            std::vector<Vertex>& frameVertices = out.emplace_back();
            for (const RecordedDraw* d : draws)
                for (const RenderVertex& v : d->vertices)
                    frameVertices.emplace_back(v.x, v.y, v.z, v.color, v.u, v.v);
        }
        return out;
    }
    // The same for a system whose vertex buffer was there from the start: the cached effect's
    // simulation stepped as a system at (400, 300) steps it on a frame, its quads picked by the
    // quad indices.
    static std::vector<std::vector<Vertex>> EagerFrames(const char* name, int n)
    {
        // Works on a clone because the emitters and affectors are moved out below, which would
        // otherwise empty the cached template.
        ParticleTemplate effect = GetParticleManager()->FindTemplate(name)->Clone();
        CParticleSimulation sim;
        for (auto& emiter : effect.emitters)
            sim.Emitters().push_back(std::move(emiter));
        for (auto& affector : effect.affectors)
            sim.Affectors().push_back(std::move(affector));
        sim.SetOrigin(400.0f, 300.0f);
        std::vector<RenderVertex> buffer(CParticleSimulation::kVertexCount);
        std::vector<uint16_t> indices(CParticleSimulation::kIndexCount);
        FillQuadIndices(indices.data());
        const float picture = 32.0f;  // the dot's size
        std::vector<std::vector<Vertex>> out;
        for (int i = 0; i < n; ++i) {
            constexpr float kFrameDt = 0.15625f;
            // Emit comes before Advance, so new particles are already part of the same frame's
            // vertices. Both the order and the step must match what a system does, as the results
            // are compared exactly.
            sim.Emit(kFrameDt, 0.0f);
            sim.Advance(kFrameDt, buffer.data(), picture, picture);
            std::vector<Vertex>& frameVertices = out.emplace_back();
            // Each live particle is one quad of two triangles, so six indices. The live ones are
            // taken from the front of the buffer.
            for (int k = 0; k < 6 * sim.LiveCount(); ++k) {
                const RenderVertex& v = buffer[indices[static_cast<size_t>(k)]];
                frameVertices.emplace_back(v.x, v.y, v.z, v.color, v.u, v.v);
            }
        }
        return out;
    }
};

TEST_F(ParticleSystems, OneParsePerNameDeepCopiesForEachSystem)
{
    const int parses = GetParticleManager()->ParseCount();
    CParticleSystem* a = Make("Particles\\fountain.prs");
    CParticleSystem* b = Make("Particles\\fountain.prs", 100.0f, 100.0f);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(GetParticleManager()->ParseCount(), parses + 1);
    const ParticleTemplate* cached = GetParticleManager()->FindTemplate("Particles\\fountain.prs");
    ASSERT_NE(cached, nullptr);
    ASSERT_EQ(a->Simulation().Emitters().size(), 1u);
    ASSERT_EQ(b->Simulation().Emitters().size(), 1u);
    // Emitters and affectors hold running state such as the clock, so each system needs its own.
    // The picture below is shared by pointer.
    EXPECT_NE(a->Simulation().Emitters()[0].get(), b->Simulation().Emitters()[0].get());
    EXPECT_NE(cached->emitters[0].get(), b->Simulation().Emitters()[0].get());
    EXPECT_NE(a->Simulation().Affectors()[0].get(), b->Simulation().Affectors()[0].get());
    EXPECT_EQ(a->ParticleTexture(), b->ParticleTexture());
    EXPECT_NE(a->ParticleTexture(), nullptr);
    EXPECT_EQ(b->BlendMode(), 2);
    EXPECT_EQ(b->Name(), "Particles\\fountain.prs");
    EXPECT_FLOAT_EQ(b->Simulation().Emitters()[0]->PositionX(), 100.0f);

    // Killing the first leaves the cache whole.
    a->Kill();
    Frames(2);
    CParticleSystem* c = Make("Particles\\fountain.prs");
    EXPECT_EQ(c->Simulation().Emitters().size(), 1u);
    EXPECT_EQ(c->Simulation().Affectors().size(), 1u);
    EXPECT_EQ(GetParticleManager()->ParseCount(), parses + 1);
}

TEST_F(ParticleSystems, CachedTemplateTakesItsPictureAgainOnceTheTexturesWereLetGo)
{
    Make("Particles\\fountain.prs");
    Frame();
    scene.DeleteAllObjects();
    // What the application does when its drawing device goes.
    GetTextureManager()->ReleaseAll();
    CParticleSystem* s = Make("Particles\\fountain.prs");
    const TextureRecord* record = GetTextureManager()->Find("Graphics\\dot");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(s->ParticleTexture(), record);
    // The cached template itself has to point at the new record, not just the system made from it;
    // otherwise the next system would get the released one.
    EXPECT_EQ(GetParticleManager()->FindTemplate("Particles\\fountain.prs")->texture, record);
    Frames(3);
    auto draws = IndexedDraws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->texture(0), record->texture);
}

TEST_F(ParticleSystems, OneIndexedDrawOfEveryLiveSlotUpTo500)
{
    Make("Particles\\fountain.prs");
    Frames(3);  // filed, first update (no time yet), first particles (parked)
    auto draws = IndexedDraws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->primitiveCount, 2 * 50);
    EXPECT_EQ(draws[0]->vertexCount, 4 * 50);
    EXPECT_EQ(draws[0]->Get(RenderState::SrcBlend), static_cast<uint32_t>(BlendFactor::SrcAlpha));
    EXPECT_EQ(draws[0]->Get(RenderState::DestBlend), static_cast<uint32_t>(BlendFactor::One));
    EXPECT_EQ(draws[0]->Get(RenderState::AlphaBlendEnable), 1u);
    EXPECT_NE(draws[0]->texture(0), nullptr);

    // Twelve more frames would bring 50 + 12 * 50 = 650 particles, so the limit of 500 is reached.
    // That gives 1000 triangles and, with the indices resolved, 3000 recorded vertices.
    Frames(12);
    draws = IndexedDraws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->primitiveCount, 1000);  // all 500, not 499
    ASSERT_EQ(draws[0]->vertices.size(), 3000u);
    // The last quad holds a particle near the origin (white, scaled down by the scaler).
    const RenderVertex& v = draws[0]->vertices.back();
    EXPECT_NEAR(v.x, 400.0f, 20.0f);
    // Screen y is negated in the vertices, so an origin at 300 is drawn around -300.
    EXPECT_NEAR(v.y, -300.0f, 20.0f);
    EXPECT_EQ(v.color, 0xFFFFFFFFu);
}

TEST_F(ParticleSystems, AlphaBlendModeAndHiddenSystems)
{
    CParticleSystem* burst = Make("Particles\\burst.prs");
    Frames(3);
    auto draws = IndexedDraws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->Get(RenderState::DestBlend), static_cast<uint32_t>(BlendFactor::InvSrcAlpha));
    // Hiding suppresses the draw alone; the particles must still be there after a hidden frame.
    burst->SetVisible(0);
    Frame();
    EXPECT_TRUE(IndexedDraws().empty());
    EXPECT_GT(burst->Simulation().LiveCount(), 0);
}

TEST_F(ParticleSystems, FinishedSystemRemovesItselfAndItsHandleExpires)
{
    const size_t before = GetParticleManager()->Systems().size();
    // A handle is needed because the system deletes itself during the frames below, after which a
    // plain pointer could not be tested.
    ObjectHandle<CParticleSystem> handle = MakeHandle(Make("Particles\\burst.prs"));
    EXPECT_EQ(GetParticleManager()->Systems().size(), before + 1);
    Frames(4);
    ASSERT_TRUE(handle.Get() != nullptr);
    EXPECT_GT(handle->Simulation().LiveCount(), 0);
    // Ten frames are about 1.56 seconds, well over the 0.5 that a particle lives, so the last one
    // dies and the system goes.
    Frames(10);
    EXPECT_TRUE(handle.Expired());
    EXPECT_EQ(GetParticleManager()->Systems().size(), before);
}

TEST_F(ParticleSystems, MissingFileGivesAnEmptySystemThatGoesOnItsSecondUpdate)
{
    const int parses = GetParticleManager()->ParseCount();
    ObjectHandle<CParticleSystem> first = MakeHandle(Make("Particles\\missing.prs"));
    Frame();  // filed
    Frame();  // first update
    EXPECT_FALSE(first.Expired());
    Frame();  // second update: removed
    EXPECT_TRUE(first.Expired());
    ObjectHandle<CParticleSystem> second = MakeHandle(Make("Particles\\missing.prs"));
    // The failed read is cached like a good one: two systems of this name cost a single parse.
    EXPECT_EQ(GetParticleManager()->ParseCount(), parses + 1);
    Frames(3);
    EXPECT_TRUE(second.Expired());
}

TEST_F(ParticleSystems, StoppedSystemHoldsNothingAndDrawsAsAnEagerOneOnceRestarted)
{
    CParticleSystem* stopped = Make("Particles\\fountain.prs");
    // Stopped before its first frame, the system never has a particle and so should not take slots
    // or buffers.
    stopped->StopEmitting();
    Frames(4);
    EXPECT_TRUE(IndexedDraws().empty());
    EXPECT_FALSE(stopped->Simulation().HasSlots());
    EXPECT_FALSE(stopped->HasDeviceObjects());
    EXPECT_EQ(Device().liveVertexBufferCount(), 0);
    EXPECT_EQ(Device().liveIndexBufferCount(), 0);

    // Both runs start from the same seed, so they draw the same random numbers and every vertex
    // can be compared for equality. The generator is shared, so it must be seeded again right
    // before the second run.
    SeedGameRand(7);
    const auto eager = EagerFrames("Particles\\fountain.prs", 6);
    ASSERT_EQ(eager[0].size(), 6u * 50u);
    SeedGameRand(7);
    stopped->Restart(1);
    EXPECT_EQ(DrawnFrames(6), eager);
    // Also clears the way for the next comparison, which expects a single draw in each frame.
    scene.DeleteAllObjects();
    EXPECT_EQ(Device().liveVertexBufferCount(), 0);
    EXPECT_EQ(Device().liveIndexBufferCount(), 0);

    // One running from the start, after its first update (which has no time yet).
    SeedGameRand(7);
    // Seeded before creation, so the match also requires that creating the system and its first
    // two frames use up no random numbers.
    Make("Particles\\fountain.prs");
    Frames(2);
    EXPECT_EQ(DrawnFrames(6), eager);
}

TEST_F(ParticleSystems, SystemsShareOneIndexBufferThatGoesWithTheLast)
{
    // A failed fill leaves no index buffer behind, and the system undrawn until its objects
    // are made again.
    Device().failures().lockIndexBuffer = true;
    ObjectHandle<CParticleSystem> fountain = MakeHandle(Make("Particles\\fountain.prs"));
    Frames(3);
    Device().failures().lockIndexBuffer = false;
    EXPECT_EQ(Device().liveVertexBufferCount(), 1);
    EXPECT_EQ(Device().liveIndexBufferCount(), 0);
    EXPECT_TRUE(IndexedDraws().empty());

    ObjectHandle<CParticleSystem> burst = MakeHandle(Make("Particles\\burst.prs"));
    // The fountain does not try again by itself after the failed fill; this call makes its objects
    // anew. The burst gets its own once it has particles.
    GetParticleManager()->RestoreDeviceObjects();
    Frames(3);
    EXPECT_EQ(IndexedDraws().size(), 2u);
    EXPECT_EQ(Device().liveVertexBufferCount(), 2);
    EXPECT_EQ(Device().liveIndexBufferCount(), 1);
    // Two users of one buffer: it has to survive the fountain's removal and go when the burst
    // ends.
    EXPECT_EQ(GetParticleManager()->QuadIndices().Users(&Device()), 2);

    fountain->Kill();
    Frame();
    ASSERT_TRUE(fountain.Expired());
    EXPECT_EQ(IndexedDraws().size(), 1u);
    EXPECT_EQ(Device().liveIndexBufferCount(), 1);
    Frames(10);
    ASSERT_TRUE(burst.Expired());
    EXPECT_EQ(Device().liveVertexBufferCount(), 0);
    EXPECT_EQ(Device().liveIndexBufferCount(), 0);
}

TEST_F(ParticleSystems, DeviceObjectsReleasedAroundAResetAndDrawingResumes)
{
    Make("Particles\\fountain.prs");
    Make("Particles\\burst.prs");
    // The third system is stopped and holds no buffers, so three systems account for two vertex
    // buffers.
    Make("Particles\\fountain.prs")->StopEmitting();
    Frames(3);
    EXPECT_EQ(Device().liveVertexBufferCount(), 2);
    Device().SimulateModeChange();
    EXPECT_FALSE(Device().Reset());  // buffers still there
    // The order matters: the device refuses Reset while buffers exist, and restoring has to wait
    // until Reset has succeeded.
    GetParticleManager()->ReleaseDeviceObjects();
    EXPECT_EQ(Device().liveVertexBufferCount(), 0);
    EXPECT_EQ(Device().liveIndexBufferCount(), 0);
    ASSERT_TRUE(Device().Reset());
    Frame();  // simulation goes on without buffers, nothing drawn
    EXPECT_TRUE(IndexedDraws().empty());
    GetParticleManager()->RestoreDeviceObjects();
    EXPECT_EQ(Device().liveVertexBufferCount(), 2);  // the stopped one still holds none
    EXPECT_EQ(Device().liveIndexBufferCount(), 1);
    Frame();
    // The burst still counts here: its particles came on the third frame and are two frames, or
    // 0.3125 seconds, older now, short of their 0.5.
    EXPECT_EQ(IndexedDraws().size(), 2u);
}

// A failed draw costs one picture and nothing else. A failed lock makes the system give up its
// buffers, and it stays undrawn until RestoreDeviceObjects, though the simulation goes on in both
// cases.
TEST_F(ParticleSystems, FailedDrawOrLockIsSkipped)
{
    CParticleSystem* s = Make("Particles\\fountain.prs");
    Frames(3);
    Device().failures().draw = true;
    Frame();
    Device().failures().draw = false;
    const int live = s->Simulation().LiveCount();
    EXPECT_GT(live, 50);

    Device().failures().lockVertexBuffer = true;
    Frame();
    Device().failures().lockVertexBuffer = false;
    EXPECT_FALSE(s->HasDeviceObjects());
    EXPECT_GT(s->Simulation().LiveCount(), live);  // still simulating
    Frame();
    EXPECT_TRUE(IndexedDraws().empty());
    GetParticleManager()->RestoreDeviceObjects();
    Frame();
    EXPECT_EQ(IndexedDraws().size(), 1u);
}

TEST_F(ParticleSystems, SystemsListHoldsExactlyTheLivingSystems)
{
    const size_t before = GetParticleManager()->Systems().size();
    CParticleSystem* a = Make("Particles\\fountain.prs");
    Make("Particles\\fountain.prs");
    EXPECT_EQ(GetParticleManager()->Systems().size(), before + 2);
    // Kill takes effect during the next frame, whereas DeleteAllObjects below empties the list at
    // once.
    a->Kill();
    Frame();
    EXPECT_EQ(GetParticleManager()->Systems().size(), before + 1);
    scene.DeleteAllObjects();
    EXPECT_EQ(GetParticleManager()->Systems().size(), before);
}

}  // namespace
