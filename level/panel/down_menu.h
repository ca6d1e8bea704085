#pragma once

#include <cstdint>
#include <string>

#include "engine/drawed_object.h"
#include "engine/object_handle.h"
#include "engine/smooth_value.h"
#include "level/panel/super_bonus_table.h"

class CFont;
class CItemMenu;
class CParticleSystem;

// The bottom panel of the level screen (factory type 9): an 800 x 36 strip centred at (400, 582)
// with the stage and level, the score, the lives and the coins, the MENU button (sender id
// 0xFFFF, read by the level mode) and the three super-bonus icons. It reads the player record
// every frame and changes it only when a super-bonus is fired: by a click on its icon or its
// key 1, 2 or 3, which starts its action on the chains (recolour, lava) or arms the launcher's
// next shot (gold) and clears its flag.
//
// Its children (texts, icons, button) sit one layer above it and belong to the scene: the
// panel keeps handles to them and never kills them.
class CDownMenu : public CDrawedObject {
public:
    static constexpr int32_t kLayer = 17;
    static constexpr const char* kPicture = "Graphics\\Down_Menu_InGame.jpg";
    static constexpr int32_t kMenuButtonId = 0xFFFF;
    static constexpr float kTextY = 575.0f;
    static constexpr float kScoreCentre = 225.0f;
    static constexpr float kIconSpeed = 30.0f;       // frames a second at rest
    static constexpr float kAppearSpeed = 360.0f;    // frames a second when it comes
    static constexpr float kCoinFrameRate = 30.0f;
    static constexpr int32_t kCoinFrames = 14;

    explicit CDownMenu(CObjectManager* owner);
    ~CDownMenu() override;

    // The panel and its children; the level mode calls it once, right after making the panel.
    void Create(const std::string& textureName);
    using CDrawedObject::Create;
    MessageRecord* Update(FrameInfo* frame) override;

    ObjectHandle<CFont> scoreText;
    ObjectHandle<CFont> coinText;
    ObjectHandle<CFont> levelText;
    ObjectHandle<CFont> livesText;
    ObjectHandle<CDrawedObject> coinIcon;
    float coinAnimation = 0.0f;  // above 0.1 while the coin turns after a change of the count
    int32_t lastCoins = 0;
    // By super-bonus, in the order of kSuperBonuses.
    ObjectHandle<CDrawedObject> icons[kSuperBonusCount];
    int32_t seen[kSuperBonusCount] = {};  // the flags as the last update saw them
    CSmoothValue speeds[kSuperBonusCount];
    ObjectHandle<CParticleSystem> timerEffects[kSuperBonusCount];
    float framePositions[kSuperBonusCount] = {};
    ObjectHandle<CItemMenu> menuButton;

private:
    CFont* MakeText(float x, const std::string& text);
    void UpdateTexts();
    void UpdateCoin();
    // Effects of a flag that has just come or gone.
    void FollowFlag(int bonus, int32_t flag);
    void TurnIcon(int bonus);
    bool FireRequested(int bonus, const FrameInfo& frame) const;
    void Fire(int bonus);
};
