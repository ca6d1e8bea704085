// The sample menu file in the running game: it fades in over a scene, a hovered button glows, a
// click reports the button's name, a dragged slider sets the music volume, and the fade-out takes
// every object of the menu away.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/application.h"
#include "engine/object_factory.h"
#include "engine/object_manager.h"
#include "engine/texture_manager.h"
#include "menus/framework/edit.h"
#include "menus/framework/item_menu.h"
#include "menus/framework/menu_from_file.h"
#include "platform/key_codes.h"
#include "profile/player_info.h"
#include "profile/profile_manager.h"
#include "sound/sound_manager.h"
#include "tests/support/harness.h"
#include "tests/support/test_env.h"

namespace {

constexpr int kLayer = 20;
// The sample's OK button: the BASE panel's corner (250, 400) plus (24, 19), 116 x 58.
constexpr int kOkX = 332, kOkY = 448;
// Its music slider: the FON panel's corner (190, 70) plus (160, 130), 200 x 20.
constexpr int kMusicX = 450, kMusicY = 210;

int Brightness(uint32_t argb)
{
    return static_cast<int>(((argb >> 16) & 0xFF) + ((argb >> 8) & 0xFF) + (argb & 0xFF));
}

// The mean brightness of a box of the picture.
double MeanBrightness(const std::vector<uint32_t>& pixels, int x0, int y0, int x1, int y1)
{
    double sum = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            sum += Brightness(pixels[static_cast<size_t>(y) * 800 + static_cast<size_t>(x)]);
    return sum / ((x1 - x0) * (y1 - y0));
}

class MenuScreenTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(h.Start({"--windowed", "--mode", "0"})) << h.Error();
        if (!GetTextureManager()->GetDevice()) {
            GetTextureManager()->SetDevice(&h.Device());
            m_gaveDevice = true;
        }
        h.RunFrames(2);
        scene = h.App().GetObjectManager();
        auto* backdrop = dynamic_cast<CDrawedObject*>(scene->CreateObject(0, kTypeDrawedObject));
        backdrop->Create("Graphics\\Fon_01.jpg", 800, 600, 0);
        backdrop->SetPosition(400, 300);
        menu = dynamic_cast<CMenuFromFile*>(scene->CreateObject(kLayer, kTypeMenuFromFile));
        ASSERT_TRUE(menu);
        handle = MakeHandle(menu);
        menu->LoadFromFile("Gonfig\\sample_menu.txt", 0, 0);
    }
    void TearDown() override
    {
        if (m_gaveDevice) {
            scene->DeleteAllObjects();
            GetTextureManager()->ReleaseAll();
            GetTextureManager()->SetDevice(nullptr);
        }
    }

    // The names of this frame's clicks on the menu's items.
    std::vector<std::string> ClickedNames()
    {
        std::vector<std::string> names;
        for (MessageRecord* record : scene->GetEvents()) {
            const std::string name = menu->GetClickedName(record);
            if (name != "-")
                names.push_back(name);
        }
        return names;
    }

    GameHarness h;
    CObjectManager* scene = nullptr;
    CMenuFromFile* menu = nullptr;
    ObjectHandle<CMenuFromFile> handle;

private:
    bool m_gaveDevice = false;
};

TEST_F(MenuScreenTest, OpensOverTheSceneAndAHoveredButtonGlows)
{
    std::vector<uint32_t> closed;
    h.RunFrames(1);
    ASSERT_TRUE(h.ReadPixels(closed));
    h.MoveMouse(700, 560);
    h.RunFrames(30);
    EXPECT_FLOAT_EQ(menu->fade.value, 0.99f);
    ASSERT_EQ(menu->namedItems.size(), 10u);

    std::vector<uint32_t> resting, hovered;
    ASSERT_TRUE(h.ReadPixels(resting));
    // The dimmer darkens the scene around the panels.
    EXPECT_LT(MeanBrightness(resting, 20, 20, 150, 150), MeanBrightness(closed, 20, 20, 150, 150) * 0.9);

    h.MoveMouse(kOkX, kOkY);
    h.RunFrames(20);
    ASSERT_TRUE(h.ReadPixels(hovered));
    h.Screenshot(ormel_test::ScreenshotPath("menu_hovered_button.png", "."));
    // The lit plate shows behind the caption: a warm, bright box where the button is.
    const double before = MeanBrightness(resting, kOkX - 50, kOkY - 22, kOkX + 50, kOkY + 22);
    const double after = MeanBrightness(hovered, kOkX - 50, kOkY - 22, kOkX + 50, kOkY + 22);
    EXPECT_GT(after, before + 150.0);
    const uint32_t plate = hovered[static_cast<size_t>(kOkY - 18) * 800 + kOkX - 45];
    EXPECT_GT((plate >> 16) & 0xFF, (plate & 0xFF) + 60) << "gold, not grey";
    // The other button stays at rest.
    const double other = MeanBrightness(hovered, kOkX + 136 - 50, kOkY - 22, kOkX + 136 + 50, kOkY + 22);
    EXPECT_LT(other, before + 40.0);
}

