/*
 * These tests check that an ObjectHandle notices when its object is deleted, whichever of handle,
 * object and manager goes first. Objects pass from pending to filed in the manager's Update, and a
 * killed one is deleted by a later Update.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/frame_info.h"
#include "engine/object_manager.h"
#include "object_test_probe.h"

namespace {

TEST(ObjectHandle, EmptyOnceTheManagerDeletesTheObject)
{
    ProbeType probe;
    CObjectManager scene{std::string_view()};
    FrameInfo frame;
    auto* object = static_cast<ProbeObject*>(scene.CreateObject(3, ProbeType::kType));
    // Three ways to get a handle to one object: from the pointer, by conversion to the base type,
    // and from the object itself. All three have to empty together.
    ObjectHandle<ProbeObject> handle = MakeHandle(object);
    ObjectHandle<CGameObject> base = handle;
    ObjectHandle<CGameObject> fromObject = object->GetHandle();
    EXPECT_EQ(handle.Get(), object);
    EXPECT_EQ(base.Get(), object);
    scene.Update(&frame, 0);

    object->Kill();
    // Kill only marks the object. Get still returns it until the next Update deletes it, so code
    // that must not touch a dying object needs GetLiving.
    EXPECT_EQ(handle.Get(), object) << "killed but not yet deleted";
    EXPECT_EQ(handle.GetLiving(), nullptr);
    scene.Update(&frame, 0);
    for (const ObjectHandle<CGameObject>& h : {ObjectHandle<CGameObject>(handle), base, fromObject}) {
        EXPECT_EQ(h.Get(), nullptr);
        EXPECT_FALSE(h);
        EXPECT_TRUE(h.Expired());
    }
}

TEST(ObjectHandle, SafeInEveryOrder)
{
    ProbeType probe;
    // Declared outside the inner scope so that they outlive the manager.
    ObjectHandle<ProbeObject> outlives;
    ObjectHandle<ProbeObject> pendingOnly;
    ObjectHandle<CGameObject> chain;
    {
        CObjectManager scene{std::string_view()};
        FrameInfo frame;
        auto* filed = static_cast<ProbeObject*>(scene.CreateObject(3, ProbeType::kType));
        scene.Update(&frame, 0);
        outlives = MakeHandle(filed);
        // No Update follows, so this object is still pending when the manager is destroyed.
        pendingOnly = MakeHandle(static_cast<ProbeObject*>(scene.CreateObject(3, ProbeType::kType)));
        auto* chainObject = new ProbeChain(&scene);
        scene.SetChainSlot(1, chainObject);
        chain = chainObject->GetHandle();
        {
            // Handles that go first leave the object alone.
            ObjectHandle<ProbeObject> shortLived = outlives;
            auto copy = std::make_unique<ObjectHandle<ProbeObject>>(outlives);
            copy.reset();
        }
        EXPECT_TRUE(outlives);
        EXPECT_TRUE(pendingOnly);
        EXPECT_TRUE(chain);
    }
    // The manager went first: every kind of object it held reads as gone.
    EXPECT_FALSE(outlives);
    EXPECT_FALSE(pendingOnly);
    EXPECT_FALSE(chain);
    outlives.Reset();
    EXPECT_FALSE(outlives);
    EXPECT_FALSE(MakeHandle<ProbeObject>(nullptr));
    EXPECT_FALSE(ObjectHandle<ProbeObject>());
}

}  // namespace
