#pragma once

#include <array>
#include <cstdint>

#include "engine/object_handle.h"
#include "menus/framework/base_menu_big.h"

class CBall;
class CCoin;
class CFont;
class CItemMenu;
class CParticleSystem;

// The two-page help (factory types 38 and 39): the game page, "HOW TO PLAY", with a looping
// demonstration of shooting with the left button and swapping with the right one, and the
// bonuses page with the eight bonus balls and the three super-bonuses. The toggle at the
// bottom left flips the pages; the mode closes the menu on "CONTINUE" (id -242).
//
// Everything Show makes is a child (it fades and dies with the menu) except the sparkles of
// "Levels\bonuses.prs", which run until Close kills them.
class CHelpMenu1 : public CBaseMenuBig {
public:
    static constexpr const char* kPanelPicture = "Graphics\\help_page_01.jpg";
    static constexpr const char* kBonusesPicture = "Graphics\\help_page_02.jpg";
    static constexpr const char* kMousePicture = "Graphics\\help_mouse.tga";
    static constexpr const char* kButtonPicture = "Graphics\\Main_menu_base_bn.tga";
    static constexpr const char* kLauncherBallPicture = "Graphics\\begun_shar.tga";
    static constexpr const char* kSparkles = "Levels\\bonuses.prs";
    static constexpr const char* kHoverEffect = "Particles\\Menu_help.prs";
    static constexpr int32_t kToggleId = 1;
    static constexpr int32_t kContinueId = -242;
    static constexpr int kBonusBalls = 8;
    static constexpr int kDemoSteps = 8;

    // One second of the demonstration (t: seconds into it).
    struct DemoStep {
        uint32_t ballKind;
        int launcherFrame;
        bool rises;      // the ball flies up 100 px/s and fades; else it stands at the menu's alpha
        int mouseFrame;  // lit for the first 0.2 s, then frame 0
    };
    static const DemoStep kDemo[kDemoSteps];
    // Kind and place of bonus ball i.
    struct BonusBall {
        uint32_t kind;
        float x, y;
    };
    static const BonusBall kBonusBallTable[kBonusBalls];

    explicit CHelpMenu1(CObjectManager* owner);
    ~CHelpMenu1() override;

    bool Show();
    MessageRecord* Update(FrameInfo* frame) override;
    // A click on the toggle flips the page (shown from the next update on).
    void OnToggleClick(const MessageRecord* record);
    void ShowGamePage();
    void ShowBonusesPage();
    // Starts the fade-out and ends the sparkles at once (they are no child).
    void Close();

    int32_t pageFlag = 0;
    int32_t demoStep = 0;
    float demoClock = 0.0f;
    ObjectHandle<CBall> demoBall;
    ObjectHandle<CDrawedObject> launcherBall;
    ObjectHandle<CParticleSystem> bonusesEffect;
    ObjectHandle<CItemMenu> toggleButton;
    ObjectHandle<CItemMenu> continueButton;
    ObjectHandle<CCoin> coin;
    ObjectHandle<CBall> fireBall;
    ObjectHandle<CFont> firstLine;
    ObjectHandle<CFont> secondLine;
    ObjectHandle<CFont> title;
    ObjectHandle<CDrawedObject> mouse;
    std::array<ObjectHandle<CBall>, kBonusBalls> bonusBalls;
    ObjectHandle<CDrawedObject> bonusesPicture;
    ObjectHandle<CDrawedObject> recolorPicture;
    ObjectHandle<CDrawedObject> lavaPicture;
    ObjectHandle<CDrawedObject> goldPicture;
    ObjectList gamePage;
    ObjectList bonusesPage;

private:
    CDrawedObject* MakePicture(int32_t layerOffset, const char* picture, float w, float h, float x, float y);
    CBall* MakeBall(int32_t layerOffset, int32_t argument, float x, float y, uint32_t kind);
    CItemMenu* MakeButton(int32_t argument, float x, const char* caption);
    void BuildGamePage();
    void BuildBonusesPage();
    void StepSuperBonusFrames();
    void StepDemonstration();
};
