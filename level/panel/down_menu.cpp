/*
 * Runs the panel along the bottom of the screen: score, level, coins and lives as text, the menu
 * button, and an icon for each super bonus. Create makes these as separate scene objects one layer
 * above the panel and keeps them in handles, which are tested for null before use. Update then
 * reads the player record on each call and carries its changes over to texts and icons. A click or
 * key on a visible icon fires its bonus and clears the flag, and the next Update hides the icon.
 */
#include "level/panel/down_menu.h"

#include <algorithm>
#include <cmath>

#include "app/frame_info.h"
#include "engine/font.h"
#include "engine/object_factory.h"
#include "engine/object_manager.h"
#include "level/gameplay.h"
#include "menus/framework/item_menu.h"
#include "menus/framework/menu_sound.h"
#include "particles/particle_manager.h"
#include "particles/particle_system.h"
#include "profile/player_info.h"
#include "profile/profile_manager.h"

namespace {

constexpr float kIconGlide = 3.0f;  // 150 frames a second per second
constexpr float kBonusEffectY = 583.0f;

std::string LevelName()
{
    const CLevelKey& key = CGamePlay::GetCurrentLevelParams()->key;
    return std::to_string(key.world) + "-" + std::to_string(key.level);
}

std::string ScoreText()
{
    return std::to_string(static_cast<int32_t>(GetPlayerInfo()->score.value));
}

void SetTextIfChanged(CFont* font, const std::string& text)
{
    if (font && font->GetText() != text)
        font->SetText(text);
}

void PlaceScore(CFont* font, float centre)
{
    // Half the width is cut to a whole number: a width of 55 shifts the text left by 27, not 27.5,
    // so with a whole centre it stays on whole pixels.
    if (font)
        font->SetPosition(centre - std::trunc(font->GetTextWidth() * 0.5f), CDownMenu::kTextY);
}

CParticleSystem* StartEffect(const char* name, int32_t layer, float x, float y)
{
    return GetParticleManager()->CreateParticleSystem(name, layer, x, y);
}

}  // namespace

CDownMenu::CDownMenu(CObjectManager* ownerManager) : CDrawedObject(ownerManager)
{
    // Icons start at the resting speed; FollowFlag raises one when its bonus arrives, and
    // kIconGlide sets how quickly it returns.
    for (CSmoothValue& speed : speeds) {
        speed.Reset(kIconSpeed);
        speed.speed = kIconGlide;
    }
}

CDownMenu::~CDownMenu() = default;

CFont* CDownMenu::MakeText(float x, const std::string& text)
{
    auto* font = dynamic_cast<CFont*>(owner->CreateObject(layer + 1, kTypeFont, 0, nullptr));
    if (!font)
        return nullptr;
    font->Create(x, kTextY, false, 0);
    font->SetHighlight(0);
    font->SetText(text);
    return font;
}

void CDownMenu::Create(const std::string& textureName)
{
    const CPlayerInfo& player = *GetPlayerInfo();
    coinAnimation = 0.0f;
    // Starting from the player's count keeps the coin still at first; only a later change makes it
    // spin.
    lastCoins = player.coins;
    CDrawedObject::Create(textureName, 800.0f, 36.0f, 0);
    SetPosition(400.0f, 582.0f);
    sourceX = 0.0f;
    sourceY = 0.0f;
    state = 0;

    CFont* score = MakeText(kScoreCentre, ScoreText());
    scoreText = MakeHandle(score);
    // Placed once a little left of where every update then centres it.
    PlaceScore(score, 220.0f);
    levelText = MakeHandle(MakeText(20.0f, LevelName()));

    auto* button = dynamic_cast<CItemMenu*>(owner->CreateObject(layer + 1, kTypeItemMenu, kMenuButtonId, nullptr));
    if (button)
        button->Create("Graphics\\menu_down_button.tga", 92.0f, 23.0f, 686.0f, 570.0f, "MENU", -1.0f, 5.0f, 0, 0);
    menuButton = MakeHandle(button);

    coinText = MakeHandle(MakeText(633.0f, std::to_string(player.coins)));
    livesText = MakeHandle(MakeText(558.0f, std::to_string(player.lives)));

    auto* coin = dynamic_cast<CDrawedObject*>(owner->CreateObject(layer + 1, kTypeDrawedObject, 0, nullptr));
    if (coin) {
        coin->Create("Graphics\\Menu_down_moneta.tga", 26.0f, 26.0f, 0);
        coin->SetPosition(613.0f, 583.0f);
    }
    coinIcon = MakeHandle(coin);

    for (int i = 0; i < kSuperBonusCount; ++i) {
        const SuperBonusSpec& spec = kSuperBonuses[i];
        auto* icon = dynamic_cast<CDrawedObject*>(owner->CreateObject(layer + 1, kTypeDrawedObject, 0, nullptr));
        if (icon) {
            icon->Create(spec.icon, spec.size, spec.size, 0);
            icon->SetPosition(spec.x, spec.y);
            // An icon is made for each bonus, held or not; the flag only shows or hides it.
            icon->SetVisible(player.*spec.flag);
        }
        icons[i] = MakeHandle(icon);
        timerEffects[i].Reset();
    }
}

