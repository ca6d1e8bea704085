/*
 * Builds the upgrade shop's screen, redraws it from the player record on every update and carries
 * out the trades. Show loads the prices first, because the rows it then makes write them out, and
 * keeps what it creates in handles that Update and OnClick work through. A click changes coins,
 * levels or lives in the player record and touches no label; the next Update reads the record
 * again and brings texts and segments into line. The row number r ties the parts together: it
 * indexes the rows, the prices, the titles, the descriptions and kRowKinds alike.
 */
#include "menus/shop/menu_upgrade.h"

#include <algorithm>
#include <string>

#include "app/frame_info.h"
#include "chain/ball/ball.h"
#include "engine/font.h"
#include "engine/font_tables.h"
#include "engine/name_tables.h"
#include "engine/object_factory.h"
#include "engine/object_manager.h"
#include "menus/framework/item_menu.h"
#include "menus/framework/menu_button_id.h"
#include "particles/particle_system.h"
#include "profile/profile_manager.h"

namespace {

constexpr float kBallX = 126.0f;
constexpr float kTitleX = 238.0f;
constexpr float kPriceX = 364.0f;
constexpr float kMinusX = 400.0f;
constexpr float kPlusX = 480.0f;
constexpr float kSegmentX[UpgradePrices::kLevels] = {440.0f, 455.0f, 470.0f};
constexpr float kCoinsX = 608.0f;
constexpr float kLivesX = 457.0f;
// The heart's minus button shares id 0 with the minus button of row 0, since the rows use 2 * r
// and 2 * r + 1. Clicks therefore have to be told apart by sender object, not by id.
constexpr int32_t kHeartMinusId = 0;
constexpr int32_t kHeartPlusId = 101;

const char* const kSegmentPictures[UpgradePrices::kLevels] = {
    "Graphics\\Menu_upgrade_parts1.tga", "Graphics\\Menu_upgrade_parts2.tga", "Graphics\\Menu_upgrade_parts3.tga"};

// Centres by the width of the text the label holds now, so the text must be set first and the call
// repeated after a change: a text 100 wide centred on 400 starts at x 350.
void PlaceCentred(CFont* label, float centreX, float y)
{
    if (label)
        label->SetPosition(centreX - label->GetTextWidth() / 2.0f, y);
}

// An unknown price gives an empty text, so its row shows no price; a price of 0 is known and shows
// as 0.
std::string PriceText(int32_t price)
{
    return UpgradePrices::Known(price) ? std::to_string(price) : std::string();
}

}  // namespace

// The order must agree with GetUpgradeLevel(r) and the rows of the price file: the screen shows
// the level from GetUpgradeLevel while a trade writes through these pointers, so a swapped pair
// would charge for one bonus and raise another.
const CMenuUpgrade::RowKind CMenuUpgrade::kRowKinds[kRows] = {
    {kKindBack, &CPlayerInfo::upgradeRollback},       {kKindStop, &CPlayerInfo::upgradeStop},
    {kKindDestroy, &CPlayerInfo::upgradeDestruction}, {kKindFire, &CPlayerInfo::upgradeFireball},
    {kKindFreeze, &CPlayerInfo::upgradeFreezeball},   {kKindLightning, &CPlayerInfo::upgradeLightning},
    {kKindCrosshair, &CPlayerInfo::upgradeCrosshair}, {kKindPaint, &CPlayerInfo::upgradePaintball},
};

CMenuUpgrade::CMenuUpgrade(CObjectManager* ownerManager) : CBaseMenuBig(ownerManager) {}

CFont* CMenuUpgrade::MakeLabel(float x, float y, bool numberFace)
{
    CFont* label = MakeChildFont(x, y, numberFace);
    if (label)
        label->SetHighlight(0);
    return label;
}

CItemMenu* CMenuUpgrade::MakeButton(int32_t id, const char* picture, float width, float height, float x, float y,
                                    const char* caption, float captionDx, float captionDy, int32_t pressOffset)
{
    // The cast gives null when the factory returns nothing or an object of another type; the null
    // then goes into the button's handle as it is.
    auto* button = dynamic_cast<CItemMenu*>(owner->CreateObject(layer + 1, kTypeItemMenu, id, &children));
    if (button)
        button->Create(picture, width, height, x, y, caption, captionDx, captionDy, pressOffset, 0);
    return button;
}

