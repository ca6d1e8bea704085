/*
 * Builds both help pages once, then switches between them by visibility while a one-second clock
 * drives the demonstration. Show creates the panel, buttons, texts and pictures and has to run
 * first; after it, Update applies pageFlag, advances clock and step, and derives texts, positions
 * and sprite frames from them. OnToggleClick changes just the flag and the button's caption, and
 * the pages follow at the next Update. Parts are reached through handles and tested before use, so
 * a part that could not be made is left out without stopping the rest.
 */
#include "menus/help/help_menu1.h"

#include <algorithm>
#include <initializer_list>

#include "chain/ball/ball.h"
#include "chain/bonus/coin.h"
#include "engine/font.h"
#include "engine/object_factory.h"
#include "engine/object_manager.h"
#include "menus/framework/item_menu.h"
#include "particles/particle_manager.h"
#include "particles/particle_system.h"

namespace {

constexpr float kDemoX = 173.0f, kDemoY = 144.0f;
constexpr float kRiseSpeed = 100.0f;
constexpr float kMouseLitFor = 0.2f;
constexpr float kButtonY = 533.0f;
// Our font's line is its baseline: 22 below the top sits the caption in the 29-high button.
constexpr float kCaptionDy = 22.0f;

}  // namespace

// Steps 0 to 3 shoot kinds 1, 2, 4 and 8 with launcher frames 1 to 4; steps 4 to 7 stand still and
// alternate between kinds 1 and 2, as a swap does. Step 5, for example, shows kind 2, launcher
// frame 0 and, while lit, mouse frame 2.
const CHelpMenu1::DemoStep CHelpMenu1::kDemo[kDemoSteps] = {
    {1, 1, true, 1}, {2, 2, true, 1}, {4, 3, true, 1}, {8, 4, true, 1},
    {1, 1, false, 2}, {2, 0, false, 2}, {1, 1, false, 2}, {2, 0, false, 2},
};

// Two columns of four: x = (i / 4) * 420 + 75, y = (i % 4) * 41 + 162.
const CHelpMenu1::BonusBall CHelpMenu1::kBonusBallTable[kBonusBalls] = {
    {0x8000, 75, 162},  {0x100, 75, 203},  {0x40000, 75, 244}, {0x800, 75, 285},
    {0x4000, 495, 162}, {0x20000, 495, 203}, {0x1000, 495, 244}, {0x2000, 495, 285},
};

CHelpMenu1::CHelpMenu1(CObjectManager* ownerManager) : CBaseMenuBig(ownerManager)
{
    type = kTypeHelpMenu1;
}

CHelpMenu1::~CHelpMenu1() = default;

CDrawedObject* CHelpMenu1::MakePicture(int32_t layerOffset, const char* picture, float w, float h, float x,
                                       float y)
{
    auto* object = dynamic_cast<CDrawedObject*>(owner->CreateObject(layer + layerOffset, kTypeDrawedObject, 0, &children));
    if (!object)
        return nullptr;
    object->Create(picture, w, h, 0);
    object->SetPosition(x, y);
    return object;
}

CBall* CHelpMenu1::MakeBall(int32_t layerOffset, int32_t ballArgument, float x, float y, uint32_t kind)
{
    auto* ball = dynamic_cast<CBall*>(owner->CreateObject(layer + layerOffset, kTypeBall, ballArgument, &children));
    if (ball)
        ball->Create(x, y, kind, nullptr);
    return ball;
}

CItemMenu* CHelpMenu1::MakeButton(int32_t buttonArgument, float x, const char* caption)
{
    auto* item = dynamic_cast<CItemMenu*>(owner->CreateObject(layer + 1, kTypeItemMenu, buttonArgument, &children));
    // The negative offset centres the caption, so words of different width need no offsets of
    // their own.
    if (item)
        item->Create(kButtonPicture, 154.0f, 29.0f, x, kButtonY, caption, -1.0f, kCaptionDy, 0, 0);
    return item;
}

bool CHelpMenu1::Show()
{
    SetPosition(400.0f, 300.0f);
    CDrawedObject::Create(kPanelPicture, 788.0f, 572.0f, 0);
    Open();
    effectName = kHoverEffect;
    toggleButton = MakeHandle(MakeButton(kToggleId, 76.0f, "BONUSES"));
    continueButton = MakeHandle(MakeButton(kContinueId, 572.0f, "CONTINUE"));
    // Not a child: it would outlive the fade, so Close ends it.
    if (CParticleSystem* fx = GetParticleManager()->CreateParticleSystem(kSparkles, layer + 1, 0.0f, 0.0f)) {
        fx->SetOrigin(600.0f, 210.0f);
        fx->SyncEmitterPositions();
        fx->Restart(1);
        bonusesEffect = MakeHandle(fx);
    }
    BuildGamePage();
    if (CFont* heading = MakeChildFont(329.0f, 38.0f)) {
        heading->SetText("HOW TO PLAY");
        heading->SetHighlight(0);
        // Measured once the text is set, because the width depends on it: a heading 200 wide lands
        // at x = 300. The x given at creation is just a placeholder.
        heading->SetPosition(400.0f - heading->GetTextWidth() / 2.0f, 38.0f);
        title = MakeHandle(heading);
    }
    BuildBonusesPage();
    demoStep = 0;
    pageFlag = 0;
    demoClock = 0.0f;
    // Both pages have just been built; this hides the bonuses page before the first Update and
    // agrees with pageFlag 0.
    ShowGamePage();
    ApplyAlpha();
    return true;
}

