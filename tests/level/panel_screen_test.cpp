// The level's screen furniture in the real game loop over a campaign level with its chains: the
// bottom panel with its texts, flask and a super-bonus icon, a floating score, and the info box
// over the darkened scene. Checked on the screen at the computed positions; the pictures are
// saved for people to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/application.h"
#include "chain/cool_chain/chain_feedback.h"
#include "engine/font.h"
#include "engine/object_factory.h"
#include "engine/object_manager.h"
#include "level/gameplay.h"
#include "level/scene/background.h"
#include "level/panel/down_menu.h"
#include "level/panel/hint.h"
#include "level/panel/scale.h"
#include "menus/level_screens/no_button_menu.h"
#include "profile/player_info.h"
#include "profile/profile_manager.h"
#include "tests/level/screen_checks.h"
#include "tests/support/chain_scene_mode.h"
#include "tests/support/harness.h"

namespace {

struct Rgb {
    int r, g, b;
    int Sum() const { return r + g + b; }
};

Rgb PixelAt(const std::vector<uint32_t>& argb, int x, int y)
{
    const uint32_t p = argb[static_cast<size_t>(std::clamp(y, 0, 599)) * 800 + static_cast<size_t>(std::clamp(x, 0, 799))];
    return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
}

// Pixels of the box that differ from the other picture by more than a faint change.
int ChangedPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int x0, int y0, int x1, int y1)
{
    int changed = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            changed += std::abs(PixelAt(a, x, y).Sum() - PixelAt(b, x, y).Sum()) > 60 ? 1 : 0;
    return changed;
}

double MeanBrightness(const std::vector<uint32_t>& argb, int x0, int y0, int x1, int y1)
{
    double sum = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            sum += PixelAt(argb, x, y).Sum();
    return sum / ((x1 - x0) * (y1 - y0));
}

class PanelScreenTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(h.Start({"--windowed", "--mode", "2"})) << h.Error();
        mode = InstallChainScene(h);
        h.RunFrames(2);
        ASSERT_EQ(h.ModeIndex(), kModeLevel);
        scene = h.App().GetObjectManager();
        player = GetPlayerInfo();
        player->score.Reset(4030.0f);
        player->coins = 12;
        player->lives = 3;
        player->recolorGranted = 1;
        capacity = CGamePlay::GetCurrentLevelParams()->GetDifficultyParams()->INC_KOLBA;
        ASSERT_GT(capacity, 0.0f);
        player->flaskPortions = {{1, capacity * 0.4f}, {2, capacity * 0.2f}};

        panel = dynamic_cast<CDownMenu*>(scene->CreateObject(CDownMenu::kLayer, kTypeDownMenu));
        ASSERT_TRUE(panel);
        flask = dynamic_cast<CScale*>(scene->CreateObject(CScale::kLayer, kTypeScale, 1));
        ASSERT_TRUE(flask);
        flask->Init();
        panel->Create(CDownMenu::kPicture);
        h.RunFrames(3);
    }

    void Shot(const std::vector<uint32_t>& pixels, const char* name)
    {
        (void)pixels;
        EXPECT_TRUE(h.Screenshot(ShotPath(name)));
    }

    GameHarness h;
    ChainSceneMode* mode = nullptr;
    CObjectManager* scene = nullptr;
    CPlayerInfo* player = nullptr;
    CDownMenu* panel = nullptr;
    CScale* flask = nullptr;
    float capacity = 0.0f;
};

