// The world map in the running game: its signs by the level list, the marker's slide, the
// camera and edge scrolling, the ESC menu and PLAY, the pictures it holds, a bad path file.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/object_manager.h"
#include "engine/texture_manager.h"
#include "menus/framework/item_menu.h"
#include "menus/framework/menu_from_file.h"
#include "menus/help/help_menu1.h"
#include "menus/map/map_part.h"
#include "particles/particle_system.h"
#include "platform/key_codes.h"
#include "tests/menus/map_fixture.h"
#include "tests/support/dialog_buttons.h"

namespace {

// Stage s's landmark is "Graphics\map_bild_<s - 1>.tga" centred in its box of the table.
struct SignsCase {
    const char* name;
    CLevelKey key;
    // Signs expected on the map: one for each listed level up to and including the key.
    size_t signs;
    const char* picture;  // the last landmark made; null for none
    float pictureX, pictureY;
};

}  // namespace

// The map pointer is fetched once by StartAt and used again after each Reenter, so this relies on
// the mode object being kept between visits.
TEST_F(MapModeTest, SignsStandOnTheKnotsOfTheLevelsReachedWithTheCoinOnTheCurrentOne)
{
    // Copied whole from the list so that its goal kind fits too; the coin effect's name is built
    // from it below.
    const CLevelKey last = CGamePlay::Instance()->levelList.back();
    // Key 2-1 gives 11 signs, the ten levels of stage 1 and itself. Stage 1 has no landmark, hence
    // the null.
    const SignsCase cases[] = {
        {"first level", {1, 1, 0}, 1, nullptr, 0, 0},
        {"first of stage 2", {2, 1, 0}, 11, "Graphics\\map_bild_1.tga", 160, 321.5f},
        {"last level", last, CGamePlay::Instance()->levelList.size(), "Graphics\\map_bild_11.tga", 1813, 126.5f},
    };
    const std::vector<CVector2> knots = FileKnots();
    ASSERT_EQ(knots.size(), CGamePlay::Instance()->levelList.size() + 1) << "a start knot and one per level";
    StartAt(cases[0].key);
    for (const SignsCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reenter(c.key);
        ASSERT_EQ(map->Signs().size(), c.signs);
        for (size_t i = 0; i < c.signs; ++i) {
            const CMapSign* sign = map->Signs()[i].Get();
            ASSERT_NE(sign, nullptr);
            // Knot 0 is the start, so sign i stands on knot i + 1: the sign of level 1-1 is on
            // knot 1.
            EXPECT_NEAR(sign->posX, knots[i + 1].x, 0.5f) << i;
            EXPECT_NEAR(sign->posY, knots[i + 1].y, 0.5f) << i;
            EXPECT_EQ(sign->goalKind, CGamePlay::Instance()->levelList[i].goalKind) << i;
            EXPECT_EQ(sign->isCurrent, i + 1 == c.signs ? 1 : 0) << i;
        }
        EXPECT_EQ(map->MarkerSign(), map->Signs().back().Get());
        ASSERT_NE(map->CoinEffect(), nullptr);
        EXPECT_EQ(map->CoinEffect()->Name(), "Particles\\Map_Moneta_" + std::to_string(c.key.goalKind) + ".prs");
        // The current sign is number signs - 1 and stands on knot number signs, whose x sets the
        // camera.
        EXPECT_NEAR(map->CameraX(), CMapMode::StartCameraX(knots[c.signs].x), 0.5f);
        const CDrawedObject* picture = map->StagePicture();
        // Fatal on a mismatch, so inside the branch below both the object and the expected name
        // are present.
        ASSERT_EQ(picture != nullptr, c.picture != nullptr);
        if (picture) {
            EXPECT_EQ(picture->textureName, c.picture);
            EXPECT_EQ(picture->posX, c.pictureX);
            EXPECT_EQ(picture->posY, c.pictureY);
            EXPECT_EQ(map->StagePictureAlpha().value, c.key.level == 1 ? 0.0f : 0.99f) << "level 1 fades it in";
        }
    }
}