CDrawedObject* CMenuUpgrade::MakePicture(int32_t argument, const std::string& name, float width, float height,
                                         float x, float y)
{
    auto* picture = dynamic_cast<CDrawedObject*>(owner->CreateObject(layer + 1, kTypeDrawedObject, argument, &children));
    if (picture) {
        picture->Create(name, width, height, 0);
        picture->SetPosition(x, y);
    }
    return picture;
}

bool CMenuUpgrade::Show()
{
    effectName = kEffect;
    prices = LoadUpgradePrices(kPricesFile);
    SetPosition(400.0f, 300.0f);
    CDrawedObject::Create(kPanel, 788.0f, 572.0f, 0);
    Open();
    for (int r = 0; r < kRows; ++r)
        BuildRow(r);
    BuildHeartRow();

    CFont* title = MakeLabel(400.0f, 37.0f, false);
    if (title)
        title->SetText("BONUS UPGRADES");
    PlaceCentred(title, 400.0f, 37.0f);
    titleLabel = MakeHandle(title);
    CFont* coins = MakeLabel(kCoinsX, 144.0f, false);
    if (coins)
        coins->SetText("COINS:");
    PlaceCentred(coins, kCoinsX, 144.0f);
    coinsCaption = MakeHandle(coins);
    // No text yet: Update writes the coins and centres them.
    coinLabel = MakeHandle(MakeLabel(kCoinsX, 164.0f, true));

    const char* base = "Graphics\\Main_menu_base_bn.tga";
    menuButton = MakeHandle(MakeButton(kButtonShopMenu, base, 154.0f, 29.0f, 112.0f, 527.0f, "MENU", -1.0f, 7.0f, 0));
    continueButton =
        MakeHandle(MakeButton(kButtonShopContinue, base, 154.0f, 29.0f, 533.0f, 527.0f, "CONTINUE", -1.0f, 7.0f, 0));

    // One picture more than there are upgrade rows: index kRows is the hearts' picture, so k
    // matches the result of HoveredRow. All of them lie at the same spot and start hidden, and
    // Update shows at most one.
    for (int k = 0; k <= kRows; ++k) {
        CDrawedObject* text =
            MakePicture(k, std::string("Graphics\\menu_upgrade_text_") + BonusKeys[k] + ".jpg", 173.0f, 236.0f, 607.0f, 331.0f);
        if (text)
            text->SetVisible(0);
        descriptions[k] = MakeHandle(text);
    }
    ApplyAlpha();
    return true;
}

void CMenuUpgrade::BuildRow(int r)
{
    UpgradeRow& row = rows[r];
    const float y = RowY(r);
    auto* ball = dynamic_cast<CBall*>(owner->CreateObject(layer + 1, kTypeBall, 0, &children));
    if (ball) {
        ball->Create(kBallX, y, 1, nullptr);
        ball->tangentX = 1.0f;
        ball->tangentY = 0.0f;
        ball->paintColour = 1;
        // The kind has to be in place before SetupKindVisuals, and the effect is asked for after
        // it; a null effect is skipped.
        ball->kind = kRowKinds[r].ball;
        ball->SetupKindVisuals();
        if (CParticleSystem* fx = ball->KindEffect())
            fx->SetOrigin(kBallX - 1.0f, y);
    }
    row.ball = MakeHandle(ball);

    // Not centred yet: UpdateRow writes the text again and centres it, since its width can change
    // with the level.
    CFont* price = MakeLabel(kPriceX, y - 7.0f, false);
    if (price)
        price->SetText(PriceText(prices.Current(r, GetPlayerInfo()->GetUpgradeLevel(r))));
    row.price = MakeHandle(price);
    for (int i = 0; i < UpgradePrices::kLevels; ++i)
        row.segments[i] = MakeHandle(MakePicture(0, kSegmentPictures[i], 15.0f, 26.0f, kSegmentX[i], y));
    BuildTitle(r);
    row.minus = MakeHandle(MakeButton(2 * r, kPlusMinus, 29.0f, 22.0f, kMinusX, y - 12.0f, "-", 0.0f, 0.0f, 2));
    row.plus = MakeHandle(MakeButton(2 * r + 1, kPlusMinus, 29.0f, 22.0f, kPlusX, y - 12.0f, "+", 0.0f, 0.0f, 2));

    // The segments start at their final alpha, so levels already owned are lit at once instead of
    // fading in: level 2 gives 1, 1, 0.
    const int level = GetPlayerInfo()->GetUpgradeLevel(r);
    for (int i = 0; i < UpgradePrices::kLevels; ++i) {
        row.segmentAlpha[i].Reset(level > i ? 1.0f : 0.0f);
        row.segmentAlpha[i].speed = 0.1f;
    }
}