void CHelpMenu1::BuildGamePage()
{
    // The ball's Create leaves a bonus kind's looks to SetupKindVisuals.
    CBall* fire = MakeBall(1, 1, 517.0f, 442.0f, 0x100);
    if (fire) {
        fire->kind = 0x100;
        fire->SetupKindVisuals();
    }
    fireBall = MakeHandle(fire);
    demoBall = MakeHandle(MakeBall(1, 1, kDemoX, kDemoY, 0x100));
    mouse = MakeHandle(MakePicture(3, kMousePicture, 23.0f, 32.0f, 315.0f, 154.0f));
    launcherBall = MakeHandle(MakePicture(3, kLauncherBallPicture, 16.0f, 16.0f, 172.0f, 176.0f));
    auto* standing = dynamic_cast<CCoin*>(owner->CreateObject(layer + 1, kTypeCoin, 1, &children));
    if (standing) {
        standing->Init(77.0f, 455.0f, 0.0f, 0.0f, 0);
        // Without acceleration the coin gathers no speed: on this page it is a standing picture.
        standing->accelerationX = standing->accelerationY = 0.0f;
    }
    coin = MakeHandle(standing);
    // Both lines are created without text; Update writes it each frame from the current step.
    firstLine = MakeHandle(MakeChildFont(331.0f, 145.0f));
    secondLine = MakeHandle(MakeChildFont(331.0f, 170.0f));
    for (const ObjectHandle<CFont>* line : {&firstLine, &secondLine})
        if (CFont* font = line->Get())
            font->SetHighlight(1);
    for (CGameObject* object : std::initializer_list<CGameObject*>{fireBall.Get(), demoBall.Get(), mouse.Get(),
                                                                   launcherBall.Get(), coin.Get(), firstLine.Get(),
                                                                   secondLine.Get()})
        if (object)
            gamePage.push_back(object->GetHandle());
}

void CHelpMenu1::BuildBonusesPage()
{
    bonusesPicture = MakeHandle(MakePicture(2, kBonusesPicture, 741.0f, 432.0f, 400.0f, 306.0f));
    if (CDrawedObject* picture = bonusesPicture.Get())
        bonusesPage.push_back(picture->GetHandle());
    for (int i = 0; i < kBonusBalls; ++i) {
        const BonusBall& entry = kBonusBallTable[i];
        CBall* ball = MakeBall(3, i, entry.x, entry.y, 1);
        bonusBalls[i] = MakeHandle(ball);
        if (!ball)
            continue;
        ball->tangentX = 1.0f;
        ball->tangentY = 0.0f;
        ball->paintColour = 1;
        ball->SetKind(entry.kind);
        // Asked for after SetKind, so that it is the effect belonging to the bonus kind; a kind
        // without one gives null and is passed over.
        if (CParticleSystem* fx = ball->KindEffect())
            fx->SetPosition(ball->posX, ball->posY);
        bonusesPage.push_back(ball->GetHandle());
    }
    recolorPicture = MakeHandle(MakePicture(3, "Graphics\\sb_recolor.jpg", 32.0f, 32.0f, 87.0f, 410.0f));
    lavaPicture = MakeHandle(MakePicture(3, "Graphics\\sb_Skorpion.jpg", 34.0f, 34.0f, 87.0f, 445.0f));
    goldPicture = MakeHandle(MakePicture(3, "Graphics\\sb_StopBall.jpg", 34.0f, 34.0f, 87.0f, 480.0f));
    for (const ObjectHandle<CDrawedObject>* picture : {&recolorPicture, &lavaPicture, &goldPicture})
        if (CDrawedObject* object = picture->Get())
            bonusesPage.push_back(object->GetHandle());
}

// Objects that have died or cannot be drawn are skipped, since the cast yields null for both.
static void SetPageVisible(const ObjectList& page, int32_t visible)
{
    for (const ObjectHandle<CGameObject>& object : page)
        if (auto* drawable = dynamic_cast<CDrawedObject*>(object.GetLiving()))
            drawable->SetVisible(visible);
}