// Key 13-5 sorts after the whole list, so each level gets a sign, yet none equals the key and
// there is nothing to hang the marker, the coin or the camera on.
TEST_F(MapModeTest, UnlistedCurrentKeyGivesNoMarkerAndTheCameraAtTheLeft)
{
    StartAt(CLevelKey{1, 1, 0});
    Reenter(CLevelKey{1, 9, 0});
    Reenter(CLevelKey{13, 5, 0});
    EXPECT_EQ(map->MarkerSign(), nullptr);
    EXPECT_EQ(map->CoinEffect(), nullptr);
    EXPECT_EQ(map->Signs().size(), CGamePlay::Instance()->levelList.size()) << "every listed level lies below 13-5";
    EXPECT_EQ(map->CameraX(), 0.0f);
    h.RunFrames(3);
    for (const ObjectHandle<CMapSign>& sign : map->Signs())
        EXPECT_EQ(sign->isCurrent, 0);
}

TEST_F(MapModeTest, AfterAWonLevelTheMarkerSlidesFromThePreviousPlaceOnce)
{
    // The 1 is written to the player before the game starts, because the map reads it on entry.
    StartAt(CLevelKey{1, 3, 0}, 1);
    const std::vector<CVector2> knots = FileKnots();
    // Clearing the flag on entry is what makes the slide happen once: the later Reenter finds 0.
    EXPECT_EQ(GetPlayerInfo()->newMapStep, 0) << "the map takes the flag";
    h.RunFrames(1);
    const CMapSign* marker = map->MarkerSign();
    ASSERT_NE(marker, nullptr);
    // Knot 2 belongs to 1-2. The tolerance is 3 pixels since the marker has already begun to move.
    EXPECT_NEAR(marker->posX, knots[2].x, 3.0f) << "starts at level 1-2's sign";
    EXPECT_NEAR(marker->posY, knots[2].y, 3.0f);
    // 0.99 of a segment at 1.0 a second of game time, 0.0125 s a frame.
    h.RunFrames(60);
    // About 60 frames of 0.0125 s make roughly 0.75 of the segment, still short of the end at
    // 0.99.
    EXPECT_GT(map->MarkerProgress().value, 0.5f);
    EXPECT_LT(map->MarkerProgress().value, 0.99f);
    h.RunFrames(30);
    // Thirty more frames would carry it past 1.1, so the value must have been held at exactly
    // 0.99.
    EXPECT_EQ(map->MarkerProgress().value, 0.99f);
    // Segment 2 runs from knot 2 to knot 3. The comparison is exact because the resting marker
    // must sit on the very point the map computes for 0.99.
    const CVector2 rest = map->WorldPointAt(2, 0.99f);
    EXPECT_EQ(marker->posX, rest.x);
    EXPECT_EQ(marker->posY, rest.y);
    EXPECT_LT(std::hypot(rest.x - knots[3].x, rest.y - knots[3].y), 3.0f) << "almost on its own sign";

    Reenter(CLevelKey{1, 3, 0});
    EXPECT_EQ(map->MarkerProgress().value, 0.99f) << "a second visit shows it standing";
}

