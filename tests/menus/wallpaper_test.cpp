// The wallpaper gallery and the full-size preview: which wallpapers are earned, the gallery's
// hover frame and thumbnail clicks, the preview's flight and buttons, its handler, and the set
// button writing the picture for the desktop.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/base_mode.h"
#include "engine/font.h"
#include "engine/object_factory.h"
#include "menu_scene.h"
#include "menus/framework/item_menu.h"
#include "menus/wallpaper/set_wallpaper.h"
#include "menus/wallpaper/wallpapers.h"
#include "platform/desktop_wallpaper.h"
#include "platform/image_codec.h"
#include "tests/support/fake_desktop.h"
#include "tests/support/test_pictures.h"

namespace {

// The gallery's covers are expected three layers above this, on 19.
constexpr int kGalleryLayer = 16;

// The main menu's side of the preview, as far as the shared handler goes.
class PreviewMode : public CBaseMode {
public:
    using CBaseMode::BuildWallpaperPreview;
    using CBaseMode::CBaseMode;
    // Does nothing, so in these tests the state changes only through Set and the handler.
    void Update(int*, FrameInfo*) override {}
    // Sets the current and the saved state directly, so a test can start the handler from a chosen
    // pair.
    void Set(int state, int saved)
    {
        m_state = state;
        m_savedState = saved;
    }
};

class WallpaperTest : public MenuScene {
protected:
    CWallpapers* OpenGallery()
    {
        auto* gallery = dynamic_cast<CWallpapers*>(scene.CreateObject(kGalleryLayer, kTypeWallpapers));
        // An EXPECT because an ASSERT returns without a value and cannot be used in a function
        // that returns one.
        EXPECT_NE(gallery, nullptr);
        gallery->Show();
        Steps(20);
        return gallery;
    }
    // The position is the picture's centre and the size is in pixels. No frames are run, so a test
    // sees the preview at the very start of its flight.
    CSetWallpaper* OpenPreview(int layer, int index, float x, float y, float w, float h)
    {
        auto* preview = dynamic_cast<CSetWallpaper*>(scene.CreateObject(layer, kTypeSetWallpaper));
        EXPECT_NE(preview, nullptr);
        preview->Show(index, x, y, w, h);
        return preview;
    }
    // The gallery's record of a frame with the mouse at (x, y), clicked or not.
    int ClickedAt(CWallpapers* gallery, float x, float y, bool click)
    {
        Mouse(static_cast<int>(x), static_cast<int>(y), false);
        frame.leftClick = click ? 1 : 0;
        // -2 stays if the gallery posted no record at all, which keeps that apart from -1, a
        // record without a thumbnail click.
        int clicked = -2;
        for (MessageRecord* record : Step())
            if (record->sender == gallery) {
                EXPECT_EQ(record->hasEvent, 1) << "a message on every frame";
                clicked = gallery->ClickedThumbnail(record);
            }
        return clicked;
    }
    static MessageRecord Click(CGameObject* sender)
    {
        MessageRecord record;
        record.hasEvent = 1;
        record.ownerId = 1;
        record.senderId = sender->argument;
        // 3 is the code of a click; tests change it to 5 to get a record that is no click.
        record.eventCode = 3;
        record.sender = sender;
        return record;
    }
};

// Reaching a stage earns the wallpapers of the stages before it: stage 5 gives 0 to 3. Stage 12
// alone still lacks the last one; the completed flag gives all twelve, even at stage 1.
TEST_F(WallpaperTest, WallpapersAreEarnedStageByStageAndAllOnceTheGameIsCompleted)
{
    const struct {
        int stage;
        bool completed;
        int earned;  // wallpapers 0..earned-1
    } cases[] = {{1, false, 0}, {2, false, 1}, {5, false, 4}, {12, false, 11}, {1, true, 12}, {12, true, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " completed " << c.completed);
        GetPlayerInfo()->levelKey.world = c.stage;
        GetPlayerInfo()->gameCompleted = c.completed ? 1 : 0;
        CWallpapers* gallery = OpenGallery();
        for (int i = 0; i < CWallpapers::kCount; ++i) {
            EXPECT_EQ(IsWallpaperEarned(i, *GetPlayerInfo()), i < c.earned) << i;
            // An earned wallpaper has its cover hidden, an unearned one shows it and must not
            // react to the click below.
            EXPECT_EQ(gallery->plates[i]->visible, i < c.earned ? 0 : 1) << i;
            const CWallpapers::Point at = CWallpapers::GetThumbnailPosition(i);
            EXPECT_EQ(ClickedAt(gallery, at.x, at.y, true), i < c.earned ? i : -1) << i;
        }
        gallery->Close();
        // The old gallery has to be gone before the next case opens one in the same scene.
        Steps(30);
    }
}

// The frame moves only to an earned thumbnail under the mouse; over a covered one or over empty
// space it keeps its last place.
TEST_F(WallpaperTest, TheGalleryLaysOutTwelveThumbnailsAndItsFrameFollowsEarnedOnesOnly)
{
    GetPlayerInfo()->levelKey.world = 3;  // wallpapers 0 and 1 earned
    CWallpapers* gallery = OpenGallery();
    for (int i = 0; i < CWallpapers::kCount; ++i) {
        CDrawedObject* thumbnail = gallery->thumbnails[i].Get();
        EXPECT_EQ(thumbnail->textureName, "Graphics\\wallpaper_" + std::to_string(i + 1));
        // Four columns 172 apart and rows 138 apart: wallpaper 6 is in column 2, row 1, at (484,
        // 302).
        EXPECT_FLOAT_EQ(thumbnail->posX, static_cast<float>((i % 4) * 172 + 140));
        EXPECT_FLOAT_EQ(thumbnail->posY, static_cast<float>((i / 4) * 138 + 164));
        // The scale turns a picture 1024 wide into 115 pixels.
        EXPECT_FLOAT_EQ(thumbnail->scaleX, 0.112304f);
        EXPECT_EQ(gallery->plates[i]->layer, kGalleryLayer + 3);
    }
    CDrawedObject* ring = gallery->hoverFrame.Get();
    EXPECT_FLOAT_EQ(ring->posX, 140.0f) << "starts on the first";
    EXPECT_EQ(gallery->closeButton->argument, -246);

    EXPECT_EQ(ClickedAt(gallery, 312, 164, false), -1);  // wallpaper 1, hovered
    EXPECT_FLOAT_EQ(ring->posX, 312.0f);
    EXPECT_EQ(ClickedAt(gallery, 484, 164, true), -1);  // wallpaper 2: covered
    EXPECT_FLOAT_EQ(ring->posX, 312.0f) << "a covered one does not take it";
    EXPECT_EQ(ClickedAt(gallery, 700, 580, false), -1);
    EXPECT_FLOAT_EQ(ring->posX, 312.0f) << "stays on the last earned one";
    // Just inside and just outside thumbnail 0's edge (115 x 86.25 around (140, 164)).
    EXPECT_EQ(ClickedAt(gallery, 140 - 57, 164, true), 0);
    EXPECT_EQ(ClickedAt(gallery, 140 - 58, 164, true), -1);

    // Value 3 in a record that is not the gallery's own is no thumbnail click.
    MessageRecord other = Click(gallery->closeButton.Get());
    other.value = 3;
    other.value2 = 1;
    EXPECT_EQ(gallery->ClickedThumbnail(&other), -1);
}

// Both starts, small and large, must arrive after the same time, so the speed has to depend on the
// distance and not be fixed.
TEST_F(WallpaperTest, ThePreviewFliesToTheFullScreenInSixTenthsOfASecondFromEitherStart)
{
    const struct {
        const char* name;
        float x, y, w, h;
    } starts[] = {{"thumbnail", 484, 302, 115, 86}, {"wall", 246, 333, 266, 200}};
    for (const auto& start : starts) {
        SCOPED_TRACE(start.name);
        CSetWallpaper* preview = OpenPreview(19, 2, start.x, start.y, start.w, start.h);
        EXPECT_EQ(preview->textureName, "Graphics\\wallpaper_3");
        EXPECT_FLOAT_EQ(preview->scaleX, start.w / 1024.0f);
        EXPECT_FLOAT_EQ(preview->posX, start.x);
        const float began = frame.gameTime;
        auto arrived = [&] {
            // 0.78125 is 800 / 1024 and also 600 / 768, which fills the 800 by 600 screen with its
            // centre at (400, 300).
            return std::fabs(preview->scaleX - 0.78125f) < 1e-4f && std::fabs(preview->scaleY - 0.78125f) < 1e-4f &&
                   std::fabs(preview->posX - 400.0f) < 1e-2f && std::fabs(preview->posY - 300.0f) < 1e-2f;
        };
        // The limit of two seconds keeps a flight that never arrives from hanging the test.
        while (!arrived() && frame.gameTime - began < 2.0f)
            Step();
        // Values step by the previous frame's delta: one frame late at most.
        EXPECT_NEAR(frame.gameTime - began, 0.6f, kStep * 2.5f);
        Step();
        EXPECT_FLOAT_EQ(preview->scaleX, 0.78125f) << "exactly on the screen";
        EXPECT_FLOAT_EQ(preview->posY, 300.0f);
        EXPECT_EQ(preview->color >> 24, 0xFFu) << "the picture stays opaque";
        // The buttons are objects of their own; both calls are needed to leave an empty scene for
        // the next start.
        preview->KillButtons();
        preview->Kill();
        Step();
    }
}

// The set button needs both a desktop that is supported and that desktop's own tool: XFCE with
// gsettings has none, and neither has GNOME without it.
TEST_F(WallpaperTest, TheButtonsFadeInOnceCentredAndTheSetButtonOnlyWhereTheDesktopHasATool)
{
    const struct {
        const char* desktop;
        std::vector<std::string> tools;
        bool setButton;
    } desktops[] = {{"GNOME", {"gsettings"}, true}, {"KDE", {"plasma-apply-wallpaperimage"}, true},
                    {"GNOME", {}, false}, {nullptr, {"gsettings"}, false}, {"XFCE", {"gsettings"}, false}};
    for (const auto& d : desktops) {
        SCOPED_TRACE(d.desktop ? d.desktop : "(unset)");
        // Has to stand before the preview opens, because the button is made or left out at that
        // moment.
        FakeDesktop desktop(d.desktop, d.tools);
        CSetWallpaper* preview = OpenPreview(22, 0, 246, 333, 266, 200);
        EXPECT_EQ(preview->setButton.Get() != nullptr, d.setButton);
        CItemMenu* close = preview->closeButton.Get();
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->argument, -244);
        EXPECT_EQ(close->layer, 23);
        EXPECT_FLOAT_EQ(close->posX, 730.0f) << "where the wide box would centre it";
        if (CItemMenu* set = preview->setButton.Get()) {
            EXPECT_EQ(set->argument, -245);
            EXPECT_FLOAT_EQ(set->posX, 510.0f);
            // Positions are centres, so half a width is added on one side and taken off on the
            // other.
            EXPECT_LE(set->posX + set->width / 2, close->posX - close->width / 2) << "the boxes do not overlap";
        }
        // A quarter of a second, well inside the flight of 0.6 seconds.
        Steps(20);
        EXPECT_EQ(close->Caption().color >> 24, 2u) << "almost invisible while flying";
        Steps(200);
        // 0.99 times 255 is 252.45, cut to 252.
        EXPECT_EQ(close->Caption().color >> 24, static_cast<uint32_t>(0.99f * 255.0f));
        preview->KillButtons();
        preview->Kill();
        Step();
        EXPECT_EQ(scene.ObjectCount(), 0u);
    }
}

