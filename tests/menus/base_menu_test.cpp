/*
 * Runs a CBaseMenuBig through its life: opening, fading in, closing, and removal together with its
 * children and dimmer. The fixture builds a menu with one item and one plain picture, and the
 * tests drive it frame by frame. Handles tell whether an object still exists, because the raw
 * pointers dangle once the scene has deleted it. Alpha bytes show how far the fade has reached the
 * menu, its children and the dimmer.
 */
#include <gtest/gtest.h>

#include "engine/font.h"
#include "engine/object_factory.h"
#include "menus/framework/base_menu_big.h"
#include "menus/framework/item_menu.h"
#include "menu_scene.h"
#include "particles/particle_system.h"

namespace {

constexpr int kMenuLayer = 20;

uint32_t AlphaByte(const CDrawedObject& object)
{
    return object.color >> 24;
}

// The base class has no type of its own: it stands in for type 13 while a test runs.
class BaseMenuTest : public MenuScene {
protected:
    // The maker is swapped in the initializer list, before the body asks the scene for this type.
    // The previous maker is kept so that the destructor can put it back for later tests.
    BaseMenuTest() : m_old(SetObjectMaker(kTypeBaseMenu, &MakeObject<CBaseMenuBig>))
    {
        menu = dynamic_cast<CBaseMenuBig*>(scene.CreateObject(kMenuLayer, kTypeBaseMenu));
        handle = MakeHandle(menu);
        // Passing the menu's child list ties the item and the picture to the menu, which then
        // fades and removes them with itself.
        item = dynamic_cast<CItemMenu*>(scene.CreateObject(kMenuLayer + 1, kTypeItemMenu, 1, &menu->children));
        item->Create("Graphics\\bn_normal.tga", 116, 58, 100, 100, "OK", -1, 40, 2, 0);
        picture = dynamic_cast<CDrawedObject*>(scene.CreateObject(kMenuLayer + 1, kTypeDrawedObject, 0, &menu->children));
        picture->Create("", 50, 50, 0);
        Step();  // filed: the next update is their first
    }
    ~BaseMenuTest() override { SetObjectMaker(kTypeBaseMenu, m_old); }

    // Frames until the menu is gone; -1 when it stays for limit frames. Checks that it went
    // on the first update that saw its fade below 0.05.
    int FramesUntilGone(int limit)
    {
        float before = menu->fade.value;
        for (int i = 1; i <= limit; ++i) {
            Advance();
            // The fade is read between the clock step and the scene update, since the menu may be
            // deleted by that update. This is the same value the update sees.
            const float seen = menu->fade.value;
            scene.Update(&frame, 0);
            if (!handle.Get()) {
                EXPECT_LT(seen, CBaseMenuBig::kGoneBelow);
                // On the first frame there is no earlier update to compare with: the fade may
                // already have been below the limit when the caller started counting.
                if (i > 1) {
                    EXPECT_GE(before, CBaseMenuBig::kGoneBelow) << "a frame late";
                }
                return i;
            }
            before = seen;
        }
        return -1;
    }