TEST_F(MapModeTest, MouseBeyondTheSideEdgesScrollsLayersZeroToFifteen)
{
    StartAt(CLevelKey{1, 1, 0});
    CObjectManager* scene = h.App().GetObjectManager();
    // The centre of the screen scrolls nothing, which gives a known start at camera 0.
    h.MoveMouse(400, 300);
    h.RunFrames(3);
    ASSERT_EQ(map->CameraX(), 0.0f);
    EXPECT_EQ(map->LeftArrow()->visible, 0);
    EXPECT_EQ(map->RightArrow()->visible, 1);
    struct Case {
        int mouseX;
        int direction;  // of the camera: 1 right, 0 none, -1 left
    };
    // The limits are strict: 750 and 50 rest, 751 and 49 scroll. The order matters, because at
    // camera 0 a move left could not show; the cases at 751 and 799 first carry the camera away
    // from the left end. The step from 799 to 50 also demands that scrolling stops without
    // coasting.
    for (const Case& c : {Case{750, 0}, Case{751, 1}, Case{799, 1}, Case{50, 0}, Case{49, -1}, Case{0, -1}}) {
        const float before = map->CameraX();
        h.MoveMouse(c.mouseX, 300);
        h.RunFrames(40);
        const float after = map->CameraX();
        EXPECT_EQ(after > before ? 1 : after < before ? -1 : 0, c.direction) << c.mouseX;
        // Each group spans eight layers, so groups 0 and 1 cover 0 to 15 and group 2 begins at 16.
        // CameraX keeps its fraction while the offset is rounded.
        for (int group = 0; group < 2; ++group)
            EXPECT_EQ(scene->GetViewOffsetX(group), std::round(after)) << "layers 0..15 scroll by whole pixels";
        EXPECT_EQ(scene->GetViewOffsetX(2), 0.0f) << "layers 16 up stay";
        EXPECT_EQ(scene->GetViewOffsetY(0), 0.0f);
        EXPECT_GE(after, 0.0f);
    }
    // Held at the right edge it speeds up until the right arrow hides at the map's end.
    h.MoveMouse(790, 300);
    EXPECT_TRUE(h.RunUntil([this](GameHarness&) { return map->RightArrow()->visible == 0; }, 1200));
    EXPECT_GE(map->CameraX(), 1600.0f);
    // The camera may pass 1600 by one frame's step before it stops: 400 * 2 * 0.0125 = 10 pixels,
    // plus 0.01 for rounding.
    EXPECT_LT(map->CameraX(), 1600.0f + 400.0f * 2.0f * 0.0125f + 0.01f);
    EXPECT_EQ(map->ScrollSpeed().target, 0.0f);
    EXPECT_EQ(map->LeftArrow()->visible, 1);
}

// Follows the ESC latch through a whole cycle: set by the press that closes the menu, kept while
// the key is down, cleared on release. Without it, a menu reopened under a held key would close
// again at once.
TEST_F(MapModeTest, EscClosesTheEscMenuOncePerPressAndPlayDoesNothingUnderIt)
{
    StartAt(CLevelKey{1, 1, 0});
    h.RunFrames(3);
    ClickItem(h, *map->MenuButton());
    h.RunFrames(2);
    ASSERT_EQ(map->State(), kStatePauseMenu);
    ASSERT_NE(map->EscMenu(), nullptr);
    EXPECT_EQ(map->DialogOpenFlag(), 1);
    EXPECT_EQ(map->OverlayAlpha().target, 0.75f);

    // PLAY under the menu: frozen, and state 16 does not run.
    ClickItem(h, *map->PlayButton());
    h.RunFrames(2);
    EXPECT_EQ(h.ModeIndex(), kModeMap);
    EXPECT_EQ(map->State(), kStatePauseMenu);

    h.KeyDown(kKeyEscape);
    h.RunFrames(1);
    EXPECT_EQ(map->State(), kMapRunning);
    EXPECT_EQ(map->EscMenu(), nullptr);
    // The key is still down at this point, and the latch marks that press as used.
    EXPECT_EQ(map->EscLatch(), 1);
    // Opened again while ESC is still held: it stays.
    h.RunFrames(3);
    ClickItem(h, *map->MenuButton());
    h.RunFrames(3);
    EXPECT_EQ(map->State(), kStatePauseMenu);
    h.KeyUp(kKeyEscape);
    h.RunFrames(1);
    // Letting go clears the latch but must not close the menu; that takes the new press below.
    EXPECT_EQ(map->EscLatch(), 0);
    EXPECT_EQ(map->State(), kStatePauseMenu);
    h.KeyDown(kKeyEscape);
    h.RunFrames(1);
    EXPECT_EQ(map->State(), kMapRunning);
    h.KeyUp(kKeyEscape);
    // Gives the map a few frames without a menu before checking that the dialog flag has dropped
    // and PLAY answers again.
    h.RunFrames(3);
    EXPECT_EQ(map->DialogOpenFlag(), 0);
    ClickItem(h, *map->PlayButton());
    EXPECT_EQ(h.ModeIndex(), kModeLevel);
}