TEST_F(PanelScreenTest, ThePanelShowsItsTextsFlaskAndIconAndAScoreFloatsUp)
{
    ShowScoreHint(scene, 380.0f, 420.0f, 1250);  // shows 125
    h.RunFrames(2);
    // The layer also holds the chains' snake parts (hidden on a flask level).
    std::vector<CHint*> hints;
    for (CGameObject* object : scene->GetLayer(CHint::kLayer))
        if (auto* h = dynamic_cast<CHint*>(object))
            hints.push_back(h);
    ASSERT_EQ(hints.size(), 1u);
    CHint* hint = hints[0];
    h.RunFrames(8);
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(h.ReadPixels(pixels));
    Shot(pixels, "level_panel_with_score.png");

    // The panel's gold trim along its top edge and its dark foot.
    int gold = 0;
    for (int x = 0; x < 800; ++x) {
        const Rgb light = PixelAt(pixels, x, 565), dark = PixelAt(pixels, x, 566);
        gold += light.r > light.b + 40 && dark.r > dark.b + 40 ? 1 : 0;
    }
    EXPECT_GT(gold, 500) << "the sparkles of the icon and the MENU plate cover some";
    EXPECT_LT(PixelAt(pixels, 400, 599).Sum(), 60);
    // The flask: green light in the first portion's body, gold in the second, and the groove's
    // dark glass past the bar's end (the bodies end at 284 + 4 + 0.6 x 210 = 414, the cap at 421).
    const Rgb green = PixelAt(pixels, 320, 581);
    EXPECT_GT(green.g, green.r + 40);
    EXPECT_GT(green.g, green.b);
    const Rgb second = PixelAt(pixels, 395, 581);
    EXPECT_GT(second.r, second.b + 80);
    EXPECT_GT(second.g, second.b + 40);
    EXPECT_LT(PixelAt(pixels, 460, 581).Sum(), green.Sum() / 2);
    // The recolour icon turns in its dimple; the others are hidden.
    const Rgb icon = PixelAt(pixels, 92, 582);
    EXPECT_GT(std::max({icon.r, icon.g, icon.b}) - std::min({icon.r, icon.g, icon.b}), 60) << "a coloured ball";

    // Texts, icons and the floating score, each against the picture without it.
    struct Part {
        const char* name;
        CDrawedObject* object;
        int x0, y0, x1, y1;
        int least;
    };
    const float hintX = hint->posX, hintY = hint->posY;
    EXPECT_LT(hintY, 420.0f) << "rising";
    const Part parts[] = {
        {"level text", panel->levelText.Get(), 18, 553, 74, 578, 20},
        {"score text", panel->scoreText.Get(), 186, 553, 266, 578, 30},
        {"lives text", panel->livesText.Get(), 552, 553, 596, 578, 8},
        {"coin text", panel->coinText.Get(), 630, 553, 676, 578, 15},
        {"coin icon", panel->coinIcon.Get(), 600, 570, 626, 596, 150},
        {"score hint", hint, static_cast<int>(hintX) - 2, static_cast<int>(hintY) - 6, static_cast<int>(hintX) + 30,
         static_cast<int>(hintY) + 16, 40},
    };
    for (const Part& p : parts) {
        ASSERT_TRUE(p.object) << p.name;
        std::vector<uint32_t> without, with;
        ASSERT_TRUE(h.ReadPixelsWithout(*p.object, without, with)) << p.name;
        EXPECT_GE(ChangedPixels(without, with, p.x0, p.y0, p.x1, p.y1), p.least) << p.name;
    }
    // The score has glided up by the hint's tenth.
    EXPECT_EQ(panel->scoreText->GetText(), "4155");
    EXPECT_EQ(panel->livesText->GetText(), "3");
}

TEST_F(PanelScreenTest, TheInfoBoxShowsTheLevelOverTheDarkenedScene)
{
    std::vector<uint32_t> before;
    h.RunFrames(1);
    ASSERT_TRUE(h.ReadPixels(before));
    // The rolling chains would change pixels between the frames the line checks compare.
    scene->DeleteCoolChains();
    const CLevelParams& level = *CGamePlay::GetCurrentLevelParams();
    const LevelNameEntry& names = CGamePlay::Instance()->LevelNameOf(level.backgroundNumber);
    // The level's fade overlay behind the box, as the level mode sets it while the box is up.
    auto* overlay = dynamic_cast<CDrawedObject*>(scene->CreateObject(16, kTypeBackGround));
    ASSERT_TRUE(overlay);
    overlay->Create("", 800, 600, 0);
    overlay->SetPosition(400, 300);
    overlay->SetColor(0xBF000000u);
    auto* box = dynamic_cast<CNoButtonMenu*>(scene->CreateObject(20, kTypeNoButtonMenu));
    ASSERT_TRUE(box);
    box->Show();
    const std::string title = "Level " + std::to_string(level.key.world) + "-" + std::to_string(level.key.level);
    box->SetCaption(title, names.first, names.second);
    // Long enough for the removed balls' riding effects to have died out.
    h.RunFrames(200);
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(h.ReadPixels(pixels));
    Shot(pixels, "level_info_box.png");

    // The scene around the box is darkened (a patch of plain ground between the tracks); the
    // box's own glass is dark blue.
    EXPECT_LT(MeanBrightness(pixels, 200, 100, 300, 140), MeanBrightness(before, 200, 100, 300, 140) * 0.6);
    const Rgb glass = PixelAt(pixels, 300, 335);
    EXPECT_GT(glass.b, glass.r + 20);
    EXPECT_LT(glass.Sum(), 300);
    // Each line that holds text is centred on x 400 at its row, its glyphs above its y.
    const float rows[3] = {270, 290, 310};
    int lines = 0;
    for (int i = 0; i < 3; ++i) {
        CFont* line = box->lines[i].Get();
        ASSERT_TRUE(line);
        if (line->GetText().empty())
            continue;
        ++lines;
        const float w = line->GetTextWidth();
        EXPECT_NEAR(line->posX, 400.0f - w / 2.0f, 1.0f) << i;
        EXPECT_EQ(line->posY, rows[i]) << i;
        std::vector<uint32_t> without, with;
        ASSERT_TRUE(h.ReadPixelsWithout(*line, without, with));
        const int y = static_cast<int>(line->posY);
        const int x0 = static_cast<int>(line->posX);
        EXPECT_GT(ChangedPixels(without, with, x0, y - 22, x0 + static_cast<int>(w), y + 3), static_cast<int>(w)) << i;
        // Nothing of the line outside its cell.
        EXPECT_EQ(ChangedPixels(without, with, x0 - 20, y - 40, x0 - 2, y - 24), 0) << i;
    }
    EXPECT_EQ(lines, names.second.empty() ? (names.first.empty() ? 1 : 2) : 3);
}

}  // namespace