// Index 4 is the fifth wallpaper, so it is read from wallpaper_5 while the written file carries
// the index itself, 4.
TEST_F(WallpaperTest, TheSetButtonWritesThePictureAsTheDesktopsBmp)
{
    FakeDesktop desktop("GNOME", {"gsettings"});
    std::vector<uint8_t> picture = ormel_test::SolidTga(1024, 768, 0xFF2060A0u);
    // Captured by reference, so picture has to stay alive as long as the reader may be asked for
    // it.
    GetTextureManager()->SetFileReader([&](const std::string& name, std::vector<uint8_t>& bytes) {
        if (name != "Graphics\\wallpaper_5.tga")
            return false;
        bytes = picture;
        return true;
    });
    CSetWallpaper* preview = OpenPreview(19, 4, 400, 300, 800, 600);
    CItemMenu* set = preview->setButton.Get();
    ASSERT_NE(set, nullptr);
    MessageRecord hover = Click(set);
    hover.eventCode = 5;
    MessageRecord closeClick = Click(preview->closeButton.Get());
    preview->OnClick(&hover);
    preview->OnClick(&closeClick);
    // The work is done in a job apart from the click. Without the wait, an empty list of runs
    // could simply mean that the job had not started yet.
    WaitForDesktopWallpaperJobs();
    EXPECT_TRUE(desktop.Runs().empty()) << "only a click on the set button sets it";

    const MessageRecord click = Click(set);
    preview->OnClick(&click);
    WaitForDesktopWallpaperJobs();
    const std::string path = desktop.PlayerFolder() + "/wallPaper4.bmp";
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bmp((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    DecodedImage image, source;
    ASSERT_TRUE(DecodeImage(bmp.data(), bmp.size(), image));
    // A TGA file does not begin with a signature to recognise it by, so the format is named.
    ASSERT_TRUE(DecodeImage(picture.data(), picture.size(), source, "tga"));
    EXPECT_EQ(image.width, 1024);
    EXPECT_EQ(image.height, 768);
    EXPECT_EQ(image.argb, source.argb);
    const auto runs = desktop.Runs();
    // Setting the picture once takes four commands; the second one is given the file's address in
    // single quotes.
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[1][3], "'" + FileUri(path) + "'");

    // Setting it again overwrites the same file.
    preview->OnClick(&click);
    WaitForDesktopWallpaperJobs();
    EXPECT_EQ(desktop.Runs().size(), 8u);
    // A single entry in the folder shows that the second click made no further file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(desktop.PlayerFolder()), {}), 1);
}

TEST_F(WallpaperTest, ThePreviewsCloseKillsItAtOnceAndGoesBackToTheGallery)
{
    FakeDesktop desktop("GNOME", {"gsettings"});
    PreviewMode mode(&scene, nullptr);
    CSetWallpaper* preview = mode.BuildWallpaperPreview(19, 0, 140, 164, 115, 86);
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(mode.WallpaperPreview(), preview);
    // Arbitrary to the handler: closing must go to the saved state and save the one it left, so
    // the pair swaps.
    mode.Set(11, 24);
    Steps(5);
    // Taken before the close, since the mode gives up its preview then and offers no other way to
    // its buttons.
    ObjectHandle<CItemMenu> set = preview->setButton, close = preview->closeButton;
    ObjectHandle<CSetWallpaper> handle = MakeHandle(preview);

    MessageRecord setClick = Click(set.Get());
    setClick.eventCode = 5;  // hovers and other ids change nothing
    mode.HandleSetWallpaperMenu({&setClick});
    EXPECT_EQ(mode.State(), 11);
    const MessageRecord closeClick = Click(close.Get());
    MessageRecord after = closeClick;
    // Two close clicks in one batch: the second meets a preview that is already gone and must
    // change nothing. If it were obeyed, the states would swap back to 11 and 24.
    mode.HandleSetWallpaperMenu({const_cast<MessageRecord*>(&closeClick), &after});
    EXPECT_EQ(mode.State(), 24);
    EXPECT_EQ(mode.SavedState(), 11);
    EXPECT_EQ(mode.WallpaperPreview(), nullptr);
    // No frame has run since the click, so the three are dead at once; the step below only takes
    // them out of the scene.
    EXPECT_TRUE(handle->IsDead()) << "no fade";
    EXPECT_TRUE(set->IsDead());
    EXPECT_TRUE(close->IsDead());
    Step();
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

}  // namespace