// The exit question must remember the state it interrupted: CANCEL leads back to kStatePauseMenu
// and not to the running map, and the ESC menu object has to survive meanwhile.
TEST_F(MapModeTest, ClosingTheWindowAsksOnTopAndCancelGoesBackToTheEscMenu)
{
    StartAt(CLevelKey{1, 1, 0});
    h.RunFrames(3);
    ClickItem(h, *map->MenuButton());
    h.RunFrames(2);
    ASSERT_EQ(map->State(), kStatePauseMenu);
    h.CloseWindow();
    h.RunFrames(3);
    ASSERT_EQ(map->State(), kStateExitDialog);
    ASSERT_NE(map->ExitDialog(), nullptr);
    // Above the ESC menu and also above the help menu, which sits on layer 28.
    EXPECT_EQ(map->ExitDialog()->layer, 32);
    EXPECT_TRUE(ClickButton(h, map->ExitDialog(), "CANCEL"));
    h.RunFrames(2);
    EXPECT_EQ(map->State(), kStatePauseMenu);
    EXPECT_NE(map->EscMenu(), nullptr) << "the ESC menu it interrupted is still there";
    EXPECT_EQ(map->DialogOpenFlag(), 1);
    // A request to close the window only opens the question; the game loop must still be running
    // after CANCEL.
    EXPECT_FALSE(h.LoopEnded());
}

TEST_F(MapModeTest, TheEscMenusHelpShowsTheHelpMenuAndContinueGoesBackToTheMenu)
{
    StartAt(CLevelKey{1, 1, 0});
    h.RunFrames(3);
    ClickItem(h, *map->MenuButton());
    // The menu gets 30 frames after opening before its buttons are clicked, here and before the
    // later clicks.
    h.RunFrames(30);
    ASSERT_TRUE(ClickButton(h, map->EscMenu(), "HELP"));
    h.RunFrames(30);
    ASSERT_EQ(map->State(), kStateHelp);
    CHelpMenu1* help = map->HelpMenu();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->layer, 28) << "over the ESC menu";
    EXPECT_EQ(map->DialogOpenFlag(), 1);
    ClickItem(h, *help->continueButton.Get());
    // Read straight after the click: the state and the help pointer must have changed by the time
    // ClickItem returns.
    EXPECT_EQ(map->State(), kStatePauseMenu);
    EXPECT_EQ(map->HelpMenu(), nullptr);
    h.RunFrames(30);
    ASSERT_TRUE(ClickButton(h, map->EscMenu(), "CONTINUE"));
    h.RunFrames(2);
    EXPECT_EQ(map->State(), kMapRunning);
}

TEST_F(MapModeTest, EachVisitHoldsOneReferenceToTheLevelPicture)
{
    StartAt(CLevelKey{1, 1, 0});
    const std::string picture = CGamePlay::GetCurrentLevelParams()->picturePath;
    const TextureRecord* held = GetTextureManager()->Find(picture);
    ASSERT_NE(held, nullptr);
    // The baseline already contains the reference held by the current visit.
    const int32_t count = held->refCount;
    // If entering took a reference without giving back the former one, the count would stand three
    // higher after this loop.
    for (int visit = 0; visit < 3; ++visit)
        Reenter(CLevelKey{1, 1, 0});
    held = GetTextureManager()->Find(picture);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->refCount, count);
    // Another level: the first picture is given back.
    Reenter(CLevelKey{1, 2, 0});
    // Looked up afresh, since the record may have gone with its last reference. Null means the map
    // was the last holder; count - 1 means someone else still uses the picture.
    held = GetTextureManager()->Find(picture);
    EXPECT_TRUE(held == nullptr || held->refCount == count - 1);
}

TEST_F(MapModeTest, WithoutItsPathFileTheMapHasNoSignsAndPlayStillWorks)
{
    StartAt(CLevelKey{2, 3, 0});
    // The first visit has already read the good file, so the new name shows its effect at the
    // Reenter that follows.
    map->SetPathFile("Gonfig\\no_such_map_path.ase");
    Reenter(CLevelKey{2, 3, 0});
    // Without a path there are no knots to place signs on, so the signs, the marker and the camera
    // start all fall back to nothing or 0.
    EXPECT_FALSE(map->HasMapPath());
    EXPECT_TRUE(map->Signs().empty());
    EXPECT_EQ(map->MarkerSign(), nullptr);
    EXPECT_EQ(map->CameraX(), 0.0f);
    h.RunFrames(3);
    ClickItem(h, *map->PlayButton());
    EXPECT_EQ(h.ModeIndex(), kModeLevel);
    map->SetPathFile("Gonfig\\map_path.ase");
}
