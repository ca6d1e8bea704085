#pragma once

#include <cstdint>

#include "chain/ball_kind.h"
#include "engine/object_handle.h"
#include "engine/smooth_value.h"
#include "menus/framework/base_menu_big.h"
#include "menus/shop/upgrade_prices.h"

class CBall;
class CFont;
class CItemMenu;
class CPlayerInfo;

// The upgrades shop between two levels (factory type 28): eight rows of bonus upgrades, three
// levels each, bought in order and sold back from the top, and a row of hearts; hovering a row
// shows its description picture. It trades on the live player record and saves nothing.
//
// Its opener reads MENU (-252) and CONTINUE (-253) itself and gives every click record of the
// frame to OnClick, which tells the plus and minus buttons apart by their sender object.
class CMenuUpgrade : public CBaseMenuBig {
public:
    static constexpr const char* kPricesFile = "Gonfig\\costUpg.txt";
    static constexpr const char* kPanel = "Graphics\\menu_upgrade.jpg";
    static constexpr const char* kEffect = "Particles\\Menu_upgrade.prs";
    static constexpr const char* kPlusMinus = "Graphics\\Menu_upgrade+-.tga";
    static constexpr const char* kHeart = "Graphics\\menu_upgrade_serdce.tga";
    static constexpr int kRows = UpgradePrices::kRows;
    static constexpr int kHeartRow = kRows;
    static constexpr int kHeartFrames = 20;  // frames 0..20 of the strip
    static constexpr float kTitleSplitWidth = 170.0f;

    // What each row sells: its demonstration ball and the player record's level it raises.
    struct RowKind {
        BallKind ball;
        int32_t CPlayerInfo::*level;
    };
    static const RowKind kRowKinds[kRows];

    struct UpgradeRow {
        ObjectHandle<CFont> title;
        ObjectHandle<CFont> title2;  // the second half of a title too wide for one line
        ObjectHandle<CFont> price;
        ObjectHandle<CItemMenu> minus;
        ObjectHandle<CDrawedObject> segments[UpgradePrices::kLevels];
        ObjectHandle<CItemMenu> plus;
        ObjectHandle<CBall> ball;
        CSmoothValue segmentAlpha[UpgradePrices::kLevels];
    };

    explicit CMenuUpgrade(CObjectManager* owner);

    // Reads the prices, builds the shop and opens it; true.
    bool Show();
    MessageRecord* Update(FrameInfo* frame) override;
    // Buys or sells for a click (code 3) on one of the shop's plus or minus buttons.
    void OnClick(const MessageRecord* record);

    // The row a pointer at (x, y) hovers: 0..7 the upgrades, 8 the hearts, -1 none.
    static int HoveredRow(int x, int y);
    // The centre line of row r.
    static float RowY(int row) { return 142.0f + 41.0f * static_cast<float>(row); }

    UpgradeRow rows[kRows];
    UpgradePrices prices;
    ObjectHandle<CFont> titleLabel;
    ObjectHandle<CFont> heartLabel;  // stays empty
    ObjectHandle<CFont> livesLabel;
    ObjectHandle<CFont> heartPriceLabel;
    ObjectHandle<CFont> coinsCaption;
    ObjectHandle<CFont> coinLabel;
    ObjectHandle<CItemMenu> menuButton;
    ObjectHandle<CItemMenu> continueButton;
    ObjectHandle<CItemMenu> heartMinus;
    ObjectHandle<CItemMenu> heartPlus;
    ObjectHandle<CDrawedObject> heartPicture;
    ObjectHandle<CDrawedObject> descriptions[kRows + 1];

private:
    CFont* MakeLabel(float x, float y, bool numberFace);
    CItemMenu* MakeButton(int32_t id, const char* picture, float width, float height, float x, float y,
                          const char* caption, float captionDx, float captionDy, int32_t pressOffset);
    CDrawedObject* MakePicture(int32_t argument, const std::string& name, float width, float height, float x, float y);
    void BuildRow(int r);
    void BuildTitle(int r);
    void BuildHeartRow();
    void UpdateRow(int r);
    bool TradeRow(int r, const CGameObject* sender);
    void TradeHeart(const CGameObject* sender);
};
