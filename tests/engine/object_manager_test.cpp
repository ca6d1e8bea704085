/*
 * These tests pin the life cycle CObjectManager gives its objects. CreateObject and SetObjectLayer
 * only queue work. Update runs the objects already filed, then files the queued ones, deletes
 * killed ones and returns the events posted; Draw shows what is filed. Most tests therefore
 * alternate Step, which moves game time on and calls Update, with checks on layers, counters and
 * events. The rest cover pausing, the two chain slots, view offsets with screen shake, and the
 * parser for the shake table.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/frame_info.h"
#include "engine/object_manager.h"
#include "engine/shake_table.h"
#include "object_test_probe.h"

namespace {

class ObjectManagerTest : public testing::Test {
protected:
    ProbeObject* Make(int layer)
    {
        return static_cast<ProbeObject*>(scene.CreateObject(layer, ProbeType::kType));
    }
    // Advances game time by 0.02 s and runs one Update. The reference is to the manager's own
    // event list, so a test that needs the events later has to copy them.
    std::vector<MessageRecord*>& Step(int paused = 0)
    {
        frame.gameTime += 0.02f;
        return *scene.Update(&frame, paused);
    }
    // Returns a copy, so a later Step does not change a list already taken.
    std::vector<CGameObject*> Layer(int layer) const { return scene.GetLayer(layer); }

    ProbeType probe;
    CObjectManager scene{std::string_view("CHAINEXPLOID 20 1")};
    FrameInfo frame;
};

TEST_F(ObjectManagerTest, UnknownTypesMakeNothing)
{
    for (int type : {5, 0, 50, -1}) {
        EXPECT_EQ(scene.CreateObject(3, type), nullptr) << type;
        EXPECT_EQ(scene.PendingCount(), 0u);
    }
    // These types are built in and need no probe. The argument has to arrive in the object
    // unchanged.
    for (int type : {kTypeFont, kTypeParticleSystem, kTypeDrawedObject, kTypeCursor}) {
        CGameObject* made = scene.CreateObject(3, type, 77);
        ASSERT_NE(made, nullptr) << type;
        EXPECT_EQ(made->type, type);
        EXPECT_EQ(made->argument, 77);
    }
    Step();
    EXPECT_EQ(Layer(3).size(), 4u);
}

TEST_F(ObjectManagerTest, MadeInFrameNDrawnInNPlusOneUpdatedInNPlusTwo)
{
    // The object below is created after this step. The next step files it without updating it, so
    // it can be drawn, and the step after that gives it its first update.
    Step();
    ObjectList children;
    ProbeObject* made = static_cast<ProbeObject*>(scene.CreateObject(4, ProbeType::kType, 0, &children));
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0].Get(), made);
    EXPECT_EQ(made->layer, 4) << "the layer is set before CreateObject returns";
    scene.Draw();
    EXPECT_EQ(made->draws, 0);
    Step();
    EXPECT_EQ(made->updates, 0);
    scene.Draw();
    EXPECT_EQ(made->draws, 1);
    Step();
    EXPECT_EQ(made->updates, 1);

    // An object made by another object's update is not updated in that update.
    ProbeObject* child = nullptr;
    made->onUpdate = [&](ProbeObject& self) {
        // Without this check every further update would create another child.
        if (!child)
            child = static_cast<ProbeObject*>(self.owner->CreateObject(4, ProbeType::kType));
    };
    Step();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->updates, 0);
    // The child is filed by the end of the same step that created it, though not updated in it, so
    // it will already be drawn in this frame.
    EXPECT_EQ(Layer(4), (std::vector<CGameObject*>{made, child}));
}

TEST_F(ObjectManagerTest, LayersOutsideTheRangeAreClamped)
{
    // Pairs of the layer asked for and the layer used. Layers run from 0 to 34, so -3 ends in 0
    // and 35 in 34.
    const std::pair<int, int> cases[] = {{-3, 0}, {0, 0}, {12, 12}, {34, 34}, {35, 34}, {1000, 34}};
    for (const auto& [asked, filed] : cases) {
        ProbeObject* made = Make(asked);
        // Starts on another layer so that both routes are clamped: creation directly and
        // SetObjectLayer afterwards.
        ProbeObject* moved = Make(5);
        Step();
        scene.SetObjectLayer(moved, asked);
        Step();
        // The move is filed a step after the creation, so the moved object stands last even where
        // earlier cases left objects in the same layer.
        EXPECT_EQ(Layer(filed).back() == moved, true) << asked;
        EXPECT_EQ(made->layer, filed);
        EXPECT_EQ(moved->layer, filed);
    }
}

TEST_F(ObjectManagerTest, FilingFollowsCreationOrderAndMovesGoToTheEnd)
{
    ProbeObject* a = Make(6);
    ProbeObject* b = Make(6);
    ProbeObject* c = Make(6);
    ProbeObject* other = Make(7);
    Step();
    EXPECT_EQ(Layer(6), (std::vector<CGameObject*>{a, b, c}));

    // A moved object stays (and is drawn) where it was until the next update.
    scene.SetObjectLayer(a, 7);
    ProbeObject::DrawLog().clear();
    scene.Draw();
    EXPECT_EQ(ProbeObject::DrawLog(), (std::vector<ProbeObject*>{a, b, c, other}));
    Step();
    EXPECT_EQ(Layer(6), (std::vector<CGameObject*>{b, c}));
    EXPECT_EQ(Layer(7), (std::vector<CGameObject*>{other, a}));

    // Away and back before the update: filed once, in its old place.
    scene.SetObjectLayer(b, 9);
    scene.SetObjectLayer(b, 6);
    Step();
    EXPECT_EQ(Layer(6), (std::vector<CGameObject*>{b, c}));
    EXPECT_TRUE(Layer(9).empty());
    // Two layer changes were queued for the same object, and a count of 4 shows that it was not
    // filed twice.
    EXPECT_EQ(scene.ObjectCount(), 4u);
}

TEST_F(ObjectManagerTest, PausedScenesUpdateOnlyFromThePauseBaseAndDrawEverything)
{
    ProbeObject* low = Make(18);
    ProbeObject* high = Make(19);
    ProbeChain* chain = new ProbeChain(&scene);
    // The scene takes over the chain and deletes it, so the test must not.
    scene.SetChainSlot(0, chain);
    Step();
    EXPECT_EQ(frame.timeReset, 1) << "a new scene counts as coming out of a pause";
    Step();
    EXPECT_EQ(frame.timeReset, 0);
    const int chainBefore = chain->updates, lowBefore = low->updates, highBefore = high->updates;
    Step(1);
    Step(1);
    EXPECT_EQ(high->updates, highBefore + 2);
    EXPECT_EQ(low->updates, lowBefore) << "layer 18 is below pause base 8 + 11";
    EXPECT_EQ(chain->updates, chainBefore) << "paused scenes leave the chains alone";
    scene.Draw();
    EXPECT_EQ(low->draws, 1);
    // The first update after the pause restarts the clocks: no jump.
    const float clock = low->localClock;
    // Game time moved on by 0.04 s during the two paused steps. The reset flag keeps the layer 18
    // object from adding that time to its own clock.
    Step();
    EXPECT_EQ(frame.timeReset, 1);
    EXPECT_FLOAT_EQ(low->localClock, clock);
    Step();
    EXPECT_EQ(frame.timeReset, 0);
    EXPECT_GT(low->localClock, clock);

    // The lowest layer updated in a pause is the base plus 11, so layer 18 now takes part.
    scene.SetPauseBase(0);
    const int lowNow = low->updates;
    Step(1);
    EXPECT_EQ(low->updates, lowNow + 1) << "pause base 0 updates from layer 11";
}

TEST_F(ObjectManagerTest, EventsOfDyingObjectsAreDroppedAndChainsPassOnlyValueTwo)
{
    ProbeObject* talker = Make(3);
    ProbeObject* dying = Make(3);
    ProbeChain* chains[2] = {new ProbeChain(&scene), new ProbeChain(&scene)};
    scene.SetChainSlot(0, chains[0]);
    scene.SetChainSlot(1, chains[1]);
    Step();
    const auto post = [](ProbeObject& o) { o.message.hasEvent = 1; };
    talker->onUpdate = post;
    // Posts an event and dies in the same update, so its record would be freed along with it. The
    // event must not reach the returned list.
    dying->onUpdate = [](ProbeObject& o) {
        o.message.hasEvent = 1;
        o.Kill();
    };
    // Both chains post an event, but the fifth field is 1 here and 2 in the other. Only the one
    // with 2 is passed on.
    chains[0]->onUpdate = [](ProbeChain& o) { o.message = {0, 1, 0, 0, 1, 0, 0, 0, &o}; };
    chains[1]->onUpdate = [](ProbeChain& o) { o.message = {0, 1, 0, 0, 2, 0, 1, 0, &o}; };
    ObjectHandle<ProbeObject> dyingHandle = MakeHandle(dying);
    // Copied because the calls below change the manager's list. Events of layer objects come
    // before those of chains.
    const std::vector<MessageRecord*> events = Step();
    EXPECT_EQ(events, (std::vector<MessageRecord*>{&talker->message, &chains[1]->message}));
    EXPECT_FALSE(dyingHandle);
    EXPECT_EQ(Layer(3), std::vector<CGameObject*>{talker});

    // Takes out only the events of the given object, and the chain's event stays.
    scene.RemoveEvents(talker);
    EXPECT_EQ(scene.GetEvents(), std::vector<MessageRecord*>{&chains[1]->message});
    scene.DeleteCoolChains();
    EXPECT_EQ(scene.GetEvents().size(), 0u) << "deleted chains take their events along";
    EXPECT_EQ(scene.GetCoolChain(1), nullptr);
}

TEST_F(ObjectManagerTest, DeleteAllKeepsObjectsNeverFiled)
{
    ProbeObject* filed = Make(2);
    Step();
    ObjectHandle<ProbeObject> filedHandle = MakeHandle(filed);
    scene.SetObjectLayer(filed, 8);  // pending as well as filed
    ProbeObject* fresh = Make(2);
    scene.DeleteAllObjects();
    EXPECT_FALSE(filedHandle);
    // Only the new object is left in the queue. The filed object's queued move went with it, or
    // the next step would file a deleted object.
    EXPECT_EQ(scene.PendingCount(), 1u);
    Step();
    EXPECT_EQ(Layer(2), std::vector<CGameObject*>{fresh});
}

TEST_F(ObjectManagerTest, ShakesStayWithinTheirAmplitudeAndDieDown)
{
    ProbeObject* world = Make(15);
    ProbeObject* menu = Make(16);
    // Offset 1 applies to the object on layer 15 and offset 2 to the one on layer 16, so the two
    // layers lie on either side of the border between world and menu.
    scene.SetViewOffset(1, 3.0f, 4.0f);
    scene.SetViewOffset(2, 30.0f, 40.0f);
    Step();
    // An unknown name starts no shake and leaves the amplitude at 0.
    scene.StartShake("NOT_THERE");
    EXPECT_EQ(scene.GetShakeAmplitude().value, 0.0f);

    // The clock is shared by all smooth values, so it is reset before the shake and again
    // afterwards, to keep this test's game time out of other tests.
    CBaseSmoothValue::ResetClock();
    scene.StartShake("CHAINEXPLOID");
    EXPECT_EQ(scene.GetShakeAmplitude().value, 1.0f);
    float largest = 0.0f;
    int stillSteps = -1;
    for (int i = 0; i < 110; ++i) {  // 2.2 game seconds
        CBaseSmoothValue::UpdateAll(frame.gameTime);
        // The jitter may reach 10 units either way at full amplitude and 5 at half. The bound is
        // read after UpdateAll and before Draw, so it belongs to the jitter checked below.
        const float bound = 10.0f * scene.GetShakeAmplitude().value;
        // Keeps the first step at which the amplitude is 0. The loop runs 110 steps, past the
        // expected 100, so that this step is reached.
        if (bound == 0.0f && stillSteps < 0)
            stillSteps = i;
        Step();
        scene.Draw();
        EXPECT_LE(std::fabs(scene.GetShakeJitterX()), bound + 1e-4f);
        EXPECT_LE(std::fabs(scene.GetShakeJitterY()), bound + 1e-4f);
        EXPECT_FLOAT_EQ(world->viewOffsetX, 3.0f + scene.GetShakeJitterX());
        EXPECT_FLOAT_EQ(world->viewOffsetY, 4.0f + scene.GetShakeJitterY());
        EXPECT_EQ(menu->viewOffsetX, 30.0f) << "menus never shake";
        largest = std::max(largest, std::fabs(scene.GetShakeJitterX()));
    }
    // Without this a scene that never shook would pass all the bounds above.
    EXPECT_GT(largest, 1.0f);
    // Amplitude number 20 dies down over 2 game seconds (100 steps of 0.02 s).
    EXPECT_NEAR(stillSteps, 100, 2);
    EXPECT_EQ(scene.GetShakeAmplitude().value, 0.0f);
    EXPECT_EQ(scene.GetShakeJitterX(), 0.0f);
    CBaseSmoothValue::ResetClock();

    // Also clears the view offsets set at the start, so the menu goes from 30 to 0 and the world
    // from 4 to 0.
    scene.ResetShake();
    scene.Draw();
    EXPECT_EQ(menu->viewOffsetX, 0.0f);
    EXPECT_EQ(world->viewOffsetY, 0.0f);
}

TEST(ShakeTable, ReadsEntriesUntilTheFirstBrokenOne)
{
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, float>> entries;
    };
    // An entry is a name and two numbers, separated by any run of blanks, tabs or line ends. A
    // repeated name takes the later entry, so A ends at 5. Reading stops at the first entry that
    // does not parse: "B x 3" also drops the well-formed C after it, and "A 1" gives nothing
    // because its second number is absent.
    const Case cases[] = {
        {"", {}},
        {"A 1 2\n\tB   3.5 4\r\n", {{"A", 1.0f}, {"B", 3.5f}}},
        {"A 1 2 A 5 6", {{"A", 5.0f}}},
        {"A 1 2 B x 3 C 1 1", {{"A", 1.0f}}},
        {"A 1", {}},
    };
    for (const Case& c : cases) {
        const ShakeTable table = ParseShakeTable(c.text);
        std::vector<std::pair<std::string, float>> got;
        for (const auto& [name, entry] : table)
            got.emplace_back(name, entry.amplitude);
        EXPECT_EQ(got, c.entries) << c.text;
    }
}

}  // namespace