// The row's title from the text table; one too wide for the column is split at its last blank
// into two lines above and below the row's line.
void CMenuUpgrade::BuildTitle(int r)
{
    UpgradeRow& row = rows[r];
    const float line = RowY(r) - 7.0f;
    CFont* title = MakeLabel(kTitleX, line, false);
    row.title = MakeHandle(title);
    if (!title)
        return;
    title->SetText(BonusTitles[r]);
    const std::string text = title->GetText();
    const size_t blank = text.rfind(' ');
    // A wide title also stays on one line when it has no blank, or when its last blank is the
    // first character, which would leave the upper line empty.
    if (title->GetTextWidth() <= kTitleSplitWidth || blank == std::string::npos || blank == 0) {
        PlaceCentred(title, kTitleX, line);
        return;
    }
    title->SetRawText(text.substr(0, blank));
    PlaceCentred(title, kTitleX, line - 10.0f);
    CFont* second = MakeLabel(kTitleX, line + 10.0f, false);
    if (second) {
        // The cut keeps the blank, so "Slow Down" would become "Slow" and " Down".
        second->SetRawText(text.substr(blank));
        PlaceCentred(second, kTitleX, line + 10.0f);
    }
    row.title2 = MakeHandle(second);
}

void CMenuUpgrade::BuildHeartRow()
{
    heartPicture = MakeHandle(MakePicture(0, kHeart, 29.0f, 29.0f, 125.0f, 482.0f));
    // Written once, as the heart's price depends on no level. The lives label below has no text
    // until Update fills it.
    CFont* price = MakeLabel(352.0f, 472.0f, false);
    if (price)
        price->SetText(PriceText(prices.heart));
    heartPriceLabel = MakeHandle(price);
    livesLabel = MakeHandle(MakeLabel(kLivesX, 473.0f, false));
    heartLabel = MakeHandle(MakeLabel(209.0f, 472.0f, false));
    heartMinus = MakeHandle(MakeButton(kHeartMinusId, kPlusMinus, 29.0f, 22.0f, kMinusX, 468.0f, "-", 0.0f, 0.0f, 2));
    heartPlus = MakeHandle(MakeButton(kHeartPlusId, kPlusMinus, 29.0f, 22.0f, kPlusX, 468.0f, "+", 0.0f, 0.0f, 2));
}

MessageRecord* CMenuUpgrade::Update(FrameInfo* frame)
{
    MessageRecord* record = CBaseMenuBig::Update(frame);
    for (int r = 0; r < kRows; ++r)
        UpdateRow(r);
    const CPlayerInfo* player = GetPlayerInfo();
    if (CFont* coins = coinLabel.GetLiving()) {
        coins->SetText(std::to_string(player->coins));
        PlaceCentred(coins, kCoinsX, 164.0f);
    }
    if (CFont* lives = livesLabel.GetLiving()) {
        lives->SetText(std::to_string(player->lives));
        PlaceCentred(lives, kLivesX, 473.0f);
    }
    // Without a frame there is no pointer position, and -1 matches no k, so all descriptions are
    // hidden.
    const int hovered = frame ? HoveredRow(frame->mouseX, frame->mouseY) : -1;
    for (int k = 0; k <= kRows; ++k)
        if (CDrawedObject* text = descriptions[k].GetLiving())
            text->SetVisible(k == hovered ? 1 : 0);
    return record;
}