    CBaseMenuBig* menu = nullptr;
    ObjectHandle<CBaseMenuBig> handle;
    CItemMenu* item = nullptr;
    CDrawedObject* picture = nullptr;

private:
    ObjectMaker m_old;
};

TEST_F(BaseMenuTest, FadesInToAlmostOpaqueInAFifthOfASecondWithItsSound)
{
    menu->Open();
    EXPECT_EQ(sounds, std::vector<std::string>{"DIALOG_INTRO"});
    Step();
    float atTenth = 0.0f;
    // A tenth of a second is half of the rise, so the fade should be near 0.5; the tolerance
    // absorbs the frame that oversteps the mark.
    while (frame.gameTime < 0.1f)
        Step();
    atTenth = menu->fade.value;
    while (frame.gameTime < 0.25f)
        Step();
    EXPECT_NEAR(atTenth, 0.5f, 0.1f);
    EXPECT_FLOAT_EQ(menu->fade.value, 0.99f);
    // 0.99 * 255 is 252.45, cut to 252. The picture and the item's caption must carry the same
    // alpha as the menu.
    EXPECT_EQ(AlphaByte(*menu), 252u);
    EXPECT_EQ(AlphaByte(*picture), 252u);
    EXPECT_EQ(AlphaByte(item->Caption()), 252u);
}

TEST_F(BaseMenuTest, CloseFadesOutAndRemovesMenuChildrenAndDimmer)
{
    menu->Open();
    Steps(30);
    ObjectHandle<CDrawedObject> dimmer = menu->dimmer;
    ObjectHandle<CItemMenu> itemHandle = MakeHandle(item);
    menu->Close();
    EXPECT_EQ(sounds.back(), "DIALOG_EXTRO");
    const int frames = FramesUntilGone(60);
    // More than ten frames proves that the menu faded out instead of vanishing at once.
    EXPECT_GT(frames, 10);
    EXPECT_FALSE(dimmer.Get());
    EXPECT_FALSE(itemHandle.Get());
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(BaseMenuTest, ClosedOnItsOpeningFrameGoesAtItsNextUpdate)
{
    menu->Open();
    menu->Close();
    EXPECT_EQ(AlphaByte(*menu), 0u);
    // The fade has not risen from 0 yet, so it is below the limit at the very first update after
    // closing.
    EXPECT_EQ(FramesUntilGone(5), 1);
}

TEST_F(BaseMenuTest, ClosedWhileFadingInFadesOutFromWhereItWas)
{
    menu->Open();
    Steps(4);
    const float at = menu->fade.value;
    // Both bounds must hold before closing, or the test would not be looking at a half-finished
    // rise.
    ASSERT_GT(at, 0.1f);
    ASSERT_LT(at, 0.9f);
    menu->Close();
    Step();
    EXPECT_LT(menu->fade.value, at);
    EXPECT_GT(menu->fade.value, 0.05f);
    EXPECT_GT(FramesUntilGone(30), 0);
}

TEST_F(BaseMenuTest, NeverRemovedWhileOpenEvenBelowTheThreshold)
{
    menu->Open();
    Step();  // fade still 0 at this update: it only starts rising
    Steps(100);
    EXPECT_TRUE(handle.GetLiving());
}

TEST_F(BaseMenuTest, DimmerSitsOneLayerBelowAtHalfTheFadeOrClearWithoutTheDimFlag)
{
    menu->Open();
    Steps(6);
    CDrawedObject* dimmer = menu->dimmer.Get();
    ASSERT_TRUE(dimmer);
    EXPECT_EQ(dimmer->type, kTypeBackGround);
    EXPECT_EQ(dimmer->layer, kMenuLayer - 1);
    EXPECT_FALSE(menu->IsChild(dimmer));
    EXPECT_EQ(AlphaByte(*dimmer), static_cast<uint32_t>(0.5f * menu->fade.value * 255.0f));
    EXPECT_EQ(dimmer->color & 0xFFFFFFu, 0u);
    Steps(30);
    // Half of 0.99 * 255 is 126.2, cut to 126.
    EXPECT_EQ(AlphaByte(*dimmer), static_cast<uint32_t>(0.5f * 0.99f * 255.0f));
    // Clearing the flag turns the dimmer transparent but keeps the object alive.
    menu->dimFlag = 0;
    Step();
    EXPECT_EQ(AlphaByte(*dimmer), 0u);
    EXPECT_TRUE(menu->dimmer.GetLiving());
}

TEST_F(BaseMenuTest, EffectStartsOnlyForAHoverOfItsOwnChild)
{
    menu->Open();
    menu->effectName = "Particles\\NoSuchEffect.prs";
    MessageRecord hover;
    hover.eventCode = 5;
    hover.sender = item;
    MessageRecord click = hover;
    click.eventCode = 3;
    // The stranger is never put in the menu's child list, so its hover must be ignored although
    // the event code is right.
    CDrawedObject stranger(&scene);
    MessageRecord foreign = hover;
    foreign.sender = &stranger;

    const size_t before = scene.PendingCount();
    menu->OnItemEvent(&click);
    menu->OnItemEvent(&foreign);
    EXPECT_EQ(scene.PendingCount(), before);
    menu->OnItemEvent(&hover);
    EXPECT_EQ(scene.PendingCount(), before + 1);
    Step();
    // Step files the pending effect object, three layers above the menu. That also empties the
    // pending list, which is why the last check below compares with 0.
    EXPECT_EQ(scene.GetLayer(kMenuLayer + 3).size(), 1u);

    menu->effectName.clear();
    menu->OnItemEvent(&hover);
    EXPECT_EQ(scene.PendingCount(), 0u);
}

TEST_F(BaseMenuTest, EnableAndDisableTouchOnlyItemsWhichStillFade)
{
    menu->Open();
    menu->DisableItems();
    EXPECT_EQ(item->enabled, 0);
    // DisableItems clears the item's enabled flag and leaves enable alone, on the item as well as
    // on the picture.
    EXPECT_EQ(item->enable, 1);
    EXPECT_EQ(picture->enable, 1);
    Steps(30);
    EXPECT_EQ(AlphaByte(item->Caption()), 252u);
    menu->EnableItems();
    EXPECT_EQ(item->enabled, 1);
}

TEST_F(BaseMenuTest, AChildKilledElsewhereIsSkipped)
{
    menu->Open();
    Steps(2);
    picture->Kill();
    Step();  // deleted now; its handle in the list reads empty
    Steps(3);
    menu->Close();
    EXPECT_GT(FramesUntilGone(60), 0);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(BaseMenuTest, KillingTheMenuItselfLeavesChildrenAndDimmer)
{
    menu->Open();
    Steps(5);
    ObjectHandle<CDrawedObject> dimmer = menu->dimmer;
    menu->Kill();
    Step();
    EXPECT_FALSE(handle.Get());
    EXPECT_TRUE(dimmer.GetLiving());
    // Kill bypasses the fade-out that Close starts, so the item and the picture both stay in their
    // layer.
    EXPECT_EQ(scene.GetLayer(kMenuLayer + 1).size(), 2u);
}

}  // namespace