TEST_F(MenuScreenTest, AClickPostsTheButtonsName)
{
    h.RunFrames(20);
    h.MoveMouse(kOkX, kOkY);
    h.RunFrames(2);
    h.Press();
    h.RunFrames(2);
    EXPECT_TRUE(ClickedNames().empty());
    h.Release();
    h.RunFrames(1);
    EXPECT_EQ(ClickedNames(), std::vector<std::string>{"OK"});
    h.RunFrames(1);
    EXPECT_TRUE(ClickedNames().empty());
}

TEST_F(MenuScreenTest, ADraggedSliderSetsTheMusicVolume)
{
    // The sounds load one a frame behind the main menu; then a piece of music plays.
    ASSERT_TRUE(h.RunUntil([](GameHarness&) { return GetSoundManager()->FindSample("MENU") || GetSoundManager()->HasMusic("MENU"); }, 400));
    h.RunFrames(200);
    CSoundInstance music = GetSoundManager()->PlaySoundEx("DIALOG", 1);
    h.RunFrames(150);  // past its fade-in
    const float loud = GetSoundManager()->ChannelVolume(music);

    GetPlayerInfo()->musicVolume = 1.0f;
    h.MoveMouse(kMusicX + 90, kMusicY);
    h.RunFrames(2);
    h.Press();
    h.RunFrames(2);
    h.MoveMouse(kMusicX - 50, kMusicY);
    h.RunFrames(3);
    EXPECT_NEAR(GetPlayerInfo()->musicVolume, 0.25f, 0.01f);
    h.Release();
    h.RunFrames(3);
    EXPECT_NEAR(GetPlayerInfo()->musicVolume, 0.25f, 0.01f);
    // Silent without an audio device: then only the record shows the change.
    if (loud > 0.0f) {
        EXPECT_NEAR(GetSoundManager()->ChannelVolume(music), loud * 0.25f, loud * 0.05f);
    }
    CSoundInstance::StopChain(music);
}

TEST_F(MenuScreenTest, AFieldTypesWhatTheKeysOfTheLayoutType)
{
    auto* field = dynamic_cast<CEdit*>(scene->CreateObject(kLayer + 2, kTypeEdit, 0, &menu->children));
    ASSERT_TRUE(field);
    field->Create(400, 300, 200, 20);
    field->active = 1;
    h.RunFrames(2);
    h.KeyDown(kKeyLeftShift);
    h.KeyDown(kKeyA);
    h.TypeText(kKeyA, "A");
    h.RunFrames(2);
    h.KeyUp(kKeyA);
    h.KeyUp(kKeyLeftShift);
    h.KeyDown(kKeyApostrophe);
    h.TypeText(kKeyApostrophe, "\xC3\xA4");  // a German layout's key right of L
    h.RunFrames(1);
    h.KeyUp(kKeyApostrophe);
    h.TypeText("x");  // text of no key press (the system's repeat) types nothing
    h.RunFrames(2);
    EXPECT_EQ(field->GetText(), "A\xE4");
}

TEST_F(MenuScreenTest, TheFadeOutRemovesEveryObjectOfTheMenu)
{
    h.RunFrames(20);
    ObjectList everything = menu->children;
    everything.push_back(menu->dimmer);
    everything.push_back(handle);
    const size_t before = scene->ObjectCount();
    menu->Close();
    ASSERT_TRUE(h.RunUntil([this](GameHarness&) { return !handle.Get(); }, 60));
    for (const ObjectHandle<CGameObject>& object : everything)
        EXPECT_FALSE(object.Get());
    EXPECT_EQ(scene->ObjectCount(), before - everything.size());
}

}  // namespace