void CMenuUpgrade::UpdateRow(int r)
{
    UpgradeRow& row = rows[r];
    const int level = GetPlayerInfo()->GetUpgradeLevel(r);
    for (int i = 0; i < UpgradePrices::kLevels; ++i) {
        // After the menu's alpha: the lit segments do not follow the fade.
        if (CDrawedObject* segment = row.segments[i].GetLiving())
            segment->SetAlpha(row.segmentAlpha[i].value);
        // The target follows the level: going from level 1 to 2 raises segment 1 to 1.0, and
        // selling that level lowers it again.
        row.segmentAlpha[i].SetTarget(level > i ? 1.0f : 0.0f);
    }
    if (CFont* price = row.price.GetLiving()) {
        price->SetText(PriceText(prices.Current(r, level)));
        PlaceCentred(price, kPriceX, RowY(r) - 7.0f);
    }
}

int CMenuUpgrade::HoveredRow(int x, int y)
{
    if (x <= 107 || x >= 512)
        return -1;
    // Bands of 40 pixels: y 121 gives 0, and y 429, the centre line of row 7, gives 309 / 40 = 7.
    // From y 440 to 469 the result is 8, the same as kHeartRow, so it stays a valid index into
    // descriptions.
    if (y > 120 && y < 470)
        return (y - 120) / 40;
    if (y > 480 && y < 519)
        return kHeartRow;
    return -1;
}

void CMenuUpgrade::OnClick(const MessageRecord* record)
{
    if (!record || record->eventCode != CItemMenu::kClick)
        return;
    // TradeRow answers true for a click on its own buttons even when no trade was possible, which
    // ends the search; a sender that no row owns is left to TradeHeart.
    for (int r = 0; r < kRows; ++r)
        if (TradeRow(r, record->sender))
            return;
    TradeHeart(record->sender);
}

bool CMenuUpgrade::TradeRow(int r, const CGameObject* sender)
{
    const UpgradeRow& row = rows[r];
    // The null test matters because a button that could not be made leaves an empty handle, which
    // a null sender would match.
    const bool minus = sender && sender == row.minus.Get();
    const bool plus = sender && sender == row.plus.Get();
    if (!minus && !plus)
        return false;
    CPlayerInfo* player = GetPlayerInfo();
    // A reference into the player record, so the assignments below change the player directly.
    int32_t& level = player->*kRowKinds[r].level;
    if (minus && level > 0) {
        // Pays back the price of the top level: level 3 returns the third price and becomes 2. A
        // level above 3 counts as 3, so 5 also ends at 2. Without a known price the level stays.
        const int32_t refund = prices.Top(r, level);
        if (UpgradePrices::Known(refund)) {
            player->coins += refund;
            level = std::min(level, UpgradePrices::kLevels) - 1;
        }
    } else if (plus && level >= 0 && level < UpgradePrices::kLevels) {
        // The level test above is needed because Current gives the third price at level 3 too.
        // Exactly enough coins suffice: 50 coins at a price of 50 leave 0.
        const int32_t price = prices.Current(r, level);
        if (UpgradePrices::Known(price) && player->coins >= price) {
            player->coins -= price;
            ++level;
        }
    }
    return true;
}

void CMenuUpgrade::TradeHeart(const CGameObject* sender)
{
    // One price serves both directions, so buying a heart and selling it again leaves the coins
    // unchanged.
    if (!sender || !UpgradePrices::Known(prices.heart))
        return;
    CPlayerInfo* player = GetPlayerInfo();
    CDrawedObject* heart = heartPicture.GetLiving();
    if (sender == heartPlus.Get() && player->coins >= prices.heart) {
        player->coins -= prices.heart;
        ++player->lives;
        if (heart)
            heart->PlayFramesUp(kHeartFrames, 30);
    } else if (sender == heartMinus.Get() && player->lives >= 1) {
        player->coins += prices.heart;
        --player->lives;
        if (heart)
            heart->PlayFramesDown(kHeartFrames, 30);
    }
}