// Update calls this on every frame while pageFlag is 0, so it must stay repeatable, and an object
// of either page that changes its own visibility is overruled on the next frame.
void CHelpMenu1::ShowGamePage()
{
    SetPageVisible(gamePage, 1);
    SetPageVisible(bonusesPage, 0);
    if (CItemMenu* toggle = toggleButton.GetLiving())
        toggle->SetText("BONUSES");
}

void CHelpMenu1::ShowBonusesPage()
{
    SetPageVisible(gamePage, 0);
    SetPageVisible(bonusesPage, 1);
    if (CItemMenu* toggle = toggleButton.GetLiving())
        toggle->SetText("GAME");
}

void CHelpMenu1::OnToggleClick(const MessageRecord* record)
{
    // The sender is compared as an object, not by its id, and a null record or a toggle that is
    // gone ends the call before anything is flipped.
    CItemMenu* toggle = toggleButton.GetLiving();
    if (!record || record->eventCode != CItemMenu::kClick || !toggle || record->sender != toggle)
        return;
    pageFlag = pageFlag ? 0 : 1;
    toggle->SetText(pageFlag ? "GAME" : "BONUSES");
    // SetText leaves the caption where it was, which would be off centre for a word of another
    // width.
    toggle->PlaceCaption(-1.0f, kCaptionDy);
}

void CHelpMenu1::Close()
{
    CBaseMenuBig::Close();
    if (CParticleSystem* fx = bonusesEffect.GetLiving())
        fx->Kill();
    // With the handle emptied, a second Close finds no effect to end.
    bonusesEffect.Reset();
}

MessageRecord* CHelpMenu1::Update(FrameInfo* frame)
{
    CBaseMenuBig::Update(frame);
    if (pageFlag == 0)
        ShowGamePage();
    else
        ShowBonusesPage();
    demoClock += delta;
    // Runs before the clock is wrapped and so can see a value just above 1: at 1.02 the frame
    // number is 30, which the modulo brings back to row 0 in all three strips.
    StepSuperBonusFrames();
    if (demoClock > 1.0f) {
        // Time beyond the second is dropped: 1.03 restarts at 0, not 0.03, and a long stall
        // advances a single step. Step 7 leads back to 0.
        demoStep = (demoStep + 1) % kDemoSteps;
        demoClock = 0.0f;
    }
    const bool shooting = kDemo[demoStep].rises;
    if (CFont* line = firstLine.GetLiving())
        line->SetText(shooting ? "Left mouse button" : "Right mouse button");
    if (CFont* line = secondLine.GetLiving())
        line->SetText(shooting ? "will shoot the ball" : "will swap the balls");
    StepDemonstration();
    return &message;
}

void CHelpMenu1::StepSuperBonusFrames()
{
    // Thirty frames a second. At 0.5 s f is 15: the 15-row recolor strip is back at row 0 and so
    // plays twice per step, while the 30-row strips are at row 15, sourceY = 15 * 34 = 510.
    const int f = static_cast<int>(demoClock * 30.0f);
    if (CDrawedObject* picture = recolorPicture.GetLiving())
        picture->sourceY = static_cast<float>(f % 15) * picture->height;
    for (const ObjectHandle<CDrawedObject>* handle : {&lavaPicture, &goldPicture})
        if (CDrawedObject* picture = handle->GetLiving())
            picture->sourceY = static_cast<float>(f % 30) * picture->height;
}

void CHelpMenu1::StepDemonstration()
{
    const DemoStep& step = kDemo[demoStep];
    const float t = demoClock;
    if (CBall* ball = demoBall.GetLiving()) {
        ball->SetKind(step.ballKind);
        if (step.rises) {
            // At t = 0.5 the ball is at y = 144 - 50 = 94 with alpha 0.5, or less while the menu
            // is fainter. Update wraps the clock once it passes 1, so 1 - t does not drop below 0
            // here.
            ball->SetPosition(kDemoX, kDemoY - kRiseSpeed * t);
            // Its own fade, never above the menu's (it would stand out while the menu fades).
            ball->SetAlpha(std::min(1.0f - t, fade.value));
        } else {
            ball->SetPosition(kDemoX, kDemoY);
        }
    }
    // The launcher's frames lie below one another, 16 high: frame 4 starts at sourceY 64.
    if (CDrawedObject* marker = launcherBall.GetLiving())
        marker->sourceY = static_cast<float>(step.launcherFrame) * marker->height;
    // The mouse frames lie side by side, 23 wide: in step 0 sourceX is 23 at 0.1 s and 0 from 0.2
    // s on, which makes the button blink once per step.
    if (CDrawedObject* hand = mouse.GetLiving())
        hand->sourceX = static_cast<float>(t < kMouseLitFor ? step.mouseFrame : 0) * hand->width;
}