MessageRecord* CDownMenu::Update(FrameInfo* frame)
{
    CDrawedObject::Update(frame);
    for (CSmoothValue& speed : speeds)
        speed.SetTarget(kIconSpeed);
    UpdateTexts();

    CPlayerInfo& player = *GetPlayerInfo();
    for (int i = 0; i < kSuperBonusCount; ++i)
        FollowFlag(i, player.*kSuperBonuses[i].flag);
    for (int i = 0; i < kSuperBonusCount; ++i) {
        if (CDrawedObject* icon = icons[i].Get())
            icon->SetVisible(player.*kSuperBonuses[i].flag);
    }
    UpdateCoin();
    for (int i = 0; i < kSuperBonusCount; ++i) {
        TurnIcon(i);
        // Tested after the icons were shown or hidden, so a bonus whose flag is gone does not
        // fire. The icon of one fired here is hidden on the next call.
        if (frame && FireRequested(i, *frame))
            Fire(i);
    }
    if (player.coins != lastCoins) {
        // Just above the 0.1 that UpdateCoin takes as running; a loss of coins starts it too.
        coinAnimation = 0.11f;
        lastCoins = player.coins;
    }
    return &message;
}

void CDownMenu::UpdateTexts()
{
    const CPlayerInfo& player = *GetPlayerInfo();
    SetTextIfChanged(levelText.Get(), LevelName());
    SetTextIfChanged(scoreText.Get(), ScoreText());
    PlaceScore(scoreText.Get(), kScoreCentre);
    SetTextIfChanged(coinText.Get(), std::to_string(player.coins));
    SetTextIfChanged(livesText.Get(), std::to_string(player.lives));
}

// Compares the flag with that of the last call to catch its rise, which starts the effects once.
// While the flag is 0 it ends the timer effect in the way the bonus table asks and empties the
// handle.
void CDownMenu::FollowFlag(int bonus, int32_t flag)
{
    const SuperBonusSpec& spec = kSuperBonuses[bonus];
    if (!seen[bonus] && flag) {
        // It spins fast as it comes and slows to its resting speed within about 2 s.
        speeds[bonus].Reset(kAppearSpeed);
        StartEffect(spec.appearEffect, layer, spec.x, kBonusEffectY);
        StartEffect(spec.activateEffect, layer, 400.0f, 300.0f);
        timerEffects[bonus] = MakeHandle(StartEffect(spec.timerEffect, layer, spec.x, kBonusEffectY));
    }
    if (!flag) {
        if (CParticleSystem* timer = timerEffects[bonus].Get()) {
            if (spec.timerPlaysOut)
                timer->StopEmitting();
            else
                timer->Finish();
        }
        timerEffects[bonus].Reset();
    }
    seen[bonus] = flag;
}

void CDownMenu::UpdateCoin()
{
    // At rest the value is 0 and fails this test. From 0.11 it runs past 12.8, then falls back to
    // 0 and stops.
    if (coinAnimation > 0.1f) {
        coinAnimation += delta * kCoinFrameRate;
        if (coinAnimation > 12.8f)
            coinAnimation = 0.0f;
    }
    if (CDrawedObject* coin = coinIcon.Get()) {
        const int frameIndex = std::clamp(static_cast<int>(coinAnimation), 0, kCoinFrames - 1);
        coin->sourceY = static_cast<float>(frameIndex) * coin->height;
    }
}

void CDownMenu::TurnIcon(int bonus)
{
    const int32_t frames = kSuperBonuses[bonus].frames;
    // Kept within one turn: the shown frame is the same, and the count never loses precision.
    framePositions[bonus] = std::fmod(framePositions[bonus] + delta * speeds[bonus].value, static_cast<float>(frames));
    // With 20 frames, a position of 19.8 moved on by 0.5 wraps to 0.3 and shows frame 0, at the
    // top of the strip.
    if (CDrawedObject* icon = icons[bonus].Get())
        icon->sourceY = static_cast<float>(static_cast<int32_t>(framePositions[bonus]) % frames) * icon->height;
}

bool CDownMenu::FireRequested(int bonus, const FrameInfo& frame) const
{
    const CDrawedObject* icon = icons[bonus].Get();
    // The key obeys this too: a hidden icon fires by neither click nor key.
    if (!icon || !icon->visible)
        return false;
    const bool clicked = frame.leftClick &&
                         icon->IsPointInside(static_cast<float>(frame.mouseX), static_cast<float>(frame.mouseY));
    const bool keyDown = frame.keys && (frame.keys[kSuperBonuses[bonus].key] & 0x80);
    return clicked || keyDown;
}

void CDownMenu::Fire(int bonus)
{
    const SuperBonusSpec& spec = kSuperBonuses[bonus];
    if (spec.soundFirst)
        PlayMenuSound(spec.fireSound);
    StartEffect(spec.fireEffect, layer + 1, spec.x, kBonusEffectY);
    if (!spec.soundFirst)
        PlayMenuSound(spec.fireSound);
    CPlayerInfo* player = GetPlayerInfo();
    // The flag is cleared after the call, so the bonus runs with it still set, and anything the
    // call writes there is lost.
    spec.fire(owner, player);
    player->*spec.flag = 0;
}
